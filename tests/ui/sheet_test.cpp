// The sheet through the real web engine module: the PDF that File > Export to PDF writes
// read back with Qt's PDF module, the live panel following the design, a failing
// template stopping the PDF with the export's own messages, and the offer to open an
// exported page.
#include "ui/sheet.h"

#include <unistd.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QPageSize>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QtTest>
#include <chrono>
#include <filesystem>
#include <memory>

#include "catalogue/file_bytes.h"
#include "files/design_file.h"
#include "files/design_session.h"
#include "files/html_export.h"
#include "support/test_folder.h"
#include "ui/logic_commands.h"
#include "ui/qt_main_window.h"
#include "ui/settings.h"
#include "ui/sheet_page.h"
#include "ui/sheet_renderer.h"
#include "ui/window_placement.h"
#include "ui/window_status.h"
#include "workspace/design_editor.h"
#include "workspace/window_model.h"

namespace {

constexpr int kWaitMs = 30000;

// One chassis with one engine and many modifications, each adding to the cost, with
// the shipped template.
std::string Catalogue(int mod_count) {
  std::string text =
      "C,1,\"Field Runner\",3,4,2,1,10,20,1,-1,1,\"driver + 1\",\"two doors\",1,\"N\",\"\",40\n"
      "E,\"Field Runner\",\"Electric\",100,120,8,10,50,100,2,8.5,10,40,10\n";
  for (int i = 1; i <= mod_count; ++i) {
    text +=
        "M,8,\"Fitting " + std::to_string(i) + "\",1,1,1,\"Level\",\"Level < 9\",\"Cost = Cost + Level\"\n";
  }
  return text;
}

std::string ShippedTemplate() {
  std::string failure;
  return velk::ReadFileBytes(std::filesystem::path(VELK_DATA) / "Template.htm", failure).value_or("");
}

class SheetSession {
 public:
  explicit SheetSession(int mod_count, const std::string& page_template = ShippedTemplate()) {
    folder.Write("Velk.dat", Catalogue(mod_count));
    folder.WriteRaw("Template.htm", page_template);
    logic = std::make_unique<velk::DesignEditor>(scripted, folder.Path());
    design = std::make_unique<velk::DesignSession>(*logic);
    sheet = std::make_unique<velk::ui::Sheet>(*logic, scripted);
    window = std::make_unique<velk::ui::QtMainWindow>(logic->Window(),
                                                      velk::ui::SessionCommands(*design, *logic, sheet.get()));
    sheet->Attach(*window);
    logic->StartUp();
    logic->Window().SetText(logic->Field("VName"), "Dust Devil");
  }

  void Choose(int first, int last) {
    for (int i = first; i <= last; ++i) {
      logic->Window().SelectText(logic->Field("ModList"), "Fitting " + std::to_string(i));
      logic->AddModification();
    }
  }

  // Writes the PDF as the menu command does once the file is chosen.
  bool WritePdf(const QString& file) {
    std::optional<bool> written;
    sheet->WritePdf(file, [&written](bool done) { written = done; });
    return QTest::qWaitFor([&written] { return written.has_value(); }, kWaitMs) && *written;
  }

  QString Pdf() const { return QString::fromStdString((folder.Path() / "sheet.pdf").string()); }

  velk::test::TestFolder folder;
  velk::ScriptedDialogs scripted;
  std::unique_ptr<velk::DesignEditor> logic;
  std::unique_ptr<velk::DesignSession> design;
  std::unique_ptr<velk::ui::Sheet> sheet;
  std::unique_ptr<velk::ui::QtMainWindow> window;
};

QString PdfText(QPdfDocument& pdf) {
  QString text;
  for (int page = 0; page < pdf.pageCount(); ++page) text += pdf.getAllText(page).text() + '\n';
  return text;
}

// Runs in the program's own script world: the page's own scripts are off.
QVariant RunPageScript(QWebEnginePage* page, const QString& script) {
  std::optional<QVariant> result;
  page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                      [&result](const QVariant& value) { result = value; });
  if (!QTest::qWaitFor([&result] { return result.has_value(); }, kWaitMs)) return {};
  return result.value_or(QVariant());
}

// Where View > Sheet put the page.
enum class Placed { Grown, Docked, OwnWindow, Tab };

QWebEngineView* LiveView(velk::ui::Sheet& sheet) {
  return sheet.Page() ? sheet.Page()->findChild<QWebEngineView*>(QStringLiteral("SheetView")) : nullptr;
}

QString PageBody(QWebEngineView* view) {
  return RunPageScript(view->page(), QStringLiteral("document.body ? document.body.innerText : ''"))
      .toString();
}

// Every value that the window shows, by control, and the fields of the current chassis
// record that a script can assign.
std::vector<std::string> DesignDump(velk::DesignEditor& logic) {
  std::vector<std::string> dump;
  for (const auto& control : logic.Window().Controls()) {
    dump.push_back(control->name + "=" + velk::WindowModel::ValueText(*control) +
                   (control->warning ? "!" : ""));
  }
  if (logic.CurrentChassis) dump.push_back("c.CF=" + std::to_string(logic.CurrentChassis->CF));
  return dump;
}

}  // namespace

class SheetTest : public QObject {
  Q_OBJECT

