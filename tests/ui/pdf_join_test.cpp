// A batch of sheets joined into one PDF: the pages in the order given, each as its file
// drew it, and each sheet's links going to its own targets.
#include <QTemporaryFile>
#include <QtTest>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFJob.hh>
#include <qpdf/QPDFLogger.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <memory>
#include <sstream>

#include "ui/pdf_join.h"

namespace {

// Checks that joining PDFs keeps the page order, keeps each input's links on its own pages, hands
// a lone input back unchanged and refuses unreadable input by its position. The inputs are built
// in memory with qpdf, so page texts and link targets are known beforehand. The tests pass them to
// the joiner, then mostly read the result back through qpdf instead of comparing raw bytes. No
// state is shared between tests.
std::string Written(QPDF& pdf) {
  QPDFWriter writer(pdf);
  writer.setOutputMemory();
  writer.write();
  const std::unique_ptr<Buffer> bytes(writer.getBuffer());
  return std::string(reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize());
}

// A sheet as the renderer lays one out: a page per text, each drawing its text, and on
// the first page a link to the target "/t" on the last page, as a template's
// <a href="#t"> comes out.
std::string SheetPdf(const std::vector<std::string>& texts) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFPageDocumentHelper pages(pdf);
  // Pages are appended in the order of the texts, which must not be empty, since the first and
  // last page are used below. With a single text both are the same page, so the link points to its
  // own page.
  for (const std::string& text : texts) {
    QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Page /MediaBox [0 0 595 842] /Resources << >> /Annots [] >>"));
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, "BT (" + text + ") Tj ET"));
    pages.addPage(QPDFPageObjectHelper(page), false);
  }
  std::vector<QPDFPageObjectHelper> all = pages.getAllPages();
  QPDFObjectHandle link = pdf.makeIndirectObject(
      QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Link /Rect [10 10 50 20] /Dest /t >>"));
  all.front().getObjectHandle().getKey("/Annots").appendItem(link);
  // The null holds the place of the page reference, which can only be filled in from the live
  // document.
  QPDFObjectHandle target = QPDFObjectHandle::parse("[null /XYZ 0 800 0]");
  target.setArrayItem(0, all.back().getObjectHandle());
  QPDFObjectHandle destinations = QPDFObjectHandle::newDictionary();
  destinations.replaceKey("/t", target);
  pdf.getRoot().replaceKey("/Dests", pdf.makeIndirectObject(destinations));
  return Written(pdf);
}

std::string Join(const std::vector<std::string>& pdfs) {
  // The views only point into the strings, which outlive the call. A failed join logs its reason
  // and comes back as an empty string.
  const std::vector<std::string_view> views(pdfs.begin(), pdfs.end());
  std::string failure;
  const std::optional<std::string> joined = velk::ui::JoinPdfs(views, failure);
  if (!joined) qWarning() << failure.c_str();
  return joined.value_or(std::string());
}

// What `qpdf --check` says of the file, and whether it passed.
bool PassesCheck(const std::string& pdf, std::string& said) {
  QTemporaryFile file;
  // The flush matters because qpdf opens the file by name and would miss bytes still held in Qt's
  // buffer. On failure here the report is left untouched.
  if (!file.open() || file.write(pdf.data(), static_cast<qint64>(pdf.size())) != static_cast<qint64>(pdf.size()) ||
      !file.flush())
    return false;
  std::ostringstream out;
  QPDFJob job;
  const std::shared_ptr<QPDFLogger> logger = QPDFLogger::create();
  // Output and errors go to one stream, so a failing test can show both.
  logger->setOutputStreams(&out, &out);
  job.setLogger(logger);
  job.config()->inputFile(file.fileName().toStdString())->check()->checkConfiguration();
  job.run();
  said = out.str();
  // Warnings alone also give a nonzero exit code, so they fail the check too.
  return job.getExitCode() == 0;
}

