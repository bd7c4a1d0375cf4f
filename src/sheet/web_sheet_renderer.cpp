// The sheet renderer on Qt WebEngine, built as a module that the program loads on
// first use. Pages are written into a loaded blank document instead of being loaded as
// a new one: the live view then changes in place, with no blank moment and no jump of
// the scroll position, and a page of any size fits (a loaded text is capped at 2 MB).
//
// The page is a document, never a program: designs are shared, and what a design's texts
// or a template put into it must not run, fetch or go anywhere. The engine runs without
// the page's own scripts and plugins, fetches nothing the page names, follows no link,
// and keeps nothing between pages (each view has a private profile that lives in memory).
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryFile>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <algorithm>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "ui/sheet_renderer.h"

namespace velk::ui {
namespace {

// A script literal of any text.
QString ScriptString(const QString& text) {
  const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// Replaces the document with the page and keeps the scroll position; gives the page's
// text as it reads. It runs in the program's own script world, the only one the engine
// runs: the page's scripts do not.
QString WritePageScript(const QString& html) {
  return QStringLiteral(
             "(function(page){var x=window.scrollX,y=window.scrollY;"
             "document.open();document.write(page);document.close();window.scrollTo(x,y);"
             "return document.body?document.body.innerText:'';})(%1)")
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

// The PDF's bytes read back, through a file of their own, which the document reads from.
bool LoadPdf(const QByteArray& pdf, QTemporaryFile& file, QPdfDocument& document) {
  if (!file.open() || file.write(pdf) != pdf.size() || !file.flush()) return false;
  return document.load(file.fileName()) == QPdfDocument::Error::None && document.pageCount() > 0;
}

// A whole page, margins and all, at dpi dots per inch.
QImage PageImage(QPdfDocument& document, int page, int dpi) {
  QImage image = document.render(page, (document.pagePointSize(page) * dpi / 72.0).toSize());
  const int dots_per_metre = qRound(dpi / 0.0254);
  image.setDotsPerMeterX(dots_per_metre);
  image.setDotsPerMeterY(dots_per_metre);
  return image;
}

int PageCount(const QByteArray& pdf) {
  QTemporaryFile file;
  QPdfDocument document;
  return LoadPdf(pdf, file, document) ? document.pageCount() : 0;
}

bool DrawPages(const QByteArray& pdf, int dpi, const std::function<bool(int, const QImage&)>& each) {
  QTemporaryFile file;
  QPdfDocument document;
  if (!LoadPdf(pdf, file, document)) return false;
  for (int page = 0; page < document.pageCount(); ++page) {
    const QImage image = PageImage(document, page, dpi);
    if (image.isNull() || !each(page, image)) return false;
  }
  return true;
}

// Draws every page of the PDF over the whole paper of the printer, one page in memory
// at a time.
bool PrintPdf(const QByteArray& pdf, QPrinter& printer) {
  QTemporaryFile file;
  QPdfDocument document;
  if (!LoadPdf(pdf, file, document)) return false;
  printer.setFullPage(true);  // the PDF's pages hold their margins already
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const int dpi = std::min(printer.resolution(), kMostPrintDpi);
  for (int page = 0; page < document.pageCount(); ++page) {
    if (page > 0 && !printer.newPage()) return false;
    painter.drawImage(QRectF(QPointF(0, 0), printer.paperRect(QPrinter::DevicePixel).size()),
                      PageImage(document, page, dpi));
  }
  return painter.end();
}

constexpr const char* kBlankPage = "<!DOCTYPE html><html><body></body></html>";
const QString kNotLaidOut = QStringLiteral("the page could not be laid out");
const QString kNotInTime = QStringLiteral("the page was not laid out in time");

// The page arrives whole from the program (the blank document as a data: address, then
// written into it); every other address that it names, of any scheme, stays unfetched.
class RefuseRequests : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    if (info.requestUrl().scheme() != QLatin1String("data")) info.block(true);
  }
};

// A page that goes nowhere: the program's own loads only, no link, form, refresh or frame.
class StayingPage : public QWebEnginePage {
 public:
  explicit StayingPage(QWebEngineProfile* profile) : QWebEnginePage(profile) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool main_frame) override {
    return main_frame && type == NavigationTypeTyped && url.scheme() == QLatin1String("data");
  }
};

// A profile of its own for one view, in memory only, with everything that would let a
// page act or reach out switched off.
QWebEngineProfile* LockedProfile() {
  auto* profile = new QWebEngineProfile;  // without a name: off the record
  profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  profile->setUrlRequestInterceptor(new RefuseRequests(profile));
  QWebEngineSettings* settings = profile->settings();
  using S = QWebEngineSettings;
  for (S::WebAttribute off : {S::JavascriptEnabled,
                              S::JavascriptCanOpenWindows,
                              S::JavascriptCanAccessClipboard,
                              S::JavascriptCanPaste,
                              S::LocalStorageEnabled,
                              S::LocalContentCanAccessRemoteUrls,
                              S::LocalContentCanAccessFileUrls,
                              S::HyperlinkAuditingEnabled,
                              S::ErrorPageEnabled,
                              S::PluginsEnabled,
                              S::FullScreenSupportEnabled,
                              S::ScreenCaptureEnabled,
                              S::WebGLEnabled,
                              S::Accelerated2dCanvasEnabled,
                              S::AutoLoadIconsForPage,
                              S::TouchIconsEnabled,
                              S::AllowRunningInsecureContent,
                              S::AllowGeolocationOnInsecureOrigins,
                              S::AllowWindowActivationFromJavaScript,
                              S::DnsPrefetchEnabled,
                              S::PdfViewerEnabled,
                              S::NavigateOnDropEnabled}) {
    settings->setAttribute(off, false);
  }
  settings->setAttribute(S::WebRTCPublicInterfacesOnly, true);
  settings->setUnknownUrlSchemePolicy(S::DisallowUnknownUrlSchemes);
  return profile;
}

// One web view with its own page and profile, and the jobs waiting for it, one at a
// time: a job's page is written into the loaded blank document, then the job runs, and
// the next page waits until the job says it has finished with the view (a PDF being
// made must not see the next page arrive).
class PageWriter {
 public:
  // Runs once the job's page stands in the document; calls finished when done with it.
  using Run = std::function<void(std::function<void()> finished)>;
  // A job's ending other than its own: the renderer ended, or the time ran out.
  using Abandon = std::function<void(const QString& failure)>;