 private slots:
  void the_pdf_holds_the_design_on_its_pages_data();
  void the_pdf_holds_the_design_on_its_pages();
  void a_failing_template_writes_no_pdf_and_says_what_the_export_says_data();
  void a_failing_template_writes_no_pdf_and_says_what_the_export_says();
  void the_panel_follows_the_design_and_keeps_the_scroll_position();
  void the_panel_shows_what_went_wrong_without_a_message_box();
  void a_hostile_design_is_shown_as_text_and_reaches_nothing();
  void a_template_that_assigns_fields_leaves_the_design_as_it_was();
  void a_pdf_that_takes_too_long_is_given_up_and_the_next_one_is_written();
  void the_sheet_starts_for_root_without_the_sandbox_setting();
  void the_page_is_drawn_without_opengl();
  void a_screen_reader_reads_the_page_and_its_changes();
  void neither_export_writes_over_the_design_file();
  void the_sheet_as_images_is_one_png_a_page_at_150_dpi();
  void the_images_are_named_after_the_file_chosen_data();
  void the_images_are_named_after_the_file_chosen();
  void the_images_ask_before_replacing_files_the_user_never_named();
  void the_images_are_drawn_and_written_one_page_at_a_time();
  void a_sheet_of_too_many_pages_writes_no_images();
  void designs_exported_together_make_one_pdf_each_starting_on_a_new_page();
  void handouts_of_eight_modifications_print_a_page_each_with_their_problems();
  void a_design_that_fails_stops_the_export_of_designs_and_nothing_is_written_data();
  void a_design_that_fails_stops_the_export_of_designs_and_nothing_is_written();
  void an_exported_page_is_offered_from_the_status_bar();
  void the_page_zooms_to_the_panel_width_data();
  void the_page_zooms_to_the_panel_width();
  void the_panel_never_takes_the_designs_width_data();
  void the_panel_never_takes_the_designs_width();
};

void SheetTest::the_pdf_holds_the_design_on_its_pages_data() {
  QTest::addColumn<int>("chosen");
  QTest::addColumn<int>("least_pages");
  QTest::addColumn<int>("most_pages");
  QTest::newRow("a short design fits one page") << 3 << 1 << 1;
  QTest::newRow("twelve modifications fit one page") << 12 << 1 << 1;
  QTest::newRow("60 modifications go on to further pages") << 60 << 2 << 4;
}

void SheetTest::the_pdf_holds_the_design_on_its_pages() {
  QFETCH(int, chosen);
  QFETCH(int, least_pages);
  QFETCH(int, most_pages);
  SheetSession session(60);
  session.Choose(1, chosen);
  QVERIFY(session.WritePdf(session.Pdf()));
  QCOMPARE(session.scripted.messages, std::vector<std::string>{});

  QPdfDocument pdf;
  QCOMPARE(pdf.load(session.Pdf()), QPdfDocument::Error::None);
  QVERIFY2(pdf.pageCount() >= least_pages && pdf.pageCount() <= most_pages,
           qPrintable(QString::number(pdf.pageCount()) + " pages"));
  const QString text = PdfText(pdf);
  QVERIFY(text.contains(QStringLiteral("Dust Devil")));
  const QString cost = QString::fromStdString(session.logic->Field("Cost").text);
  QCOMPARE(cost, QString::number(50 + chosen));  // chassis 40, engine 10, one per fitting
  QVERIFY(text.contains(cost + QStringLiteral(" DP")));
  for (int i = 1; i <= 60; ++i) {
    const QRegularExpression name(QStringLiteral("Fitting %1(?!\\d)").arg(i));
    QVERIFY2(text.contains(name) == (i <= chosen), qPrintable(name.pattern()));
  }
}

void SheetTest::a_failing_template_writes_no_pdf_and_says_what_the_export_says_data() {
  QTest::addColumn<QString>("page_template");
  QTest::newRow("a failing statement in a field") << "<h1>#VName#</h1>\n<p>#1 / 0#</p>\n";
  QTest::newRow("a field too long to run") << "<p>#" + QString(40000, 'x') + "#</p>\n";
}

void SheetTest::a_failing_template_writes_no_pdf_and_says_what_the_export_says() {
  QFETCH(QString, page_template);
  SheetSession session(2, page_template.toStdString());
  session.Choose(1, 2);
  session.folder.WriteRaw("sheet.pdf", "an earlier sheet");
  // Export to HTML writes its page after a failing statement, as it always has.
  velk::ExportHtmlTo(*session.logic, session.folder.Path() / "page.htm");
  const std::vector<std::string> told_by_the_export = session.scripted.messages;
  QVERIFY(!told_by_the_export.empty());
  session.scripted.messages.clear();

  QVERIFY(!session.WritePdf(session.Pdf()));
  QCOMPARE(session.scripted.messages, told_by_the_export);
  QCOMPARE(session.folder.Read("sheet.pdf"), std::string("an earlier sheet"));
}

void SheetTest::the_panel_follows_the_design_and_keeps_the_scroll_position() {
  SheetSession session(60);
  session.Choose(1, 40);
  session.window->resize(1100, 500);
  session.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(session.window.get()));
  session.sheet->ToggleView();
  QWidget* page = session.sheet->Page();
  QVERIFY(page && page->isVisible());
  QWebEngineView* view = LiveView(*session.sheet);
  QVERIFY(view);
  const QString body = QStringLiteral("document.body ? document.body.innerText : ''");
  QTRY_VERIFY_WITH_TIMEOUT(RunPageScript(view->page(), body).toString().contains("Fitting 40"), kWaitMs);
  RunPageScript(view->page(), QStringLiteral("window.scrollTo(0, 200)"));
  // The page zooms to the panel, so that a position is as exact as a pixel of the screen.
  const QString scroll_y = QStringLiteral("window.scrollY");
  QTRY_VERIFY_WITH_TIMEOUT(qAbs(RunPageScript(view->page(), scroll_y).toDouble() - 200) <= 1 / view->zoomFactor(),
                           kWaitMs);
  const double scrolled = RunPageScript(view->page(), scroll_y).toDouble();

  session.Choose(41, 41);
  QTRY_VERIFY_WITH_TIMEOUT(RunPageScript(view->page(), body).toString().contains("Fitting 41"), kWaitMs);
  QCOMPARE(RunPageScript(view->page(), scroll_y).toDouble(), scrolled);
  QCOMPARE(session.scripted.messages, std::vector<std::string>{});

  // Closed, it no longer follows; shown again, it catches up.
  session.sheet->ToggleView();
  QVERIFY(!page->isVisible());
  session.Choose(42, 42);
  session.sheet->ToggleView();
  QTRY_VERIFY_WITH_TIMEOUT(RunPageScript(view->page(), body).toString().contains("Fitting 42"), kWaitMs);
}

