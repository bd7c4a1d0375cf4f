// The sheet renderer on Qt WebEngine, built as a module that the program loads on
// first use. Pages are written into a loaded blank document instead of being loaded as
// a new one: the live view then changes in place, with no blank moment and no jump of
// the scroll position, and a page of any size fits (a loaded text is capped at 2 MB).
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryFile>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <deque>
#include <memory>
#include <utility>

#include "ui/sheet_renderer.h"

namespace velk::ui {
namespace {

// A script literal of any text.
QString ScriptString(const QString& text) {
  const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// Replaces the document with the page and keeps the scroll position.
QString WritePageScript(const QString& html) {
  return QStringLiteral(
             "(function(page){var x=window.scrollX,y=window.scrollY;"
             "document.open();document.write(page);document.close();window.scrollTo(x,y);})(%1)")
      .arg(ScriptString(html));
}

// A callback that runs at most once, whichever of its callers comes first: a job that
// was abandoned may still hear from the engine afterwards.
template <typename... Args>
std::function<void(Args...)> Once(std::function<void(Args...)> callback) {
  auto pending = std::make_shared<std::function<void(Args...)>>(std::move(callback));
  return [pending](Args... args) {
    if (auto run = std::exchange(*pending, nullptr)) run(args...);
  };
}

// Fine enough for any printer's text, small enough to draw a page quickly.
constexpr int kMostPrintDpi = 300;

// Draws every page of the PDF over the whole paper of the printer.
bool PrintPdf(const QByteArray& pdf, QPrinter& printer) {
  QTemporaryFile file;
  if (!file.open() || file.write(pdf) != pdf.size() || !file.flush()) return false;
  QPdfDocument document;
  if (document.load(file.fileName()) != QPdfDocument::Error::None || document.pageCount() == 0) return false;
  printer.setFullPage(true);  // the PDF's pages hold their margins already
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const int dpi = std::min(printer.resolution(), kMostPrintDpi);
  for (int page = 0; page < document.pageCount(); ++page) {
    if (page > 0 && !printer.newPage()) return false;
    const QImage image = document.render(page, (document.pagePointSize(page) * dpi / 72.0).toSize());
    painter.drawImage(QRectF(QPointF(0, 0), printer.paperRect(QPrinter::DevicePixel).size()), image);
  }
  return painter.end();
}

constexpr const char* kBlankPage = "<!DOCTYPE html><html><body></body></html>";

// One web view and the jobs waiting for it, one at a time: a job's page is written into
// the loaded blank document, then the job runs, and the next page waits until the job
// says it has finished with the view (a PDF being made must not see the next page arrive).
class PageWriter {
 public:
  // Runs once the job's page stands in the document; calls finished when done with it.
  using Run = std::function<void(std::function<void()> finished)>;

  explicit PageWriter(QWebEngineView* view) : view_(view) {
    QObject::connect(view_, &QWebEngineView::loadFinished, view_, [this](bool) {
      loaded_ = true;
      Next();
    });
    // A renderer that ended takes its job with it: the job is told, the blank document
    // is loaded again, and the jobs after it go on.
    QObject::connect(view_->page(), &QWebEnginePage::renderProcessTerminated, view_, [this] {
      if (busy_ && abandon_) abandon_();
      busy_ = false;
      abandon_ = nullptr;
      ++generation_;
      loaded_ = false;
      view_->setHtml(QString::fromLatin1(kBlankPage));
    });
    view_->setHtml(QString::fromLatin1(kBlankPage));
  }

  QWebEngineView* View() const { return view_; }

  // abandon runs instead of the job's own ending when the renderer ends first.
  void Write(const QString& html, Run run = nullptr, std::function<void()> abandon = nullptr) {
    waiting_.push_back({html, std::move(run), std::move(abandon)});
    Next();
  }

 private:
  struct Job {
    QString html;
    Run run;
    std::function<void()> abandon;
  };

  void Next() {
    if (!loaded_ || busy_ || waiting_.empty() || !view_) return;
    busy_ = true;
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    abandon_ = std::move(job.abandon);
    // Endings of a job that was abandoned in the meantime are ignored.
    const int generation = generation_;
    auto finished = [this, generation] {
      if (generation != generation_) return;
      busy_ = false;
      abandon_ = nullptr;
      Next();
    };
    view_->page()->runJavaScript(WritePageScript(job.html), [run = std::move(job.run), finished](const QVariant&) {
      if (run) {
        run(finished);
      } else {
        finished();
      }
    });
  }

  QPointer<QWebEngineView> view_;
  std::deque<Job> waiting_;
  std::function<void()> abandon_;
  int generation_ = 0;
  bool loaded_ = false;
  bool busy_ = false;
};

class WebSheetRenderer : public SheetRenderer {
 public:
  WebSheetRenderer() : live_(new QWebEngineView), paper_(new QWebEngineView) {
    live_.View()->setObjectName(QStringLiteral("SheetView"));
    live_.View()->setAccessibleName(QStringLiteral("Sheet preview"));
    // The page for paper is laid out apart from the live view, so that printing never
    // waits for the preview nor moves it.
    paper_.View()->setAttribute(Qt::WA_DontShowOnScreen);
  }
  // The live view goes too when a panel shows it; a view that the panel took with it
  // is gone already.
  ~WebSheetRenderer() override {
    delete paper_.View();
    delete live_.View();
  }

  QWidget* View() override { return live_.View(); }

  void Show(const QString& html) override { live_.Write(html); }
  void SetZoom(double factor) override { live_.View()->setZoomFactor(factor); }

  void RenderPdf(const QString& html, const QPageLayout& layout,
                 std::function<void(const QByteArray&)> done) override {
    done = Once(std::move(done));
    QWebEngineView* view = paper_.View();
    paper_.Write(
        html,
        [view, layout, done](std::function<void()> finished) {
          view->printToPdf(
              [done, finished](const QByteArray& pdf) {
                done(pdf);
                finished();
              },
              layout);
        },
        [done] { done(QByteArray()); });
  }

  // The print is the PDF on the printer's paper, page by page, so that what is printed
  // is what the PDF holds.
  bool Print(const QString& html, const QPageLayout& layout, QWidget* owner,
             std::function<void(bool)> done) override {
    // The printer must outlive the print, which ends after this call returns.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(layout);
    QPrintDialog dialog(printer.get(), owner);
    if (dialog.exec() != QDialog::Accepted) return false;
    RenderPdf(html, printer->pageLayout(), [printer, done = std::move(done)](const QByteArray& pdf) {
      done(!pdf.isEmpty() && PrintPdf(pdf, *printer));
    });
    return true;
  }

 private:
  PageWriter live_;
  PageWriter paper_;
};

}  // namespace
}  // namespace velk::ui

extern "C" Q_DECL_EXPORT velk::ui::SheetRenderer* velk_create_sheet_renderer() {
  return new velk::ui::WebSheetRenderer;
}