 private:
  struct Job {
    QString html;
    Run run;
    Abandon abandon;
    std::chrono::milliseconds time_limit;
  };

 public:
  PageWriter() : profile_(LockedProfile()), page_(new StayingPage(profile_)), view_(new QWebEngineView) {
    view_->setPage(page_);
    QObject::connect(page_, &QWebEnginePage::loadFinished, page_, [this](bool ok) {
      showing_ = ok;
      loaded_ = true;
      Next();
    });
    // A renderer that ended takes its jobs with it, the one in hand and those waiting to
    // be told how they ended: a job that waited for a renderer that keeps ending (killed
    // as soon as it starts, out of memory) would otherwise wait for good. The blank
    // document is loaded again for the pages to come; a live page waiting goes on.
    QObject::connect(page_, &QWebEnginePage::renderProcessTerminated, page_, [this] {
      showing_ = false;
      EndJob(kNotLaidOut);
      AbandonWaiting(kNotLaidOut);
      loaded_ = false;
      page_->setHtml(QString::fromLatin1(kBlankPage));
    });
    deadline_.setSingleShot(true);
    QObject::connect(&deadline_, &QTimer::timeout, &deadline_, [this] {
      if (on_time_out_) {
        on_time_out_();
      } else {
        EndJob(kNotInTime);
      }
    });
    page_->setHtml(QString::fromLatin1(kBlankPage));
  }
  PageWriter(const PageWriter&) = delete;
  PageWriter& operator=(const PageWriter&) = delete;

  // The page goes first, then its view (unless a panel took the view and deleted it
  // already), then the profile: the engine survives no other order.
  ~PageWriter() {
    deadline_.stop();
    if (retired_) return;
    if (!showing_) {
      Park();
      return;
    }
    delete page_;
    delete view_;
    delete profile_;
  }