void SheetTest::the_panel_shows_what_went_wrong_without_a_message_box() {
  SheetSession session(2, "<h1>#VName#</h1>\n<p>#1 / 0#</p>\n");
  session.window->show();
  session.sheet->ToggleView();
  auto* notice = session.sheet->Page()->findChild<QLabel*>(QStringLiteral("SheetNotice"));
  QVERIFY(notice);
  QTRY_VERIFY(notice->isVisible());
  QCOMPARE(notice->text(), QStringLiteral("Error in statement '1 / 0'"));
  QCOMPARE(session.scripted.messages, std::vector<std::string>{});
}

void SheetTest::a_hostile_design_is_shown_as_text_and_reaches_nothing() {
  QTcpServer server;
  QVERIFY(server.listen(QHostAddress::LocalHost));
  int connections = 0;
  connect(&server, &QTcpServer::newConnection, &server, [&] {
    while (QTcpSocket* socket = server.nextPendingConnection()) {
      ++connections;
      socket->close();
    }
  });
  const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
  // The template's own markup may name addresses and hold scripts too: the engine runs
  // none of them and fetches nothing.
  const std::string hostile_template =
      ShippedTemplate() + "<img src=" + (address + "template.png").toStdString() + ">\n" +
      "<link rel=stylesheet href=" + (address + "style.css").toStdString() + ">\n" +
      "<iframe src=" + (address + "frame").toStdString() + "></iframe>\n" +
      "<script>document.body.append('SCRIPT RAN');setInterval(function(){new Image().src='" +
      (address + "timer").toStdString() + "?'+document.body.innerText.length},50)</script>\n" +
      "<meta http-equiv=refresh content=\"0;url=" + (address + "refresh").toStdString() + "\">\n";
  SheetSession session(2, hostile_template);
  const std::string seating = "<img src=x onerror=\"document.body.innerHTML='HANDLER RAN'\">";
  const std::string entry = "<img src=" + (address + "entry.png").toStdString() + ">";
  velk::WindowModel& window = session.logic->Window();
  window.SetText(session.logic->Field("Seating"), seating);
  window.SetText(session.logic->Field("Entry"), entry);
  session.window->show();
  session.sheet->ToggleView();
  QWebEngineView* view = LiveView(*session.sheet);
  QVERIFY(view);
  QTRY_VERIFY_WITH_TIMEOUT(PageBody(view).contains(QString::fromStdString(seating)), kWaitMs);
  QVERIFY(PageBody(view).contains(QString::fromStdString(entry)));
  QVERIFY(session.WritePdf(session.Pdf()));
  QPdfDocument pdf;
  QCOMPARE(pdf.load(session.Pdf()), QPdfDocument::Error::None);
  QVERIFY(PdfText(pdf).contains(QStringLiteral("onerror=")));

  // The next design's page gets nothing from the hostile one.
  session.logic->NewDesign();
  window.SetText(session.logic->Field("VName"), "Secret Prototype X");
  QTRY_VERIFY_WITH_TIMEOUT(PageBody(view).contains(QStringLiteral("Secret Prototype X")), kWaitMs);
  QTest::qWait(1500);
  const QString body = PageBody(view);
  QVERIFY(!body.contains(QStringLiteral("SCRIPT RAN")));
  QVERIFY(!body.contains(QStringLiteral("HANDLER RAN")));
  QCOMPARE(view->url().scheme(), QStringLiteral("data"));
  QCOMPARE(connections, 0);
}

void SheetTest::a_template_that_assigns_fields_leaves_the_design_as_it_was() {
  SheetSession session(
      3, "<p>#Drone = 1 - Drone#|#c.CF = c.CF + 1#|#VName = 'Changed'#|#Cost = Cost + 7#</p>\n");
  session.Choose(1, 2);
  const std::vector<std::string> before = DesignDump(*session.logic);
  session.window->show();
  for (int refresh = 0; refresh < 10; ++refresh) {
    session.sheet->ToggleView();  // each showing fills the page in again
    QTRY_VERIFY(session.sheet->Page()->isVisible());
    QTest::qWait(100);
    session.sheet->ToggleView();
  }
  QVERIFY(session.WritePdf(session.Pdf()));
  QCOMPARE(DesignDump(*session.logic), before);
  QCOMPARE(session.scripted.messages, std::vector<std::string>{});
}

void SheetTest::a_pdf_that_takes_too_long_is_given_up_and_the_next_one_is_written() {
  SheetSession session(60);
  session.Choose(1, 60);
  session.folder.WriteRaw("sheet.pdf", "an earlier sheet");
  // No page is laid out within a millisecond: the renderer is given up as a hung one is.
  session.sheet->SetPaperTimeLimit(std::chrono::milliseconds(1));
  QVERIFY(!session.WritePdf(session.Pdf()));
  QCOMPARE(session.scripted.messages,
           std::vector<std::string>{"Error during export: the page was not laid out in time"});
  QCOMPARE(session.folder.Read("sheet.pdf"), std::string("an earlier sheet"));

  // A fresh renderer writes the next one.
  session.scripted.messages.clear();
  session.sheet->SetPaperTimeLimit(std::chrono::milliseconds(kWaitMs));
  QVERIFY(session.WritePdf(session.Pdf()));
  QCOMPARE(session.scripted.messages, std::vector<std::string>{});
  QCOMPARE(session.folder.Read("sheet.pdf").substr(0, 5), std::string("%PDF-"));
}

// Run on its own by the test command without QTWEBENGINE_DISABLE_SANDBOX: the engine's
// sandbox, which refuses root, would end the whole program as the panel opens.
void SheetTest::the_sheet_starts_for_root_without_the_sandbox_setting() {
  if (::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
    QSKIP("for root without QTWEBENGINE_DISABLE_SANDBOX, before the engine started");
  }
  SheetSession session(2);
  session.window->show();
  session.sheet->ToggleView();
  QWebEngineView* view = LiveView(*session.sheet);
  QVERIFY(view);
  QTRY_VERIFY_WITH_TIMEOUT(PageBody(view).contains(QStringLiteral("Dust Devil")), kWaitMs);
  QVERIFY(session.WritePdf(session.Pdf()));
}

