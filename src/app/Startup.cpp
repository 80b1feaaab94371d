/*
 * Works out where the program's own files lie and fills the application state with its start-up
 * values. initialiseAppState takes the program, help and shared folders from a single
 * programFilesFor result, so the three always describe the same kind of run, then sets the locale
 * defaults and clears the design. applyInitialSheetLayout reads those folders back from the state,
 * so it has to come after initialiseAppState.
 */
#include "app/Startup.h"

#include "app/CommandLine.h"

#include "formats/FormatTemplateFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef QUILLET_INSTALLED_DATA_FROM_BIN
#define QUILLET_INSTALLED_DATA_FROM_BIN "../share/quillet"
#endif

namespace quillet {

QString programFolderFor(const QString &executablePath)
{
    QString folder = QDir::toNativeSeparators(QFileInfo(executablePath).absolutePath());
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}

QString helpFileFor(const QString &executablePath)
{
    // completeBaseName drops just the last suffix, so "tool.v2.exe" looks for "tool.v2.hlp".
    return programFolderFor(executablePath) + QFileInfo(executablePath).completeBaseName()
           + QStringLiteral(".hlp");
}

QString installedDataFolderFromBin()
{
    return QStringLiteral(QUILLET_INSTALLED_DATA_FROM_BIN);
}

static QString withSeparator(const QString &folder)
{
    // For a program in /usr/bin, cleanPath folds "/usr/bin/../share/quillet" into
    // "/usr/share/quillet". It also drops a trailing separator, which is put back below; a root
    // folder keeps its own and gets no second one.
    QString native = QDir::toNativeSeparators(QDir::cleanPath(folder));
    if (!native.endsWith(QDir::separator()))
        native += QDir::separator();
    return native;
}

ProgramFiles programFilesFor(const QString &executablePath, const QString &userFolder)
{
    ProgramFiles files{programFolderFor(executablePath), helpFileFor(executablePath), QString()};
    if (QFileInfo::exists(files.helpFile))
        return files; // a build folder, or a program copied together with its help
    const QString helpName = QFileInfo(files.helpFile).fileName();
    const QString shared = withSeparator(files.programFolder + installedDataFolderFromBin());
    // With no help file in either place the result keeps the executable's folder and an empty
    // sharedFolder, which callers read as "not installed".
    if (!QFileInfo(shared + helpName).isFile())
        return files;
    files.programFolder = withSeparator(userFolder);
    files.helpFile = shared + helpName;
    files.sharedFolder = shared;
    return files;
}

QString userProgramFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/quillet");
}

bool localeUsesInches(QLocale::MeasurementSystem system)
{
    return system == QLocale::ImperialUSSystem;
}

void applyLocaleDefaults(AppState &state, bool inches)
{
    // In twips, 1440 to the inch: 1440 / 4 = 360, and half a centimetre is about 283.5.
    state.gridSize = inches ? 360 : 284;   // a quarter inch or half a centimetre
    state.sheetFormat.setUnit(inches);
}

void applyInitialSheetLayout(AppState &state, double pictureWidth, double pictureHeight)
{
    const QString name = QStringLiteral("DEFAULT.fmt");
    if (readStartupFormat(state.programFolder + name, state.sheetFormat))
        return;
    // An empty sharedFolder would leave the bare file name, and that would be looked up in the
    // current directory.
    if (!state.sharedFolder.isEmpty() && readStartupFormat(state.sharedFolder + name, state.sheetFormat))
        return;
    SheetFormat &sheet = state.sheetFormat;
    sheet.sheetLeftMargin = 720;
    sheet.sheetTopMargin = 720;
    sheet.labelWidth = float(pictureWidth - 120);
    sheet.labelHeight = float(pictureHeight - 120);
    sheet.rowCount = 1;
    sheet.columnCount = 1;
}

void initialiseAppState(AppState &state, const QString &executablePath,
                        QLocale::MeasurementSystem measurement)
{
    state.productVersionText = programNameAndVersion();
    state.buildDateText = QStringLiteral(" (12-Apr-97)");
    const ProgramFiles files = programFilesFor(executablePath, userProgramFolder());
    state.programFolder = files.programFolder;
    state.helpFile = files.helpFile;
    state.sharedFolder = files.sharedFolder;
    // The dialogs open in the program folder, so an installed program's must exist.
    if (!files.sharedFolder.isEmpty())
        QDir().mkpath(files.programFolder);
    applyLocaleDefaults(state, localeUsesInches(measurement));
    state.design.clear();
}

} // namespace quillet
