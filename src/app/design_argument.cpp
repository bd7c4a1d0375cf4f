/*
 * Skips whatever begins with a dash: `velk -x a.vlk b.vlk` gives a.vlk.
 */
#include "app/design_argument.h"

namespace velk::app {

QString DesignArgument(const QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (!arguments[i].startsWith(QLatin1Char('-'))) return arguments[i];
  }
  return {};
}

}  // namespace velk::app