// The offscreen platform has no OpenGL, as a virtual machine or Xvfb without GLX has
// none: the page must still be drawn, never left blank.
void SheetTest::the_page_is_drawn_without_opengl() {
  SheetSession session(2);
  session.window->resize(1100, 600);
  session.window->show();
  session.sheet->ToggleView();
  QWebEngineView* view = LiveView(*session.sheet);
  QVERIFY(view);
  QTRY_VERIFY_WITH_TIMEOUT(PageBody(view).contains(QStringLiteral("Dust Devil")), kWaitMs);
  // The shipped template's heading stands on a steel blue band.
  const QColor band(QStringLiteral("steelblue"));
  auto band_drawn = [&] {
    const QImage image = view->grab().toImage();
    for (int y = 0; y < image.height(); y += 4) {
      for (int x = 0; x < image.width(); x += 4) {
        if (image.pixelColor(x, y) == band) return true;
      }
    }
    return false;
  };
  QTRY_VERIFY_WITH_TIMEOUT(band_drawn(), kWaitMs);
}

void SheetTest::a_screen_reader_reads_the_page_and_its_changes() {
  SheetSession session(3);
  session.window->show();
  session.sheet->ToggleView();
  QWebEngineView* view = LiveView(*session.sheet);
  QVERIFY(view);
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(view);
  QVERIFY(read);
  QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Sheet preview"));
  QTRY_VERIFY_WITH_TIMEOUT(read->text(QAccessible::Description).contains(QStringLiteral("Dust Devil")),
                           kWaitMs);
  QVERIFY(read->text(QAccessible::Description).contains(QStringLiteral("driver + 1")));
  QVERIFY(!read->text(QAccessible::Description).contains(QStringLiteral("Fitting 2")));
  session.Choose(2, 2);
  QTRY_VERIFY_WITH_TIMEOUT(read->text(QAccessible::Description).contains(QStringLiteral("Fitting 2")),
                           kWaitMs);
  QCOMPARE(read->text(QAccessible::Description), PageBody(view));
}

// Catches the URLs that the program hands to the desktop.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  void Open(const QUrl& url) { opened.append(url); }
};

// Export to HTML asks nothing after writing; the window's status bar says where the page
// went and offers it to the browser until the next message.
void SheetTest::an_exported_page_is_offered_from_the_status_bar() {
  SheetSession session(2);
  const std::filesystem::path page = session.folder.Path() / "page.htm";
  session.scripted.files.push_back(page.string());
  QStringList written;
  velk::ui::CommandReports reports;
  reports.page_written = [&written](const QString& file) { written.append(file); };
  velk::ui::SessionCommands(*session.design, *session.logic, nullptr, reports).export_html();
  QVERIFY(session.folder.Exists("page.htm"));
  QVERIFY(session.scripted.messages.empty());
  const QString file = QString::fromStdString(page.string());
  QCOMPARE(written, QStringList{file});

  QStatusBar bar;
  auto* status = new velk::ui::WindowStatus(&bar);
  bar.show();
  status->ShowPageWritten(file);
  QCOMPARE(bar.currentMessage(), QStringLiteral("Page written: ") + file);
  QVERIFY(status->OpenPage()->isVisible());
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
  status->OpenPage()->click();
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(file)});
  status->ShowMessage(QStringLiteral("Saved Rover.vlk"));
  QVERIFY(!status->OpenPage()->isVisible());
}

void SheetTest::the_page_zooms_to_the_panel_width_data() {
  QTest::addColumn<int>("view");
  QTest::addColumn<double>("zoom");
  QTest::newRow("as wide as the page") << 794 << 1.0;
  QTest::newRow("wider: never larger") << 1600 << 1.0;
  QTest::newRow("half") << 397 << 0.5;
  QTest::newRow("tiny: still readable") << 40 << 0.25;
  QTest::newRow("not laid out yet") << 0 << 1.0;
}

void SheetTest::the_page_zooms_to_the_panel_width() {
  QFETCH(int, view);
  QFETCH(double, zoom);
  QCOMPARE(velk::ui::SheetZoom(view, 794), zoom);
}

void SheetTest::the_panel_never_takes_the_designs_width_data() {
  QTest::addColumn<bool>("room_beside");  // the window at the screen's left, with a panel's room to its right
  QTest::addColumn<int>("spare");         // the design's width beyond what it needs
  QTest::addColumn<bool>("own_window_chosen");
  QTest::addColumn<int>("placed");
  QTest::newRow("room on the screen: the window grows") << true << -200 << false << int(Placed::Grown);
  QTest::newRow("no room: docked in what the design spares")
      << false << velk::ui::Sheet::kSmallestPanelWidth + 40 << false << int(Placed::Docked);
  QTest::newRow("no room, too little to spare: a tab beside the values")
      << false << 100 << false << int(Placed::Tab);
  QTest::newRow("chosen: a window of its own beside") << true << -200 << true << int(Placed::OwnWindow);
  QTest::newRow("chosen, no room beside: a tab beside the values")
      << false << 100 << true << int(Placed::Tab);
}

