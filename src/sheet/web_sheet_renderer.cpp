// The sheet renderer on Qt WebEngine, built as a module that the program loads on
// first use. Pages are written into a loaded blank document instead of being loaded as
// a new one: the live view then changes in place, with no blank moment and no jump of
// the scroll position, and a page of any size fits (a loaded text is capped at 2 MB).
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <deque>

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

// One web view and the pages waiting to be written into it, in order: each is written
// once the blank document has loaded and the page before it is in place.
class PageWriter {
 public:
  explicit PageWriter(QWebEngineView* view) : view_(view) {
    QObject::connect(view_, &QWebEngineView::loadFinished, view_, [this](bool) {
      loaded_ = true;
      WriteNext();
    });
    view_->setHtml(QStringLiteral("<!DOCTYPE html><html><body></body></html>"));
  }

  QWebEngineView* View() const { return view_; }

  // written runs when the page stands in the document.
  void Write(const QString& html, std::function<void()> written) {
    waiting_.push_back({html, std::move(written)});
    if (loaded_ && !writing_) WriteNext();
  }

 private:
  struct Waiting {
    QString html;
    std::function<void()> written;
  };

  void WriteNext() {
    if (waiting_.empty() || !view_) return;
    writing_ = true;
    Waiting next = std::move(waiting_.front());
    waiting_.pop_front();
    view_->page()->runJavaScript(WritePageScript(next.html), [this, written = std::move(next.written)](const QVariant&) {
      writing_ = false;
      if (written) written();
      WriteNext();
    });
  }

  QPointer<QWebEngineView> view_;
  std::deque<Waiting> waiting_;
  bool loaded_ = false;
  bool writing_ = false;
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

  void Show(const QString& html) override { live_.Write(html, nullptr); }

  void RenderPdf(const QString& html, const QPageLayout& layout,
                 std::function<void(const QByteArray&)> done) override {
    paper_.Write(html, [this, layout, done = std::move(done)] { paper_.View()->printToPdf(done, layout); });
  }

  bool Print(const QString& html, const QPageLayout& layout, QWidget* owner,
             std::function<void(bool)> done) override {
    // The printer must outlive the print, which ends after this call returns.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(layout);
    QPrintDialog dialog(printer.get(), owner);
    if (dialog.exec() != QDialog::Accepted) return false;
    QWebEngineView* view = paper_.View();
    paper_.Write(html, [view, printer, done = std::move(done)] {
      auto connection = std::make_shared<QMetaObject::Connection>();
      *connection =
          QObject::connect(view, &QWebEngineView::printFinished, view, [connection, printer, done](bool success) {
            QObject::disconnect(*connection);
            done(success);
          });
      view->print(printer.get());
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
