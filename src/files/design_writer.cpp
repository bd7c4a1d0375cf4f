// Saving a design file: the window's design captured and written in the newest layout,
// after the checks of what the window may hold that a file cannot.
#include <cfloat>
#include <cmath>

#include "catalogue/file_bytes.h"
#include "files/design_file.h"
#include "files/design_text.h"
#include "workspace/design_apply.h"
#include "workspace/design_editor.h"
#include "workspace/field_numbers.h"

namespace velk {
namespace {

// Why the window's design cannot be written, as it completes "The design was not
// saved: "; nothing when it can.
std::optional<std::string> Unsavable(const DesignEditor& window) {
  if (window.Controls().ChassisList.selected < 0) return "no chassis is selected";
  if (window.Controls().EngineList.selected < 0) return "no engine is selected";
  const std::string& chassis_name = window.Controls().ChassisList.SelectedText();
  const std::string& engine_name = window.Controls().EngineList.SelectedText();
  const ChassisPtr* chassis = window.catalogue.ChassisCatalogue.Find(chassis_name);
  if (!chassis) return "the chassis '" + chassis_name + "' is not in the catalogue";
  if (!(*chassis)->EngineC.Find(engine_name)) {
    return "the chassis '" + chassis_name + "' has no engine '" + engine_name + "'";
  }
  return std::nullopt;
}

// A checked multiplier whose factor field holds no single-precision number, told with
// the field's own text.
std::optional<std::string> BadFactor(const DesignEditor& window) {
  for (const MultiplierFields& fields : window.Controls().multipliers) {
    if (!fields.factor || fields.check_box.check_state != 1) continue;
    const Control& factor = *fields.factor;
    const std::optional<double> number = FieldNumberIfAny(factor);
    if (!number || std::fabs(*number) > FLT_MAX) {
      return factor.name + " holds '" + factor.text + "', which is not a multiplier";
    }
  }
  return std::nullopt;
}

std::string Failure(const std::string& reason) { return "The design was not saved: " + reason + "."; }

}  // namespace

DesignFileResult SavedDesignText(DesignEditor& window, std::string& text) {
  if (const auto reason = Unsavable(window)) return DesignFileResult::Stopped(Failure(*reason));
  DesignText written = WriteDesignText(Capture(window));
  if (!written.failure.empty()) {
    // The texts are checked before the factors, as the file holds them.
    if (written.bad_factor) return DesignFileResult::Stopped(Failure(*BadFactor(window)));
    return DesignFileResult::Stopped(Failure(written.failure));
  }
  text = std::move(written.text);
  return DesignFileResult::Done();
}

DesignFileResult SaveDesign(DesignEditor& window, const std::filesystem::path& file) {
  std::string text;
  if (DesignFileResult made = SavedDesignText(window, text); !made.done) return made;
  // The new content goes beside the file first and takes its place only when whole, so
  // that a write that fails leaves the earlier design as it was.
  ReplacementFile replacement(file);
  replacement.Write(text);
  if (!replacement.Commit()) return DesignFileResult::Stopped(Failure(replacement.Failure()));
  return DesignFileResult::Done();
}

}  // namespace velk