// Docked, the panel comes with as much more window where the screen has the room, and
// the design keeps its width, also when the panel is dragged wider; without the room it
// docks in what the design can spare, and where that is too little for a page it is a tab
// beside the values: the design never scrolls sideways for it. When the user chose so it
// is a window of its own beside the main one, where the screen has the room. The page
// zooms to the width it is given.
void SheetTest::the_panel_never_takes_the_designs_width() {
  QFETCH(bool, room_beside);
  QFETCH(int, spare);
  QFETCH(bool, own_window_chosen);
  QFETCH(int, placed);
  QStandardPaths::setTestModeEnabled(true);
  QSettings(QStringLiteral("velk"), QStringLiteral("velk")).clear();
  const auto forget = qScopeGuard([] { QSettings(QStringLiteral("velk"), QStringLiteral("velk")).clear(); });
  SheetSession session(2);
  auto* own_window = session.window->findChild<QAction*>(QStringLiteral("viewSheetOwnWindow"));
  QVERIFY(own_window);
  own_window->setChecked(own_window_chosen);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QMargins frame = velk::ui::FrameMargins(*session.window);
  session.window->setGeometry(area.left() + frame.left(), area.top() + frame.top(), 600, 500);
  session.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(session.window.get()));
  // As wide as the design needs and spare more, at the screen's left or its right edge.
  auto* design_area = session.window->findChild<QScrollArea*>(QStringLiteral("DesignArea"));
  const int separator = session.window->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr,
                                                             session.window.get());
  const int width = session.window->width() - design_area->width() +
                    design_area->widget()->minimumSizeHint().width() + separator + spare;
  const int left = room_beside ? area.left() + frame.left() : area.right() + 1 - frame.right() - width;
  session.window->setGeometry(left, area.top() + frame.top(), width, 500);
  // Both, since where the sheet goes depends on the room beside the window: on a busy
  // machine the move may come later than the resize.
  QTRY_COMPARE(session.window->width(), width);
  QTRY_COMPARE(session.window->geometry().left(), left);
  const int room = area.width() - width - frame.left() - frame.right();
  QVERIFY2((room >= velk::ui::Sheet::kPanelWidth + separator) == room_beside, "the screen for the case");
  QWidget* design = session.window->centralWidget();
  const int design_width = design->width();
  const int window_width = session.window->width();
  // How far the design scrolls sideways before the sheet shows: not at all where it spares.
  const int scrolled = design_area->horizontalScrollBar()->maximum();
  QCOMPARE(scrolled == 0, spare >= 0);

  session.sheet->ToggleView();
  QWidget* page = session.sheet->Page();
  QTRY_VERIFY(page && page->isVisible());
  QVERIFY(session.sheet->Shown());
  QDockWidget* panel = session.sheet->Panel();
  auto* tabs = session.window->findChild<QTabWidget*>(QStringLiteral("ValueTabs"));
  QCOMPARE(tabs->indexOf(page) >= 0, placed == int(Placed::Tab));
  if (placed != int(Placed::Tab)) {
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(panel->isFloating(), placed == int(Placed::OwnWindow));
  }
  if (placed == int(Placed::Grown)) {
    QTRY_COMPARE(design->width(), design_width);
    QVERIFY(session.window->width() >= window_width + velk::ui::Sheet::kPanelWidth);
    QVERIFY(area.contains(session.window->geometry()));
  } else {
    QCOMPARE(session.window->width(), window_width);
    if (placed == int(Placed::Docked)) QTRY_VERIFY(panel->width() >= velk::ui::Sheet::kSmallestPanelWidth);
    if (placed == int(Placed::OwnWindow)) {
      QTRY_COMPARE(design->width(), design_width);
      QVERIFY(!panel->frameGeometry().intersects(session.window->frameGeometry()));
    }
    if (placed == int(Placed::Tab)) QCOMPARE(tabs->currentWidget(), page);
    QCoreApplication::processEvents();
    QCOMPARE(design_area->horizontalScrollBar()->maximum(), scrolled);
  }
  // Wherever the sheet went, the user's choice stays as the View menu shows it.
  QCOMPARE(own_window->isChecked(), own_window_chosen);
  QWebEngineView* view = LiveView(*session.sheet);
  QVERIFY(view);
  QTRY_VERIFY(view->zoomFactor() < 1.0);

  // Closed, the window gives back what it took on for the panel.
  session.sheet->ToggleView();
  QVERIFY(!session.sheet->Shown());
  QCOMPARE(tabs->count(), 1);
  QTRY_COMPARE(session.window->width(), window_width);
  QTRY_COMPARE(design->width(), design_width);
  if (placed != int(Placed::Grown)) return;
  // Shown again and dragged wider, the panel takes nothing from the design.
  session.sheet->ToggleView();
  QTRY_VERIFY(panel->isVisible() && !panel->isFloating());
  session.window->resizeDocks({panel}, {panel->width() + 100}, Qt::Horizontal);
  QCoreApplication::processEvents();
  QCOMPARE(design->width(), design_width);
}

// The file chosen in either export's dialog is the design's own, by its name or through a
// link: writing it would replace the design with a page.
void SheetTest::neither_export_writes_over_the_design_file() {
  SheetSession session(2);
  velk::DesignSession& design = *session.design;
  session.scripted.files = {(session.folder.Path() / "design.vlk").string()};
  QVERIFY(design.SaveAs());
  std::filesystem::create_symlink("design.vlk", session.folder.Path() / "link.vlk");
  const std::string saved = session.folder.Read("design.vlk");
  const velk::ui::MenuCommands commands =
      velk::ui::SessionCommands(design, *session.logic, session.sheet.get());
  for (const char* chosen : {"design.vlk", "link.vlk"}) {
    for (const auto* command : {&commands.export_html, &commands.export_pdf, &commands.export_image}) {
      const std::string file = (session.folder.Path() / chosen).string();
      session.scripted.messages.clear();
      session.scripted.files = {file};
      (*command)();
      QCOMPARE(session.scripted.messages,
               std::vector<std::string>{"Error during export: " + file + " is the design file " +
                                        design.File().string() + " itself; nothing was written."});
    }
  }
  QTest::qWait(200);  // a PDF that was wrongly started would be written by now
  QCOMPARE(session.folder.Read("design.vlk"), saved);
  QVERIFY(std::filesystem::is_symlink(session.folder.Path() / "link.vlk"));
}

