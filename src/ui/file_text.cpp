/*
 * Text is decoded as UTF-8 as a whole, and one error sends all of it through Windows-1252, byte by
 * byte.
 */
#include "ui/file_text.h"

#include <QStringDecoder>

#include "text/windows1252.h"

namespace velk::ui {

QString FromWindows1252(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) {
    text.append(QChar(static_cast<char16_t>(Windows1252CodePoint(static_cast<unsigned char>(c)))));
  }
  return text;
}

QString FromFileText(std::string_view bytes) {
  // Stateless makes a sequence cut off at the end an error instead of a wait for more bytes.
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (!utf8.hasError()) return text;
  return FromWindows1252(bytes);
}

std::string ToFileText(const QString& text) { return text.toStdString(); }

}  // namespace velk::ui