std::string PageText(QPDFPageObjectHelper page) {
  // Stream data is returned decoded, so the text compares equal even if the writer compressed it.
  const std::shared_ptr<Buffer> data = page.getObjectHandle().getKey("/Contents").getStreamData();
  return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

}  // namespace

class PdfJoinTest : public QObject {
  Q_OBJECT

 private slots:
  void pages_follow_in_the_order_given_and_pass_the_check();
  void each_sheets_links_go_to_its_own_targets();
  void one_file_comes_back_as_it_is();
  void a_file_that_is_no_pdf_is_refused_with_its_number();
};

void PdfJoinTest::pages_follow_in_the_order_given_and_pass_the_check() {
  const std::string joined = Join({SheetPdf({"A1"}), SheetPdf({"B1", "B2"}), SheetPdf({"C1"})});
  std::string said;
  QVERIFY2(PassesCheck(joined, said), said.c_str());
  QPDF pdf;
  // qpdf reads from this memory without copying it, so the string must outlive the document.
  pdf.processMemoryFile("joined", joined.data(), joined.size());
  QStringList texts;
  for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages())
    texts.append(QString::fromStdString(PageText(page)));
  QCOMPARE(texts, QStringList({"BT (A1) Tj ET", "BT (B1) Tj ET", "BT (B2) Tj ET", "BT (C1) Tj ET"}));
}

void PdfJoinTest::each_sheets_links_go_to_its_own_targets() {
  const std::string joined = Join({SheetPdf({"A1"}), SheetPdf({"B1", "B2"})});
  QPDF pdf;
  pdf.processMemoryFile("joined", joined.data(), joined.size());
  std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
  QCOMPARE(pages.size(), std::size_t(3));
  QPDFObjectHandle destinations = pdf.getRoot().getKey("/Dests");
  QVERIFY(destinations.isDictionary());
  // Both sheets named their target "/t"; the number in front, counted from 1, keeps them apart.
  QCOMPARE(destinations.getKeys(), std::set<std::string>({"/1.t", "/2.t"}));
  // The first sheet's link is on page 1 and its target too; the second's on page 2, with
  // its target on page 3.
  const struct {
    std::size_t link_page;
    std::size_t target_page;
  } sheets[] = {{0, 0}, {1, 2}};
  for (const auto& sheet : sheets) {
    std::vector<QPDFAnnotationObjectHelper> links = pages[sheet.link_page].getAnnotations("/Link");
    QCOMPARE(links.size(), std::size_t(1));
    QPDFObjectHandle name = links.front().getObjectHandle().getKey("/Dest");
    QVERIFY(name.isName());
    QPDFObjectHandle target = destinations.getKey(name.getName());
    QVERIFY(target.isArray());
    // Comparing object numbers proves it is the very same page: the second sheet's link on index 1
    // must lead to index 2.
    QCOMPARE(target.getArrayItem(0).getObjGen(), pages[sheet.target_page].getObjectHandle().getObjGen());
  }
}

void PdfJoinTest::one_file_comes_back_as_it_is() {
  const std::string pdf = SheetPdf({"only"});
  QCOMPARE(Join({pdf}), pdf);
}

void PdfJoinTest::a_file_that_is_no_pdf_is_refused_with_its_number() {
  const std::string good = SheetPdf({"good"});
  // One input was never a PDF; the other is the first half of a real one, cut off before its
  // trailer.
  for (const std::string& refused : {std::string("<html>"), good.substr(0, good.size() / 2)}) {
    std::string failure;
    QCOMPARE(velk::ui::JoinPdfs({good, refused}, failure), std::nullopt);
    // A match at position 0 means the message starts with this text. The good file is 1, so the
    // refused one is 2.
    QVERIFY2(failure.rfind("PDF 2 cannot be joined: ", 0) == 0, failure.c_str());
  }
}

QTEST_GUILESS_MAIN(PdfJoinTest)
#include "pdf_join_test.moc"