namespace {

// The designs Alpha (3 modifications), Bravo (60, more than a page) and Charlie (none),
// saved as files of the session's folder, and the window back to a design of its own.
std::vector<std::string> SaveThreeDesigns(SheetSession& session) {
  std::vector<std::string> files;
  for (const auto& [name, chosen] : {std::pair{"Alpha Runner", 3}, {"Bravo Runner", 60}, {"Charlie Runner", 0}}) {
    session.logic->NewDesign();
    session.logic->Window().SetText(session.logic->Field("VName"), name);
    session.Choose(1, chosen);
    files.push_back((session.folder.Path() / (std::string(name) + ".vlk")).string());
    if (!velk::SaveDesign(*session.logic, files.back()).done) return {};
  }
  session.logic->NewDesign();
  session.logic->Window().SetText(session.logic->Field("VName"), "Dust Devil");
  session.Choose(5, 6);
  return files;
}

// File > Export Designs to PDF... with the designs and the PDF chosen in its dialogs;
// true once the PDF is reported written, false once a message told why not.
bool ExportDesigns(SheetSession& session, velk::DesignSession& design, const std::vector<std::string>& designs,
                   const std::string& pdf) {
  bool written = false;
  velk::ui::CommandReports reports;
  reports.pdf_written = [&written](const QString&) { written = true; };
  const velk::ui::MenuCommands commands = velk::ui::SessionCommands(design, *session.logic, session.sheet.get(), reports);
  session.scripted.file_lists = {designs};
  session.scripted.files = {pdf};
  session.scripted.messages.clear();
  commands.export_designs_pdf();
  (void)QTest::qWaitFor([&] { return written || !session.scripted.messages.empty(); }, kWaitMs);
  return written;
}

// Whether anything is drawn on the image: a pixel darker than the paper.
bool HasInk(const QImage& image) {
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  for (int y = 0; y < grey.height(); ++y) {
    const uchar* line = grey.constScanLine(y);
    for (int x = 0; x < grey.width(); ++x) {
      if (line[x] < 128) return true;
    }
  }
  return false;
}

// The first page, counted from 0, whose text holds the text; -1 if none.
int FirstPageWith(QPdfDocument& pdf, const QString& text) {
  for (int page = 0; page < pdf.pageCount(); ++page) {
    if (pdf.getAllText(page).text().contains(text)) return page;
  }
  return -1;
}

}  // namespace

void SheetTest::the_sheet_as_images_is_one_png_a_page_at_150_dpi() {
  SheetSession session(60);
  session.Choose(1, 60);
  QVERIFY(session.WritePdf(session.Pdf()));
  QPdfDocument pdf;
  QCOMPARE(pdf.load(session.Pdf()), QPdfDocument::Error::None);
  QVERIFY(pdf.pageCount() >= 2);
  session.folder.WriteRaw("sheet-9.png", "not ours");

  std::optional<QStringList> written;
  velk::ui::CommandReports reports;
  reports.images_written = [&written](const QStringList& files) { written = files; };
  const velk::ui::MenuCommands commands = velk::ui::SessionCommands(*session.design, *session.logic, session.sheet.get(), reports);
  session.scripted.files = {(session.folder.Path() / "sheet.png").string()};
  commands.export_image();
  QVERIFY(QTest::qWaitFor([&written] { return written.has_value(); }, kWaitMs));
  QCOMPARE(session.scripted.messages, std::vector<std::string>{});
  QCOMPARE(written->size(), pdf.pageCount());
  // The page at 150 dots per inch: A4 or Letter with its margins, as the PDF has it.
  const QSizeF points = pdf.pagePointSize(0);
  const QSize expected = (points * 150 / 72).toSize();
  QVERIFY2(std::abs(expected.width() - QPageSize(QPageSize::A4).sizePixels(150).width()) <= 1 ||
               std::abs(expected.width() - QPageSize(QPageSize::Letter).sizePixels(150).width()) <= 1,
           qPrintable(QStringLiteral("%1 x %2").arg(expected.width()).arg(expected.height())));
  for (int page = 0; page < pdf.pageCount(); ++page) {
    const QString file = QString::fromStdString(
        (session.folder.Path() / (page == 0 ? std::string("sheet.png") : "sheet-" + std::to_string(page + 1) + ".png"))
            .string());
    QCOMPARE(written->at(page), file);
    const QImage image(file);
    QCOMPARE(image.size(), expected);
    QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), 150);
    // Not a blank page: the sheet's text is drawn on it.
    QVERIFY(HasInk(image));
  }
  QCOMPARE(session.folder.Read("sheet-9.png"), std::string("not ours"));
}

void SheetTest::the_images_are_named_after_the_file_chosen_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("pages");
  QTest::addColumn<QStringList>("files");
  QTest::newRow("one page") << "/d/rover.png" << 1 << QStringList{"/d/rover.png"};
  QTest::newRow("three pages") << "/d/rover.png" << 3 << QStringList{"/d/rover.png", "/d/rover-2.png", "/d/rover-3.png"};
  QTest::newRow("dots in the folder and the name")
      << "/d.x/my.rover.png" << 2 << QStringList{"/d.x/my.rover.png", "/d.x/my.rover-2.png"};
  QTest::newRow("no extension") << "/d.x/rover" << 2 << QStringList{"/d.x/rover", "/d.x/rover-2"};
}

void SheetTest::the_images_are_named_after_the_file_chosen() {
  QFETCH(QString, file);
  QFETCH(int, pages);
  QFETCH(QStringList, files);
  QCOMPARE(velk::ui::SheetImageFiles(file, pages), files);
}

