#pragma once

#include <QString>

namespace quillet {

struct AppState;

// The folder the file dialogs start in: the folder of the file last chosen in one of
// them, else the user's documents folder for an installed program (whose program folder
// is a hidden data folder), else the program folder. Never ends in a separator.
QString dialogStartFolder(const AppState &state);

// Notes the folder of a file chosen in a file dialog for the dialogs that follow.
void rememberDialogChoice(AppState &state, const QString &chosenFile);

// The user's documents folder, or the home folder when there is none.
QString userDocumentsFolder();

} // namespace quillet
