#pragma once

#include "print/PrintOutput.h"

#include <QString>
#include <memory>

namespace quillet {

// The name of the system's default printer, empty when none is installed.
QString defaultPrinterName();

// A system printer by name, printing on the given paper from its edge, one copy;
// nothing when no such printer is installed.
std::unique_ptr<PrintOutput> openSystemPrinter(const QString &printerName, const QPageLayout &paper);

} // namespace quillet
