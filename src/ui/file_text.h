// The core keeps file text as the bytes that were read from single-byte catalogue and
// design files. The window shows those bytes as UTF-8 when they are valid UTF-8 and as
// Windows-1252 otherwise, and hands what the user types back as UTF-8.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace velk::ui {

QString FromFileText(std::string_view bytes);
std::string ToFileText(const QString& text);

// Windows-1252 alone, for bytes that are not valid UTF-8.
QString FromWindows1252(std::string_view bytes);

}  // namespace velk::ui
