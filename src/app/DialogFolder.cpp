/*
 * Picks the folder a file dialog opens in and keeps the last choice in the state;
 * dialogStartFolder checks that folder on disk at every call, since it may have been removed after
 * rememberDialogChoice stored it.
 */
#include "app/DialogFolder.h"

#include "app/AppState.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillet {

namespace {

QString withoutSeparator(const QString &folder)
{
    QString result = folder;
    // The size test keeps a lone "/" whole, as cutting it would leave nothing; "/home/a/" becomes
    // "/home/a".
    if (result.size() > 1 && (result.endsWith(u'/') || result.endsWith(u'\\')))
        result.chop(1);
    return result;
}

} // namespace

QString dialogStartFolder(const AppState &state)
{
    if (!state.lastDialogFolder.isEmpty() && QFileInfo(state.lastDialogFolder).isDir())
        return withoutSeparator(state.lastDialogFolder);
    if (!state.sharedFolder.isEmpty())
        return withoutSeparator(QDir::toNativeSeparators(userDocumentsFolder()));
    return withoutSeparator(state.programFolder);
}

void rememberDialogChoice(AppState &state, const QString &chosenFile)
{
    if (chosenFile.trimmed().isEmpty())
        return;
    state.lastDialogFolder = QDir::toNativeSeparators(QFileInfo(chosenFile).absolutePath());
}

QString userDocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

} // namespace quillet
