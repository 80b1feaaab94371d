#pragma once

#include "app/AppState.h"

#include <QLocale>
#include <QString>

// The start-up values of the program, computed again at every start.
namespace quillet {

// The folder of the executable, always ending in one separator.
QString programFolderFor(const QString &executablePath);

// The help file: the executable's name with ".hlp", in the program folder.
QString helpFileFor(const QString &executablePath);

// Only U.S. units give inches; every other answer, also none, means metric.
bool localeUsesInches(QLocale::MeasurementSystem system);

// Grid size and unit flags from the locale (360 and inches, or 288 and millimetres).
void applyLocaleDefaults(AppState &state, bool inches);

// The initial sheet layout: DEFAULT.fmt from the program folder when it opens,
// otherwise half-inch margins and one card filling the picture less 120 twips.
void applyInitialSheetLayout(AppState &state, double pictureWidth, double pictureHeight);

// Frame and editor start-up on the state (everything that needs no window).
void initialiseAppState(AppState &state, const QString &executablePath,
                        QLocale::MeasurementSystem measurement);

} // namespace quillet
