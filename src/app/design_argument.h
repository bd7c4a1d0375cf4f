// The design file named on the command line: `velk FILE.vlk` opens it after start-up.
#pragma once

#include <QString>
#include <QStringList>

namespace velk::app {

// The first argument after the program's name that is not an option; empty if none.
QString DesignArgument(const QStringList& arguments);

}  // namespace velk::app
