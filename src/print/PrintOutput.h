#pragma once

#include "print/PrinterDevice.h"

#include <QPageLayout>
#include <QString>
#include <memory>

namespace quillet {

// A print target with the paint device behind it: a PDF file or a system printer.
class PrintOutput {
public:
    virtual ~PrintOutput() = default;
    virtual PrinterDevice &device() = 0;
    // Why the output cannot take (or has stopped taking) the pages, in the platform's
    // words; empty while all is well. A run stops at the next sheet once it is set.
    virtual QString writeError() const { return {}; }
    // Ends the document and puts it where it belongs; the reason when it did not get
    // there whole (the old file, if any, is then untouched). Empty on success.
    virtual QString finish()
    {
        device().endDoc();
        return {};
    }
};

// A PDF file, written beside its name and put in its place by finish() only when every
// page was written; an output that is never finished leaves the old file as it was.
// Its pages have the given paper (paperForSheet for the design's own); an XMP packet,
// when given, is the document's metadata.
std::unique_ptr<PrintOutput> openPdfOutput(const QString &fileName, const QPageLayout &paper,
                                           const QByteArray &xmpMetadata = {});

// The one message for a print whose pages did not all get out.
QString nothingPrintedMessage(const QString &target, const QString &reason);

} // namespace quillet
