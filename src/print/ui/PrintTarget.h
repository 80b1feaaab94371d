#pragma once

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

// The message shown when the printer or the PDF file refused to start.
QString printRefusedMessage(const QString &targetName);

} // namespace quillet
