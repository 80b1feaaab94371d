#pragma once

#include "print/PrintOutput.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// quillet --print DESIGN.frm --output OUT.pdf [--merge DATA.txt] [--sheets N|all]
//         [--crop-marks] [--printer NAME] [--paper NAME|WxH] [--stock "BRAND PART"]
//         [--force]
// runs the print run with no window.
namespace quillet {

// Opens a system printer by name with the given paper (the window library provides it);
// nothing when unknown.
using PrinterOpener =
    std::function<std::unique_ptr<PrintOutput>(const QString &name, const QPageLayout &paper)>;

// True when the command line asks for batch printing or for the usage text.
bool isBatchCommandLine(int argc, char **argv);

QString batchUsage();

// Runs a batch print from the arguments (without the program name); messages go to
// standard error. Returns the exit status: 0 printed, 1 refused, 2 bad command line.
int runBatchPrint(const QStringList &arguments, const QString &executablePath,
                  const PrinterOpener &openPrinter = {});

} // namespace quillet
