#pragma once

#include "app/AppState.h"
#include "app/Prompts.h"
#include "print/PrintOutput.h"

#include <QString>
#include <memory>

namespace quillet {

// Where a print goes: the chosen system printer; when there is none (or it has gone),
// the chosen PDF file, or else a PDF file the user names in a save dialog that starts
// in folder with startName. Nothing when that dialog is cancelled or the file cannot be
// written (which is then said). targetName gets the printer's or the file's name.
std::unique_ptr<PrintOutput> openPrintTarget(const PrinterChoice &choice, const QString &folder,
                                             const QString &startName, QString &targetName);

// The output of a print started from a window: the chosen system printer; when there is
// none (or it has gone), the chosen PDF file or one the user names (the dialog starts
// beside the design with startName). Nothing when the dialog is cancelled, or when the
// PDF would replace one of the run's inputs or cannot be written (both said).
// targetName gets the printer's or the file's name, printerName the printer's (empty for
// a PDF file).
std::unique_ptr<PrintOutput> openWindowOutput(const PrinterChoice &choice, const QPageLayout &paper,
                                              const AppState &state, const QString &startName,
                                              const QString &importName, QString &targetName,
                                              QString &printerName);

// The name the PDF dialog starts with: the design's, else "labels.pdf".
QString pdfStartName(const AppState &state);

// Ends the document of a print that went ahead and puts it in place; says so when the
// printer or PDF file refused to start or the pages did not all get out. True when all
// is well.
bool deliverOutput(PrintOutput &output, const QString &targetName);

// The message shown when the printer or the PDF file refused to start.
QString printRefusedMessage(const QString &targetName);

} // namespace quillet
