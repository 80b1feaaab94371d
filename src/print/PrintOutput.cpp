/*
 * Writes a print run's pages to a PDF through a file object that is either committed or discarded
 * at the end. The caller draws on device(), then calls finish(), which closes the document and
 * decides between the two. A write failure reaches the drawing side through a callback on the
 * device.
 */
#include "print/PrintOutput.h"

#include "model/AtomicFile.h"

#include <QDir>
#include <QPdfWriter>

namespace quillet {

namespace {

class PdfOutput final : public PrintOutput {
public:
    PdfOutput(const QString &fileName, const QPageLayout &paper, const QByteArray &xmpMetadata)
        : m_file(fileName), m_opened(m_file.open(QIODevice::WriteOnly)), m_writer(&m_file)
    {
        m_writer.setResolution(1200);
        m_writer.setPageLayout(paper);
        m_writer.setCreator(QStringLiteral("Quillet"));
        if (!xmpMetadata.isEmpty())
            m_writer.setDocumentXmpMetadata(xmpMetadata);
        m_device = std::make_unique<PrinterDevice>(&m_writer);
        // The callback captures this, which holds because the device is owned here and destroyed
        // before m_file.
        m_device->writeFailed = [this] { return m_file.failed(); };
    }
    ~PdfOutput() override
    {
        // The painter lets go of the writer before the file goes; nothing is committed.
        m_device.reset();
    }

    PrinterDevice &device() override { return *m_device; }
    QString writeError() const override { return m_file.errorText(); }

    QString finish() override
    {
        // Read before endDoc(), so that closing the document cannot change the answer.
        const bool drawn = m_device->started() && !m_device->aborted();
        m_device->endDoc();
        // Failures are tested before drawn, so a file that would not open is reported even when no
        // page was begun.
        if (!m_opened || m_file.failed() || m_device->beginFailed()) {
            m_file.discard();
            return m_file.failed() ? m_file.errorText() : QStringLiteral("the PDF writer did not start");
        }
        if (!drawn) {
            m_file.discard();   // a refused run leaves the old file as it was
            return {};
        }
        return m_file.commit() ? QString() : m_file.errorText();
    }

private:
    // Declaration order matters: the file is opened before the writer is built on it, and outlives
    // it on destruction.
    AtomicFile m_file;
    bool m_opened;
    QPdfWriter m_writer;
    std::unique_ptr<PrinterDevice> m_device;
};

} // namespace

std::unique_ptr<PrintOutput> openPdfOutput(const QString &fileName, const QPageLayout &paper,
                                           const QByteArray &xmpMetadata)
{
    return std::make_unique<PdfOutput>(fileName, paper, xmpMetadata);
}

QString nothingPrintedMessage(const QString &target, const QString &reason)
{
    // Both values go in with one arg() call, so a "%2" inside a file name stays literal.
    return QStringLiteral("Nothing was printed: %1 could not be written (%2).")
        .arg(QDir::toNativeSeparators(target), reason);
}

} // namespace quillet