  QWebEngineView* View() const { return view_; }

  // The engine's own accessibility shows screen readers an empty document: the view
  // then carries the page's text as its accessible description, kept with each page.
  void DescribeForScreenReaders() { describe_ = true; }

  // Called instead of ending a job that ran out of time, to replace the writer and
  // retire it.
  void OnTimeOut(std::function<void()> time_out) { on_time_out_ = std::move(time_out); }

  // abandon runs instead of the job's own ending when the renderer ends first or the
  // time limit (none when zero) passes.
  void Write(const QString& html, Run run = nullptr, Abandon abandon = nullptr,
             std::chrono::milliseconds time_limit = std::chrono::milliseconds::zero()) {
    waiting_.push_back({html, std::move(run), std::move(abandon), time_limit});
    Next();
  }

  // Gives up a page that ran out of time, whose renderer may be stuck: the engine does not
  // survive taking down a page in the middle of a job, so the page is discarded (the
  // engine may then end its renderer) and kept, with its view and profile, until the
  // process ends. The job in hand ends as one that ran out of time.
  void Retire() {
    retired_ = true;
    if (page_->lifecycleState() == QWebEnginePage::LifecycleState::Active) {
      page_->setLifecycleState(QWebEnginePage::LifecycleState::Frozen);
    }
    page_->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
    Park();
    EndJob(kNotInTime);
  }

  // The jobs that have not started move to a fresh writer.
  void HandOverWaiting(PageWriter& fresh) {
    for (Job& job : waiting_) fresh.waiting_.push_back(std::move(job));
    waiting_.clear();
    fresh.Next();
  }

 private:
  // The engine crashes when it takes down a view whose renderer ended (killed, out of
  // memory) and has not come back: such a view, its page and profile are kept, hidden and
  // unused, until the process ends.
  // The list is never destroyed, so that what it holds stays held through the program's
  // own ending too, when static objects are taken down before the last leak checks.
  void Park() {
    static auto* const parked = new std::vector<QObject*>;
    page_->disconnect();  // nothing of this writer is left to hear from it
    if (view_) {
      view_->hide();
      parked->push_back(view_);
    }
    parked->push_back(page_);
    parked->push_back(profile_);
  }

  void EndJob(const QString& failure) {
    deadline_.stop();
    if (busy_ && abandon_) abandon_(failure);
    busy_ = false;
    abandon_ = nullptr;
    ++generation_;
  }

  void AbandonWaiting(const QString& failure) {
    std::deque<Job> kept;
    std::vector<Abandon> told;
    for (Job& job : waiting_) {
      if (job.abandon) {
        told.push_back(std::move(job.abandon));
      } else {
        kept.push_back(std::move(job));
      }
    }
    waiting_ = std::move(kept);
    // Told after the queue is settled: an ending may write the next page at once.
    for (const Abandon& abandon : told) abandon(failure);
  }

  void Next() {
    if (!loaded_ || busy_ || waiting_.empty()) return;
    busy_ = true;
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    abandon_ = std::move(job.abandon);
    if (job.time_limit > std::chrono::milliseconds::zero()) deadline_.start(job.time_limit);
    // Endings of a job that was abandoned in the meantime are ignored.
    const int generation = generation_;
    auto finished = [this, alive = std::weak_ptr<int>(alive_), generation] {
      if (alive.expired() || generation != generation_) return;
      deadline_.stop();
      busy_ = false;
      abandon_ = nullptr;
      Next();
    };
    page_->runJavaScript(WritePageScript(job.html), QWebEngineScript::ApplicationWorld,
                         [this, alive = std::weak_ptr<int>(alive_), generation, run = std::move(job.run),
                          finished](const QVariant& text) {
                           if (alive.expired()) return;
                           if (describe_ && generation == generation_ && view_) {
                             view_->setAccessibleDescription(text.toString());
                           }
                           if (run) {
                             run(finished);
                           } else {
                             finished();
                           }
                         });
  }

