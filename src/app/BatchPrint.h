#pragma once

#include "print/PrintOutput.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// quillet --print DESIGN.frm --output OUT.pdf [--merge DATA.txt] [--sheets N|all]
//         [--crop-marks] [--printer NAME] [--paper NAME|WxH] [--stock "BRAND PART"]
//         [--force] [--start-position N] [--records A-B]
// runs the print run with no window.
namespace quillet {

// Opens a system printer by name with the given paper (the window library provides it);
// nothing when unknown.
using PrinterOpener =
    std::function<std::unique_ptr<PrintOutput>(const QString &name, const QPageLayout &paper)>;

enum class BatchOptionKind { Unknown, Flag, Value };

// Whether the argument is an option of the batch print, and whether a value follows it.
BatchOptionKind batchOptionKind(const QString &argument);

// Every option the batch print reads (the usage text names each).
QStringList batchOptionNames();

QString batchUsage();

// Runs a batch print from the arguments (without the program name); messages go to
// standard error. Returns the exit status: 0 printed, 1 refused, 2 bad command line.
int runBatchPrint(const QStringList &arguments, const QString &executablePath,
                  const PrinterOpener &openPrinter = {});

} // namespace quillet
