// Windows-1252, the code page that older books and designs were written in.
#pragma once

namespace velk {

// The code point that a byte of Windows-1252 text stands for. Only 0x80 to 0x9F differ
// from Latin-1; the five bytes that the code page leaves undefined keep their own code
// points, as the Windows conversion does.
char32_t Windows1252CodePoint(unsigned char byte);

}  // namespace velk
