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

// Where an installed program keeps its shared files, relative to the folder of its
// executable ("../share/quillet" for the usual bin/ and share/ of one prefix).
QString installedDataFolderFromBin();

// Where the program finds its own files. Run from a build folder (the help file beside
// the executable) everything is in the executable's folder. Installed (the help file in
// the shared folder below the prefix, none beside the executable), the program folder is
// the user's own folder, which a user can write to, and the shared folder is searched after it.
struct ProgramFiles {
    QString programFolder; // DEFAULT.fmt and the dialogs' first folder; ends in a separator
    QString helpFile;
    QString sharedFolder;  // installed only: <prefix>/share/quillet/, ending in a separator
};
ProgramFiles programFilesFor(const QString &executablePath, const QString &userFolder);

// The user's own folder of an installed program: $XDG_DATA_HOME/quillet/
// (~/.local/share/quillet/ when the variable is not set).
QString userProgramFolder();

// Only U.S. units give inches; every other answer, also none, means metric.
bool localeUsesInches(QLocale::MeasurementSystem system);

// Grid size and unit flags from the locale (360 and inches, or 284 and millimetres).
void applyLocaleDefaults(AppState &state, bool inches);

// The initial sheet layout: DEFAULT.fmt from the program folder when it opens (an
// installed program then tries the shared folder), otherwise half-inch margins and one
// card filling the picture less 120 twips.
void applyInitialSheetLayout(AppState &state, double pictureWidth, double pictureHeight);

// Frame and editor start-up on the state (everything that needs no window).
void initialiseAppState(AppState &state, const QString &executablePath,
                        QLocale::MeasurementSystem measurement);

} // namespace quillet
