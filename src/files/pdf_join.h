// Several PDF files as one, for a batch of sheets: each file's pages follow the last
// one's, in the order given, every page exactly as its own file drew it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

// The joined file; nothing, and why in failure, when a file is not of the plain form
// that the sheet's renderer writes: objects of generation 0 one after the other, each
// stream's length given directly, and a cross-reference table with its trailer. One file
// comes back as it is.
std::optional<std::string> JoinPdfs(const std::vector<std::string_view>& pdfs, std::string& failure);

}  // namespace velk
