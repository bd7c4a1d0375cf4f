#include "ui/sheet_page.h"

#include <QLocale>
#include <QMarginsF>
#include <QPageSize>

#include "catalogue/file_bytes.h"
#include "files/html_export.h"
#include "ui/file_text.h"
#include "ui/holding_dialogs.h"
#include "ui/sheet_renderer.h"
#include "workspace/main_window.h"

namespace velk::ui {
namespace {

constexpr qreal kMarginMillimetres = 12;

}  // namespace

SheetPage MakeSheetPage(MainWindow& logic, HoldingDialogs& dialogs) {
  SheetPage sheet;
  const ScriptState variables = logic.script_state;
  dialogs.HoldMessages(&sheet.messages);
  const std::optional<std::string> page = PageText(logic);
  dialogs.HoldMessages(nullptr);
  logic.script_state = variables;
  if (page) sheet.html = FromFileText(*page);
  return sheet;
}

QPageLayout SheetPageLayout() {
  const bool inches = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
  return QPageLayout(QPageSize(inches ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                     QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
                     QPageLayout::Millimeter);
}

void WritePdfFile(SheetRenderer& renderer, const QString& html, const QString& file,
                  std::function<void(std::optional<std::string> failure)> done) {
  renderer.RenderPdf(html, SheetPageLayout(), [file, done = std::move(done)](const QByteArray& pdf) {
    if (pdf.isEmpty()) return done("the page could not be laid out");
    ReplacementFile replacement(file.toStdString());
    if (replacement.IsOpen()) {
      replacement.Write(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
      if (replacement.Commit()) return done(std::nullopt);
    }
    done(replacement.Failure());
  });
}

}  // namespace velk::ui
