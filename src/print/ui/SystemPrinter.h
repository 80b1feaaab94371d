#pragma once

#include "print/PrintOutput.h"

#include <QString>
#include <memory>

namespace quillet {

// The name of the system's default printer, empty when none is installed.
QString defaultPrinterName();

// A system printer by name, printing from the paper edge, one copy; nothing when no
// such printer is installed.
std::unique_ptr<PrintOutput> openSystemPrinter(const QString &printerName);

} // namespace quillet