  QWebEngineProfile* profile_;
  QWebEnginePage* page_;
  QPointer<QWebEngineView> view_;
  QTimer deadline_;
  std::function<void()> on_time_out_;
  std::deque<Job> waiting_;
  Abandon abandon_;
  int generation_ = 0;
  bool loaded_ = false;
  bool showing_ = false;  // the blank document stands in a live renderer
  bool busy_ = false;
  bool retired_ = false;
  bool describe_ = false;
  // Gone with the writer: the engine may still answer a parked page's jobs afterwards.
  std::shared_ptr<int> alive_ = std::make_shared<int>();
};

class WebSheetRenderer : public SheetRenderer {
 public:
  WebSheetRenderer() : live_(std::make_unique<PageWriter>()) {
    live_->View()->setObjectName(QStringLiteral("SheetView"));
    live_->View()->setAccessibleName(QStringLiteral("Sheet preview"));
    live_->DescribeForScreenReaders();
    NewPaper();
  }

  QWidget* View() override { return live_->View(); }

  void Show(const QString& html) override { live_->Write(html); }
  void SetZoom(double factor) override { live_->View()->setZoomFactor(factor); }

  void RenderPdf(const QString& html, const QPageLayout& layout, std::chrono::milliseconds time_limit,
                 std::function<void(const QByteArray&, const QString&)> done) override {
    done = Once(std::move(done));
    QPointer<QWebEngineView> view = paper_->View();
    paper_->Write(
        html,
        [view, layout, done](std::function<void()> finished) {
          if (!view) return done(QByteArray(), kNotLaidOut);
          view->printToPdf(
              [done, finished](const QByteArray& pdf) {
                done(pdf, pdf.isEmpty() ? kNotLaidOut : QString());
                finished();
              },
              layout);
        },
        [done](const QString& failure) { done(QByteArray(), failure); }, time_limit);
  }

  int PdfPageCount(const QByteArray& pdf) override { return PageCount(pdf); }
  bool DrawPdfPages(const QByteArray& pdf, int dpi,
                    const std::function<bool(int page, const QImage& image)>& page) override {
    return DrawPages(pdf, dpi, page);
  }

  // The print is the PDF on the printer's paper, page by page, so that what is printed
  // is what the PDF holds.
  bool Print(const QString& html, const QPageLayout& layout, QWidget* owner,
             std::chrono::milliseconds time_limit, std::function<void(const QString&)> done) override {
    // The printer must outlive the print, which ends after this call returns.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(layout);
    QPrintDialog dialog(printer.get(), owner);
    if (dialog.exec() != QDialog::Accepted) return false;
    RenderPdf(html, printer->pageLayout(), time_limit,
              [printer, done = std::move(done)](const QByteArray& pdf, const QString& failure) {
                if (!failure.isEmpty()) return done(failure);
                done(PrintPdf(pdf, *printer) ? QString() : QStringLiteral("the printer refused the page"));
              });
    return true;
  }

 private:
  // A paper page that ran out of time may be stuck in its renderer for good: a fresh
  // view with a fresh profile, and so a fresh renderer, takes over the jobs waiting.
  void NewPaper() {
    auto fresh = std::make_unique<PageWriter>();
    // Laid out apart from the live view, so that printing never waits for the preview
    // nor moves it.
    fresh->View()->setAttribute(Qt::WA_DontShowOnScreen);
    fresh->OnTimeOut([this] { ReplacePaper(); });
    paper_ = std::move(fresh);
  }
  // The stuck writer is kept: this runs inside its own timer.
  void ReplacePaper() {
    PageWriter& stuck = *retired_.emplace_back(std::move(paper_));
    NewPaper();
    stuck.HandOverWaiting(*paper_);
    stuck.Retire();
  }

  std::vector<std::unique_ptr<PageWriter>> retired_;
  std::unique_ptr<PageWriter> live_;
  std::unique_ptr<PageWriter> paper_;
};

}  // namespace
}  // namespace velk::ui

extern "C" Q_DECL_EXPORT velk::ui::SheetRenderer* velk_create_sheet_renderer() {
  return new velk::ui::WebSheetRenderer;
}
