/*
 * Makes a sheet's HTML from a design and turns such HTML into PNG images or one PDF. The HTML
 * comes from running the export template on a scratch editor, which holds either a copy of the
 * design shown or a design file opened into it. The two writers hand the HTML to a SheetRenderer
 * and carry on in its callback, so the renderer must live until that work ends. Output goes
 * through ReplacementFile objects, committed only once all the content has been written.
 */
#include "ui/sheet_page.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QMarginsF>
#include <QPageSize>
#include <memory>

#include "catalogue/file_bytes.h"
#include "files/design_file.h"
#include "files/html_export.h"
#include "ui/pdf_join.h"
#include "ui/file_text.h"
#include "ui/sheet_renderer.h"
#include "workspace/scratch_design.h"

namespace velk::ui {
namespace {

constexpr qreal kMarginMillimetres = 12;

}  // namespace

SheetPage MakeSheetPage(const DesignEditor& logic) {
  // The template runs on a scratch copy of the design, as a preview does: the design's
  // script variables stay as its last recalculation left them.
  ScratchDesign scratch(logic);
  SheetPage sheet;
  const std::optional<std::string> page = PageText(scratch.Window());
  // Taken after PageText has run, because a failing field's messages gather during that call. html
  // may be set alongside them, and Complete() is then still false.
  sheet.messages = std::move(scratch.Told());
  if (page) sheet.html = FromFileText(*page);
  return sheet;
}

QPageLayout SheetPageLayout() {
  // Only the US system picks Letter; a locale with UK imperial units gets A4.
  const bool inches = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
  return QPageLayout(
      QPageSize(inches ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
      QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
      QPageLayout::Millimeter);
}

// Ends in one of three ways: the file does not open, it opens with entries left out, or its
// template runs. On return either html or failure is set, not both; detail may stay empty.
DesignFileSheet MakeDesignFileSheet(const DesignEditor& logic, const std::filesystem::path& file,
                                    std::ostream* echo) {
  ScriptedDialogs told;  // an empty queue answers every question Cancel
  told.echo = echo;
  DesignEditor scratch(told, logic.catalogue.ProgramFolder);
  scratch.CopyDesignFrom(logic);
  DesignFileSheet sheet;
  const std::string name = file.string();
  const DesignFileResult loaded = OpenDesignFile(scratch, file);
  if (!loaded.done) {
    sheet.failure = name + " could not be read.";
    sheet.detail = loaded.reason;
  } else if (!loaded.left_out.empty()) {
    std::string left_out;
    for (const std::string& entry : loaded.left_out) left_out += (left_out.empty() ? "" : ", ") + entry;
    sheet.failure = name + " was read only in part (" + left_out + ").";
  } else {
    // The page is complete only when its template ran without a failing field.
    const std::size_t loading_told = told.messages.size();
    const std::optional<std::string> page = PageText(scratch);
    // Messages told while loading do not spoil the page, only new ones do. With 2 messages after
    // loading, a count still at 2 lets the page through, while 3 rejects it and the third becomes
    // the detail.
    if (page && told.messages.size() == loading_told) {
      sheet.html = FromFileText(*page);
    } else {
      sheet.failure = "the sheet of " + name + " could not be made.";
      if (told.messages.size() > loading_told) sheet.detail = told.messages.back();
    }
  }
  return sheet;
}

QStringList SheetImageFiles(const QString& file, qsizetype pages) {
  // The first image keeps the chosen name untouched; later pages get their number before the last
  // suffix. For my.sheet.png and 3 pages the list is my.sheet.png, my.sheet-2.png, my.sheet-3.png.
  // The index in this list is the page counted from 0, as the drawing below relies on.
  QStringList files{file};
  const QFileInfo chosen(file);
  const QString stem = chosen.dir().filePath(chosen.completeBaseName());
  const QString suffix = chosen.suffix().isEmpty() ? QString() : QLatin1Char('.') + chosen.suffix();
  for (qsizetype page = 2; page <= pages; ++page) files.append(stem + QLatin1Char('-') + QString::number(page) + suffix);
  return files;
}

void WriteSheetImages(SheetRenderer& renderer, const QString& html, const QString& file,
                      std::chrono::milliseconds time_limit,
                      std::function<bool(const QStringList& files)> refused,
                      std::function<void(std::optional<QStringList> files, std::string failure)> done) {
  renderer.RenderPdf(
      html, SheetPageLayout(), time_limit,
      [&renderer, file, refused = std::move(refused), done = std::move(done)](const QByteArray& pdf,
                                                                              const QString& failure) {
        if (!failure.isEmpty()) return done(std::nullopt, failure.toStdString());
        const int pages = renderer.PdfPageCount(pdf);
        if (pages == 0) return done(std::nullopt, "the pages could not be drawn");
        if (pages > kMostSheetImagePages) return done(std::nullopt, TooManyImagePages(pages));
        const QStringList files = SheetImageFiles(file, pages);
        // done is not called on this path, so a caller must not wait for it.
        if (refused(files)) return;
        // Each page is drawn, made a PNG and written beside its name before the next is
        // drawn, so that one page at a time is in memory; none takes its place before all
        // are written.
        std::vector<std::unique_ptr<ReplacementFile>> replacements;
        std::string write_failure;
        const bool drawn = renderer.DrawPdfPages(pdf, kSheetImageDpi, [&](int page, const QImage& image) {
          QByteArray png;
          QBuffer buffer(&png);
          buffer.open(QIODevice::WriteOnly);
          if (!image.save(&buffer, "PNG")) {
            write_failure = "the image could not be made";
            return false;
          }
          auto& replacement = replacements.emplace_back(std::make_unique<ReplacementFile>(files[page].toStdString()));
          replacement->Write(std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
          if (replacement->Finish()) return true;
          write_failure = replacement->Failure();
          return false;
        });
        // Checked before the drawing's own result, so that the particular reason a page was not
        // written is reported rather than the general one below.
        if (!write_failure.empty()) return done(std::nullopt, write_failure);
        // The count catches a drawing that reports success after handing over fewer pages than
        // PdfPageCount gave.
        if (!drawn || std::ssize(replacements) != pages) return done(std::nullopt, "the pages could not be drawn");
        for (auto& replacement : replacements) {
          if (!replacement->Commit()) return done(std::nullopt, replacement->Failure());
        }
        done(files, {});
      });
}

std::string TooManyImagePages(int pages) {
  return "the sheet has " + std::to_string(pages) + " pages, more than the " +
         std::to_string(kMostSheetImagePages) + " that are written as images; Export to PDF writes them all";
}

std::string SheetNotLaidOut(const std::filesystem::path& design) {
  return "No PDF was written: the sheet of " + design.string() + " could not be laid out.";
}

void WritePdfFile(SheetRenderer& renderer, const QStringList& pages, const QString& file,
                  std::chrono::milliseconds time_limit,
                  std::function<void(std::optional<std::string> failure, std::optional<qsizetype> page)> done) {
  // Each page waits for the one before it, so that a failure stops the rest.
  struct Batch {
    SheetRenderer& renderer;
    QStringList pages;
    QString file;
    std::chrono::milliseconds time_limit;
    std::function<void(std::optional<std::string>, std::optional<qsizetype>)> done;
    // The PDFs finished so far, in page order; their number is also the index of the page to lay
    // out next. With 3 pages and 1 PDF here, page 1 is next, and at 3 the joining starts.
    std::vector<QByteArray> pdfs;
  };
  auto batch = std::make_shared<Batch>(Batch{renderer, pages, file, time_limit, std::move(done), {}});
  // The function keeps only a weak pointer to itself, since a shared one would form a cycle that
  // is never freed. Each render callback holds a shared one, which keeps the function and the
  // batch alive while a job is pending.
  auto next = std::make_shared<std::function<void()>>();
  *next = [batch, weak_next = std::weak_ptr<std::function<void()>>(next)] {
    const auto page = static_cast<qsizetype>(batch->pdfs.size());
    if (page == batch->pages.size()) {
      std::vector<std::string_view> views;
      for (const QByteArray& pdf : batch->pdfs) views.emplace_back(pdf.constData(), static_cast<std::size_t>(pdf.size()));
      std::string failure;
      const std::optional<std::string> joined = JoinPdfs(views, failure);
      // No page number goes with a failed join or write, as no single page's layout stopped it.
      if (!joined) return batch->done(failure, std::nullopt);
      ReplacementFile replacement(batch->file.toStdString());
      if (replacement.IsOpen()) {
        replacement.Write(*joined);
        if (replacement.Commit()) return batch->done(std::nullopt, std::nullopt);
      }
      return batch->done(replacement.Failure(), std::nullopt);
    }
    // The job in hand keeps the batch going; nothing else holds it.
    batch->renderer.RenderPdf(batch->pages[page], SheetPageLayout(), batch->time_limit,
                              [batch, page, self = weak_next.lock()](const QByteArray& pdf, const QString& failure) {
                                // Returning without running the next step ends the batch; page
                                // tells the caller which entry of pages stopped it.
                                if (!failure.isEmpty()) return batch->done(failure.toStdString(), page);
                                batch->pdfs.push_back(pdf);
                                (*self)();
                              });
  };
  (*next)();
}

}  // namespace velk::ui
