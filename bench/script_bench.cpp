// The cost of running modification scripts: a recalculation runs every chosen
// modification's effect script and a limit script, and the window reacts to each
// assignment, so a run must stay well below a few microseconds.
#include <benchmark/benchmark.h>

#include <string>

#include "script/script_context.h"
#include "script/script_runner.h"
#include "workspace/user_dialogs.h"
#include "workspace/window_model.h"

namespace velk {
namespace {

// The main window's value fields as a recalculation leaves them.
class ValueWindow {
 public:
  ValueWindow() {
    const std::pair<const char*, const char*> fields[] = {
        {"Body", "2"},   {"Armour", "0"},    {"Handling", "4"},  {"OffRoad", "8"}, {"CF", "6"},
        {"CFMax", "30"}, {"Load", "60"},     {"LoadMax", "300"}, {"Speed", "100"}, {"SpeedMax", "160"},
        {"Accel", "8"},  {"AccelMax", "14"}, {"Fuel", "60"},     {"Economy", "8"}, {"EconomyMax", "14"},
        {"TOL", "N"},    {"Sig", "2"},       {"Level", "2"},     {"Cost", "75"},   {"Markup", "1"},
    };
    for (const auto& [name, text] : fields) {
      Control control;
      control.name = name;
      control.kind = ControlKind::ReadOnlyField;
      control.text = text;
      window.Add(std::move(control));
    }
  }

  WindowModel window;
  ChassisPtr chassis = std::make_shared<ChassisClass>();
  EnginePtr engine = std::make_shared<EngineClass>();
  KeyedCollection<ModPtr> mods;
  CatalogueEdits edits;
  ScriptState state;
  ScriptedDialogs dialogs;
  ScriptContext context{window, chassis, engine, mods, edits, state, dialogs};
};

void BM_EffectScript(benchmark::State& bench) {
  ValueWindow world;
  Control& accel = world.window.Get("Accel");
  Control& cost = world.window.Get("Cost");
  for (auto _ : bench) {
    // A recalculation copies the catalogue values in before every effect; so do we,
    // directly, so that every run computes and writes the same numbers.
    accel.text = "8";
    cost.text = "75";
    benchmark::DoNotOptimize(RunScript(world.context, "Accel = Accel + Level;Cost = Cost + 2 * Level"));
  }
}
BENCHMARK(BM_EffectScript);

void BM_LimitScript(benchmark::State& bench) {
  ValueWindow world;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(LimitMet(RunScript(world.context, "Accel < AccelMax + 1")));
  }
}
BENCHMARK(BM_LimitScript);

}  // namespace
}  // namespace velk

BENCHMARK_MAIN();