void SheetTest::the_images_ask_before_replacing_files_the_user_never_named() {
  SheetSession session(60);
  session.Choose(1, 60);
  session.folder.WriteRaw("sheet-2.png", "kept");
  std::optional<QStringList> written;
  velk::ui::CommandReports reports;
  reports.images_written = [&written](const QStringList& files) { written = files; };
  const velk::ui::MenuCommands commands =
      velk::ui::SessionCommands(*session.design, *session.logic, session.sheet.get(), reports);
  const std::string chosen = (session.folder.Path() / "sheet.png").string();

  session.scripted.files = {chosen};
  session.scripted.answers = {velk::Answer::No};
  commands.export_image();
  QVERIFY(QTest::qWaitFor([&session] { return !session.scripted.messages.empty(); }, kWaitMs));
  QCOMPARE(session.scripted.messages,
           std::vector<std::string>{"The sheet's later pages would replace these files:\nsheet-2.png\nReplace them?"});
  QTest::qWait(200);
  QVERIFY(!written);
  QCOMPARE(session.folder.Read("sheet-2.png"), std::string("kept"));
  QVERIFY(!session.folder.Exists("sheet.png"));

  session.scripted.files = {chosen};
  session.scripted.answers = {velk::Answer::Yes};
  commands.export_image();
  QVERIFY(QTest::qWaitFor([&written] { return written.has_value(); }, kWaitMs));
  QCOMPARE(session.scripted.messages.size(), std::size_t{2});
  QVERIFY(!QImage(QString::fromStdString((session.folder.Path() / "sheet-2.png").string())).isNull());
}

namespace {

// Pages drawn in memory at once by whatever receives them: a page still shared after
// its receiver returned was kept.
class PageCountingRenderer : public velk::ui::SheetRenderer {
 public:
  explicit PageCountingRenderer(int pages) : pages_(pages) {}
  QWidget* View() override { return nullptr; }
  void Show(const QString&) override {}
  void SetZoom(double) override {}
  void RenderPdf(const QString&, const QPageLayout&, std::chrono::milliseconds,
                 std::function<void(const QByteArray&, const QString&)> done) override {
    done(QByteArrayLiteral("%PDF"), {});
  }
  int PdfPageCount(const QByteArray&) override { return pages_; }
  bool DrawPdfPages(const QByteArray&, int, const std::function<bool(int, const QImage&)>& page) override {
    for (int drawn = 0; drawn < pages_; ++drawn) {
      QImage image(40, 60, QImage::Format_RGB32);
      image.fill(Qt::white);
      ++pages_drawn;
      if (!page(drawn, image)) return false;
      if (!image.isDetached()) ++pages_kept;
    }
    return true;
  }
  bool Print(const QString&, const QPageLayout&, QWidget*, std::chrono::milliseconds,
             std::function<void(const QString&)>) override {
    return false;
  }

  int pages_drawn = 0;
  int pages_kept = 0;

 private:
  int pages_;
};

struct ImagesWritten {
  std::optional<QStringList> files;
  std::string failure;
  bool asked = false;
};

ImagesWritten WriteImages(velk::ui::SheetRenderer& renderer, const QString& file) {
  ImagesWritten result;
  velk::ui::WriteSheetImages(
      renderer, QStringLiteral("<p>page</p>"), file, std::chrono::milliseconds(1000),
      [&result](const QStringList&) {
        result.asked = true;
        return false;
      },
      [&result](std::optional<QStringList> files, std::string failure) {
        result.files = std::move(files);
        result.failure = std::move(failure);
      });
  return result;
}

}  // namespace

void SheetTest::the_images_are_drawn_and_written_one_page_at_a_time() {
  velk::test::TestFolder folder;
  PageCountingRenderer renderer(100);
  const ImagesWritten written = WriteImages(renderer, QString::fromStdString((folder.Path() / "t.png").string()));
  QVERIFY2(written.files, written.failure.c_str());
  QCOMPARE(written.files->size(), 100);
  QCOMPARE(renderer.pages_drawn, 100);
  QCOMPARE(renderer.pages_kept, 0);
  QVERIFY(!QImage(written.files->back()).isNull());
  QCOMPARE(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()),
           100);
}

void SheetTest::a_sheet_of_too_many_pages_writes_no_images() {
  velk::test::TestFolder folder;
  PageCountingRenderer renderer(velk::ui::kMostSheetImagePages + 1);
  const ImagesWritten written = WriteImages(renderer, QString::fromStdString((folder.Path() / "t.png").string()));
  QVERIFY(!written.files);
  QVERIFY(!written.asked);
  QCOMPARE(written.failure, velk::ui::TooManyImagePages(velk::ui::kMostSheetImagePages + 1));
  QVERIFY(written.failure.find("501 pages") != std::string::npos);
  QCOMPARE(renderer.pages_drawn, 0);
  QVERIFY(std::filesystem::is_empty(folder.Path()));
}

void SheetTest::designs_exported_together_make_one_pdf_each_starting_on_a_new_page() {
  SheetSession session(60);
  const std::vector<std::string> files = SaveThreeDesigns(session);
  QCOMPARE(files.size(), std::size_t{3});
  velk::DesignSession& design = *session.design;
  const std::vector<std::string> before = DesignDump(*session.logic);
  const std::string undo_before = design.History().UndoLabel();
  const std::string bravo_pdf = (session.folder.Path() / "bravo.pdf").string();
  QVERIFY(ExportDesigns(session, design, {files[1]}, bravo_pdf));
  QPdfDocument bravo;
  QCOMPARE(bravo.load(QString::fromStdString(bravo_pdf)), QPdfDocument::Error::None);
  QVERIFY2(bravo.pageCount() >= 2, qPrintable(QString::number(bravo.pageCount())));

  // Charlie first: the order chosen, not the names' order.
  QVERIFY(ExportDesigns(session, design, {files[2], files[0], files[1]}, session.Pdf().toStdString()));
  QCOMPARE(session.scripted.messages, std::vector<std::string>{});
  QPdfDocument pdf;
  QCOMPARE(pdf.load(session.Pdf()), QPdfDocument::Error::None);
  QCOMPARE(pdf.pageCount(), 2 + bravo.pageCount());
  QCOMPARE(FirstPageWith(pdf, QStringLiteral("Charlie Runner")), 0);
  QCOMPARE(FirstPageWith(pdf, QStringLiteral("Alpha Runner")), 1);
  QCOMPARE(FirstPageWith(pdf, QStringLiteral("Bravo Runner")), 2);
  QVERIFY(!pdf.getAllText(1).text().contains(QStringLiteral("Fitting 4")));
  QVERIFY(PdfText(pdf).contains(QStringLiteral("Fitting 60")));
  QCOMPARE(FirstPageWith(pdf, QStringLiteral("Dust Devil")), -1);

  // The design shown and its history are as they were.
  QCOMPARE(DesignDump(*session.logic), before);
  QCOMPARE(design.History().UndoLabel(), undo_before);
}

