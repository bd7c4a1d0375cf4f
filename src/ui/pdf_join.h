// Several PDF files as one, for a batch of sheets: each file's pages follow the last
// one's, in the order given, every page exactly as its own file drew it, its links
// inside the sheet still going where they went.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk::ui {

// The joined file; nothing, and why in failure, when a file cannot be read as a PDF.
// One file comes back as it is.
std::optional<std::string> JoinPdfs(const std::vector<std::string_view>& pdfs, std::string& failure);

}  // namespace velk::ui
