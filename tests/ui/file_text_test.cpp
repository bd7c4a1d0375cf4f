// File text in the window: bytes that are valid UTF-8 show as UTF-8, any other bytes as
// Windows-1252; what the user types goes back as UTF-8.
#include <QtTest>

#include "ui/file_text.h"

using velk::ui::FromFileText;
using velk::ui::FromWindows1252;
using velk::ui::ToFileText;

// Checks both directions between the bytes of a file and the text in the window. The choice of
// encoding is made for the whole text: if all of it is valid UTF-8 it is read so, and a single
// offending byte turns all of it into Windows-1252. Typed text is written as UTF-8, so reading it
// back must give the same characters.
class FileTextTest : public QObject {
  Q_OBJECT

 private slots:
  void decodes_data();
  void decodes();
  void every_single_byte_decodes_to_one_character();
  void typed_text_returns_as_utf8_data();
  void typed_text_returns_as_utf8();
};

void FileTextTest::decodes_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("shown");
  QTest::newRow("empty") << QByteArray() << QString();
  QTest::newRow("plain ASCII") << QByteArray("Sedan, 2b + 2b") << QStringLiteral("Sedan, 2b + 2b");
  QTest::newRow("UTF-8 accents") << QByteArray("Caf\xC3\xA9 Gr\xC3\xBC\xC3\x9F") << QStringLiteral(u"Café Grüß");
  QTest::newRow("UTF-8 euro") << QByteArray("\xE2\x82\xAC 5") << QStringLiteral(u"€ 5");
  QTest::newRow("Latin-1 accent") << QByteArray("Caf\xE9") << QStringLiteral(u"Café");
  QTest::newRow("1252 euro") << QByteArray("\x80 5") << QStringLiteral(u"€ 5");
  QTest::newRow("1252 quotes and dashes") << QByteArray("\x93Jet\x94 \x96 \x97 \x85")
                                          << QStringLiteral(u"“Jet” – — …");
  QTest::newRow("1252 letters") << QByteArray("\x8A\x8C\x8E\x9A\x9C\x9E\x9F\x83") << QStringLiteral(u"ŠŒŽšœžŸƒ");
  QTest::newRow("1252 marks") << QByteArray("\x82\x84\x86\x87\x88\x89\x8B\x91\x92\x95\x98\x99\x9B")
                              << QStringLiteral(u"‚„†‡ˆ‰‹‘’•˜™›");
  // Windows-1252 leaves 81, 8D, 8F, 90 and 9D without a character. They keep their own numbers as
  // code points, so no byte is lost or replaced.
  QTest::newRow("undefined 1252 bytes keep their code points")
      << QByteArray("\x81\x8D\x8F\x90\x9D\xE9") << QStringLiteral(u"\u0081\u008D\u008F\u0090\u009Dé");
  QTest::newRow("a lone continuation byte") << QByteArray("A\xA9") << QStringLiteral(u"A©");
  QTest::newRow("a cut-off sequence at the end") << QByteArray("Jet\xC3") << QStringLiteral(u"JetÃ");
  // C0 AF is a two-byte form of the slash that UTF-8 forbids, so it is read as two Windows-1252
  // characters.
  QTest::newRow("an overlong encoding") << QByteArray("\xC0\xAF") << QStringLiteral(u"À¯");
  // C3 A9 alone would be é, but the E9 after it is not valid UTF-8. The whole text is then read
  // byte by byte and gives three characters.
  QTest::newRow("valid UTF-8 beside a 1252 byte") << QByteArray("\xC3\xA9\xE9") << QStringLiteral(u"Ã©é");
  // The length 3 is given because the constructor would otherwise stop at the zero byte and the
  // case would test just "a".
  QTest::newRow("a zero byte") << QByteArray("a\0b", 3) << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
}

void FileTextTest::decodes() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, shown);
  QCOMPARE(FromFileText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))), shown);
}

void FileTextTest::every_single_byte_decodes_to_one_character() {
  // The counter is an int because a char could never reach 256 and the loop would not end.
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const QString shown = FromWindows1252(std::string_view(&c, 1));
    // One byte must give one UTF-16 unit, also in 80 to 9F, where the character differs from the
    // byte: 80 becomes the euro sign, U+20AC, still a single unit.
    QCOMPARE(shown.size(), 1);
    // Outside 0x80..0x9F the code page is Latin-1.
    if (byte < 0x80 || byte > 0x9F) QCOMPARE(shown.front().unicode(), char16_t(byte));
  }
}

void FileTextTest::typed_text_returns_as_utf8_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("ASCII") << QStringLiteral("Vehicle Name") << QByteArray("Vehicle Name");
  QTest::newRow("accents") << QStringLiteral(u"Café") << QByteArray("Caf\xC3\xA9");
  QTest::newRow("euro") << QStringLiteral(u"€") << QByteArray("\xE2\x82\xAC");
}

void FileTextTest::typed_text_returns_as_utf8() {
  QFETCH(QString, typed);
  QFETCH(QByteArray, bytes);
  const std::string text = ToFileText(typed);
  // The bytes are compared with their explicit length, so a zero or an extra byte at the end would
  // show up as a difference.
  QCOMPARE(QByteArray(text.data(), static_cast<qsizetype>(text.size())), bytes);
  // And shows again as typed.
  QCOMPARE(FromFileText(text), typed);
}

QTEST_MAIN(FileTextTest)
#include "file_text_test.moc"
