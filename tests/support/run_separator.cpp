/*
 * Settles the decimal separator for the whole test run from an environment variable. The
 * environment object hands it to the program before the first test, and Local writes expected
 * texts with the same choice, so both sides agree.
 */
#include "support/run_separator.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "text/number_text.h"

namespace velk::test {
namespace {

constexpr const char* kCommaLocale = "de_DE.UTF-8";

char RunSeparator() {
  const char* chosen = std::getenv("VELK_DECIMAL_SEPARATOR");
  return chosen && std::string_view(chosen) == "," ? ',' : '.';
}

class SeparatorEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    SetDecimalSeparator(RunSeparator());
    // setlocale returns null for a locale that is not installed; a fatal failure here keeps
    // googletest from running the tests.
    if (RunSeparator() == ',' && !std::setlocale(LC_ALL, kCommaLocale)) {
      FAIL() << "the locale " << kCommaLocale << " is not installed (locale-gen " << kCommaLocale << ")";
    }
  }
};

// Registered before the test program's main runs the tests.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new SeparatorEnvironment);

}  // namespace

std::string Local(std::string_view number_text) {
  std::string text(number_text);
  for (char& c : text) {
    if (c == '.') c = RunSeparator();
  }
  return text;
}

}  // namespace velk::test
