#include "ui/shown_text.h"

namespace velk::ui {

QString Shortened(const QString& text, qsizetype most) {
  if (text.size() <= most) return text;
  const QChar ellipsis(0x2026);
  // The beginning tells most of a name, the end its file ending or number.
  qsizetype head = (most - 1) * 2 / 3;
  qsizetype tail = most - 1 - head;
  if (head > 0 && text[head - 1].isHighSurrogate()) --head;
  if (tail > 0 && text[text.size() - tail].isLowSurrogate()) --tail;
  return text.first(head) + ellipsis + text.last(tail);
}

}  // namespace velk::ui
