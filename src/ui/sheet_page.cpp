#include "ui/sheet_page.h"

#include <QLocale>
#include <QMarginsF>
#include <QPageSize>

#include "catalogue/file_bytes.h"
#include "files/html_export.h"
#include "ui/file_text.h"
#include "ui/sheet_renderer.h"
#include "workspace/scratch_design.h"

namespace velk::ui {
namespace {

constexpr qreal kMarginMillimetres = 12;

}  // namespace

SheetPage MakeSheetPage(const MainWindow& logic) {
  // The template runs on a scratch copy of the design, as a preview does: the design's
  // script variables stay as its last recalculation left them.
  ScratchDesign scratch(logic);
  SheetPage sheet;
  const std::optional<std::string> page = PageText(scratch.Window());
  sheet.messages = std::move(scratch.Told());
  if (page) sheet.html = FromFileText(*page);
  return sheet;
}

QPageLayout SheetPageLayout() {
  const bool inches = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
  return QPageLayout(
      QPageSize(inches ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
      QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
      QPageLayout::Millimeter);
}

void WritePdfFile(SheetRenderer& renderer, const QString& html, const QString& file,
                  std::chrono::milliseconds time_limit,
                  std::function<void(std::optional<std::string> failure)> done) {
  renderer.RenderPdf(
      html, SheetPageLayout(), time_limit,
      [file, done = std::move(done)](const QByteArray& pdf, const QString& failure) {
        if (!failure.isEmpty()) return done(failure.toStdString());
        ReplacementFile replacement(file.toStdString());
        if (replacement.IsOpen()) {
          replacement.Write(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
          if (replacement.Commit()) return done(std::nullopt);
        }
        done(replacement.Failure());
      });
}

}  // namespace velk::ui
