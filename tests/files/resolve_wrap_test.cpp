#include <gtest/gtest.h>

#include <string>

#include "workspace/resolve_reference.h"

namespace velk {
namespace {

std::string WithoutLineEnds(std::string text) {
  std::erase(text, '\r');
  return text;
}

TEST(WrapTextTest, BreaksAfterTheLastSpaceBeforeTheWidthAndEndsEveryLine) {
  const struct {
    std::string text;
    std::string wrapped;
  } cases[] = {
      // 55 characters: the last word still stands alone.
      {"The 'X' book that defines the 'Y' chassis isn't loaded!",
       "The 'X' book that defines the 'Y' chassis isn't \rloaded!\r"},
      // A twelve-character name pushes "isn't" past the width as well.
      {"The 'Core' book that defines the 'Streetmaster' chassis isn't loaded!",
       "The 'Core' book that defines the 'Streetmaster' chassis \risn't \rloaded!\r"},
      {"two words", "two \rwords\r"},
      {"Sedan", "Sedan\r"},
      {"", ""},
      // A space at position 59 qualifies; one at position 60 does not.
      {std::string(58, 'a') + " bb", std::string(58, 'a') + " \rbb\r"},
      {std::string(59, 'a') + " b", std::string(59, 'a') + "\r \rb\r"},
      // Without a qualifying space a run is cut before the width and nothing is lost.
      {std::string(130, 'n'),
       std::string(59, 'n') + "\r" + std::string(59, 'n') + "\r" + std::string(12, 'n') + "\r"},
      {std::string(59, 'n'), std::string(59, 'n') + "\r"},
  };
  for (const auto& c : cases) {
    const std::string wrapped = WrapText(c.text, 60);
    EXPECT_EQ(wrapped, c.wrapped) << c.text;
    EXPECT_EQ(WithoutLineEnds(wrapped), c.text);
  }
}

TEST(WrapTextTest, EndsForEveryWidthAndKeepsEveryCharacter) {
  const std::string text = "a b  cc ddd " + std::string(70, 'e') + " f";
  for (int16_t width : {-5, 0, 1, 2, 3, 10, 60, 200}) {
    const std::string wrapped = WrapText(text, width);
    EXPECT_EQ(WithoutLineEnds(wrapped), text) << width;
    EXPECT_EQ(wrapped.back(), '\r') << width;
  }
}

}  // namespace
}  // namespace velk
