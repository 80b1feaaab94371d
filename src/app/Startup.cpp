#include "app/Startup.h"

#include "formats/FormatTemplateFile.h"

#include <QDir>
#include <QFileInfo>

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
    return programFolderFor(executablePath) + QFileInfo(executablePath).completeBaseName()
           + QStringLiteral(".hlp");
}

bool localeUsesInches(QLocale::MeasurementSystem system)
{
    return system == QLocale::ImperialUSSystem;
}

void applyLocaleDefaults(AppState &state, bool inches)
{
    state.gridSize = inches ? 360 : 288;
    state.sheetFormat.setUnit(inches);
}

void applyInitialSheetLayout(AppState &state, double pictureWidth, double pictureHeight)
{
    if (readStartupFormat(state.programFolder + QStringLiteral("DEFAULT.fmt"), state.sheetFormat))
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
    state.productVersionText = QStringLiteral("Velmora 4.1");
    state.buildDateText = QStringLiteral(" (12-Apr-97)");
    state.programFolder = programFolderFor(executablePath);
    state.helpFile = helpFileFor(executablePath);
    applyLocaleDefaults(state, localeUsesInches(measurement));
    state.design.clear();
}

} // namespace quillet
