#include "print/ui/PrintTarget.h"

#include "print/Paper.h"
#include "print/ui/SystemPrinter.h"

namespace quillet {

std::unique_ptr<PrintOutput> openPrintTarget(const PrinterChoice &choice, const QString &folder,
                                             const QString &startName, QString &targetName)
{
    if (!choice.printerName.isEmpty()) {
        if (std::unique_ptr<PrintOutput> printer = openSystemPrinter(choice.printerName, choice.paper.value_or(localPaper()))) {
            targetName = choice.printerName;
            return printer;
        }
    }
    QString pdfName = choice.pdfFileName;
    if (pdfName.isEmpty()) {
        FileDialogRequest request;
        request.filter = QStringLiteral("PDF File (*.pdf)|*.pdf");
        request.initialFolder = folder;
        request.startName = startName;
        const std::optional<QString> chosen = prompts().saveFile(request);
        if (!chosen || chosen->isEmpty())
            return nullptr;
        pdfName = *chosen;
    }
    targetName = pdfName;
    std::unique_ptr<PrintOutput> pdf = openPdfOutput(pdfName, choice.paper.value_or(localPaper()));
    if (!pdf->writeError().isEmpty()) {
        showMessage(nothingPrintedMessage(pdfName, pdf->writeError()));
        return nullptr;
    }
    return pdf;
}

QString printRefusedMessage(const QString &targetName)
{
    return QStringLiteral("Nothing was printed: %1 could not be opened for printing.").arg(targetName);
}

} // namespace quillet