// Three handouts of eight modifications from the shipped books, written as a user writes
// them for a game night (velk --pdf a.vlk b.vlk c.vlk -o out.pdf): a page each, nothing
// left over for a page of its own, and the courier, which breaks the rules, flagged.
void SheetTest::handouts_of_eight_modifications_print_a_page_each_with_their_problems() {
  velk::test::TestFolder folder;
  folder.CopyShippedCatalogue();
  const std::filesystem::path handouts = std::filesystem::path(VELK_FIXTURES) / "handout";
  const QString pdf_file = QString::fromStdString((folder.Path() / "game night.pdf").string());
  QProcess velk;
  velk.setProcessChannelMode(QProcess::ForwardedChannels);
  QStringList arguments = {QStringLiteral("--pdf")};
  for (const char* design : {"courier.vlk", "ambulance.vlk", "hauler.vlk"}) {
    arguments << QString::fromStdString((handouts / design).string());
  }
  arguments << QStringLiteral("-o") << pdf_file << QStringLiteral("--folder")
            << QString::fromStdString(folder.Path().string());
  velk.start(QStringLiteral(VELK_PROGRAM), arguments);
  QVERIFY(velk.waitForFinished(4 * kWaitMs));
  QCOMPARE(velk.exitStatus(), QProcess::NormalExit);
  QCOMPARE(velk.exitCode(), 0);

  QPdfDocument pdf;
  QCOMPARE(pdf.load(pdf_file), QPdfDocument::Error::None);
  QCOMPARE(pdf.pageCount(), 3);
  const struct {
    const char* name;
    const char* last_modification;
  } handout_pages[] = {
      {"Kestrel Night Courier", "Run-Flat Tyres"},
      {"Harrow Field Ambulance", "Traction Control"},
      {"Wren Market Hauler", "Economy Tuning"},
  };
  for (int page = 0; page < 3; ++page) {
    const QString text = pdf.getAllText(page).text();
    QVERIFY2(text.contains(QLatin1String(handout_pages[page].name)), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String(handout_pages[page].last_modification)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Exported by The Velk")), qPrintable(text));
  }
  // The courier's weapon bay and baffles overfill its cargo factor: the value is marked
  // and the problems listed, as in the window; the others have none to list.
  const QString courier = pdf.getAllText(0).text();
  QVERIFY2(courier.contains(QStringLiteral("(over)")), qPrintable(courier));
  QVERIFY2(courier.contains(QStringLiteral("CF used 5 is over CF 2")), qPrintable(courier));
  QVERIFY2(courier.contains(QStringLiteral("Concealed Weapon Bay: its limit is not met: CFUsed <= CF (5 <= 2)")),
           qPrintable(courier));
  for (int page = 1; page < 3; ++page) {
    const QString text = pdf.getAllText(page).text();
    QVERIFY2(!text.contains(QStringLiteral("Problems")) && !text.contains(QStringLiteral("(over)")),
             qPrintable(text));
  }
}

void SheetTest::a_design_that_fails_stops_the_export_of_designs_and_nothing_is_written_data() {
  QTest::addColumn<QString>("failing");
  QTest::addColumn<QString>("output");
  QTest::addColumn<QString>("message");
  QTest::newRow("a file that is not there")
      << "missing.vlk"
      << "sheet.pdf"
      << "No PDF was written: FILE could not be read.\nFILE cannot be opened.";
  QTest::newRow("a file read only in part")
      << "odd.vlk"
      << "sheet.pdf"
      << "No PDF was written: FILE was read only in part (the modification 'Nowhere' was skipped).";
  QTest::newRow("the PDF over a design chosen")
      << "Alpha Runner.vlk"
      << "Alpha Runner.vlk"
      << "Error during export: FILE is the design file FILE itself; nothing was written.";
}

void SheetTest::a_design_that_fails_stops_the_export_of_designs_and_nothing_is_written() {
  QFETCH(QString, failing);
  QFETCH(QString, output);
  QFETCH(QString, message);
  SheetSession session(60);
  const std::vector<std::string> files = SaveThreeDesigns(session);
  session.folder.Write("odd.vlk",
                       "\"Velk v1.40\"\n\"Odd\"\n\"Velk\",\"Field Runner\"\n\"Velk\",\"Electric\"\n\"a\"\n\"b\"\n"
                       "0,0,0,0,0\n\"Velk\",1,\"Fitting 1\"\n\"Velk\",1,\"Nowhere\"\n");
  session.folder.WriteRaw("sheet.pdf", "an earlier sheet");
  const std::string kept = session.folder.Read(output.toStdString());
  velk::DesignSession& design = *session.design;
  const std::vector<std::string> before = DesignDump(*session.logic);
  const std::string file = (session.folder.Path() / failing.toStdString()).string();
  const std::string pdf = (session.folder.Path() / output.toStdString()).string();
  QVERIFY(!ExportDesigns(session, design, {files[2], file, files[1]}, pdf));
  QCOMPARE(session.scripted.messages,
           std::vector<std::string>{message.replace(QStringLiteral("FILE"), QString::fromStdString(file)).toStdString()});
  QCOMPARE(session.folder.Read(output.toStdString()), kept);
  QCOMPARE(DesignDump(*session.logic), before);
}

int main(int argc, char* argv[]) {
  // As the desktop program does before its application object.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  SheetTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "sheet_test.moc"
