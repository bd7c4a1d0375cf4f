// The decimal separator of a whole test run. The suites that hold the window's number
// texts run twice: as under an English system language, and with
// VELK_DECIMAL_SEPARATOR="," as under a German or French one, where the C library's own
// number functions follow a German locale as in the desktop program.
#pragma once

#include <string>
#include <string_view>

namespace velk::test {

// A number text written with "." in the test, in the run's separator.
std::string Local(std::string_view number_text);

}  // namespace velk::test
