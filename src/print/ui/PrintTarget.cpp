/*
 * Finds the output a print draws to and ends it afterwards. Both open functions try the named
 * system printer first and go on to a PDF file when no printer is named or it does not open. A
 * null result means there is nothing to print to; except after a cancelled dialog, the user has
 * been told why. Otherwise the caller owns the output, draws its pages and hands it to
 * deliverOutput, which finishes the document and reports a failure.
 */
#include "print/ui/PrintTarget.h"

#include "app/DialogFolder.h"

#include "print/OutputGuard.h"
#include "print/Paper.h"
#include "print/ui/SystemPrinter.h"

#include <QDir>
#include <QFileInfo>

namespace quillet {

std::unique_ptr<PrintOutput> openPrintTarget(const PrinterChoice &choice, const QString &folder,
                                             const QString &startName, QString &targetName)
{
    if (!choice.printerName.isEmpty()) {
        // A null printer is no error here: control falls through to the PDF branch without a
        // message.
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
    // openPdfOutput reports failure through writeError() and not through a null pointer, so it is
    // read before any page is drawn. targetName is already set by now, so callers must test the
    // returned pointer, not the name.
    if (!pdf->writeError().isEmpty()) {
        showMessage(nothingPrintedMessage(pdfName, pdf->writeError()));
        return nullptr;
    }
    return pdf;
}

std::unique_ptr<PrintOutput> openWindowOutput(const PrinterChoice &choice, const QPageLayout &paper,
                                              const AppState &state, const QString &startName,
                                              const QString &importName, QString &targetName,
                                              QString &printerName)
{
    // Cleared first so that a string the caller reuses is empty on the PDF and failure paths; only
    // the printer branch fills it.
    printerName.clear();
    if (!choice.printerName.isEmpty()) {
        if (std::unique_ptr<PrintOutput> printer = openSystemPrinter(choice.printerName, paper)) {
            targetName = printerName = choice.printerName;
            return printer;
        }
    }
    // No printer (or it has gone): print to a PDF file the user names.
    QString pdfName = choice.pdfFileName;
    if (pdfName.isEmpty()) {
        FileDialogRequest request;
        request.filter = QStringLiteral("PDF File (*.pdf)|*.pdf");
        // Beside the design.
        const bool named = !state.designFileName.trimmed().isEmpty();
        request.initialFolder = named ? QDir::toNativeSeparators(QFileInfo(state.designFileName).absolutePath() + u'/')
                                      : dialogStartFolder(state);
        request.startName = startName;
        const std::optional<QString> chosen = prompts().saveFile(request);
        if (!chosen || chosen->isEmpty())
            return nullptr;
        pdfName = *chosen;
    }
    // Applies to a preset PDF name as well as to one just chosen, and must come before
    // openPdfOutput so that a clash ends the print with no output opened.
    const QString clash = outputOverwritesInput(pdfName, state.design, state.designFileName, importName);
    if (!clash.isEmpty()) {
        showMessage(clash);
        return nullptr;
    }
    std::unique_ptr<PrintOutput> output = openPdfOutput(pdfName, paper);
    targetName = pdfName;
    if (!output->writeError().isEmpty()) {
        showMessage(nothingPrintedMessage(pdfName, output->writeError()));
        return nullptr;
    }
    return output;
}

QString pdfStartName(const AppState &state)
{
    // completeBaseName() cuts only the last suffix, so cards.v2.x gives cards.v2.pdf. A name of
    // nothing but spaces counts as no name.
    return state.designFileName.trimmed().isEmpty()
               ? QStringLiteral("labels.pdf")
               : QFileInfo(state.designFileName).completeBaseName() + QStringLiteral(".pdf");
}

bool deliverOutput(PrintOutput &output, const QString &targetName)
{
    // finish() is called even when the start was refused. One message at most is shown, and the
    // refusal takes precedence over the text from finish().
    const bool refusedStart = output.device().beginFailed();
    const QString unwritten = output.finish();
    if (refusedStart)
        showMessage(printRefusedMessage(targetName));
    else if (!unwritten.isEmpty())
        showMessage(nothingPrintedMessage(targetName, unwritten));
    return !refusedStart && unwritten.isEmpty();
}

QString printRefusedMessage(const QString &targetName)
{
    return QStringLiteral("Nothing was printed: %1 could not be opened for printing.").arg(targetName);
}

} // namespace quillet
