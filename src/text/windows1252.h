// Windows-1252, the code page that older books and designs were written in.
#pragma once

#include <string>
#include <string_view>

namespace velk {

// The code point that a byte of Windows-1252 text stands for. Only 0x80 to 0x9F differ
// from Latin-1; the five bytes that the code page leaves undefined keep their own code
// points, as the Windows conversion does.
char32_t Windows1252CodePoint(unsigned char byte);

// A text from a book, a design or the user as UTF-8, read as the window reads it: text
// that is UTF-8 already stays as it is, any other is Windows-1252. A text that joins such
// texts with signs of its own ("×", "→") must take each of them through this: a single
// Windows-1252 name would otherwise make the whole text read as Windows-1252, and the
// signs with it.
std::string Utf8FromFileText(std::string_view text);

}  // namespace velk
