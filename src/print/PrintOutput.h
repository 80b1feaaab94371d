#pragma once

#include "print/PrinterDevice.h"

#include <QPageSize>
#include <QString>
#include <memory>

namespace quillet {

// A print target with the paint device behind it: a PDF file or a system printer.
class PrintOutput {
public:
    virtual ~PrintOutput() = default;
    virtual PrinterDevice &device() = 0;
};

// Letter where the locale measures in inches, A4 elsewhere.
QPageSize localPaperSize();

// A PDF file; nothing is written until the first page is drawn.
std::unique_ptr<PrintOutput> openPdfOutput(const QString &fileName,
                                           const QPageSize &paper = localPaperSize());

} // namespace quillet
