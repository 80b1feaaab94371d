#include "print/PrintOutput.h"

#include <QLocale>
#include <QPdfWriter>

namespace quillet {

namespace {

class PdfOutput final : public PrintOutput {
public:
    PdfOutput(const QString &fileName, const QPageSize &paper) : m_writer(fileName)
    {
        m_writer.setResolution(1200);
        m_writer.setPageSize(paper);
        m_writer.setCreator(QStringLiteral("Quillet"));
        m_device = std::make_unique<PrinterDevice>(&m_writer);
    }
    PrinterDevice &device() override { return *m_device; }

private:
    QPdfWriter m_writer;
    std::unique_ptr<PrinterDevice> m_device;
};

} // namespace

QPageSize localPaperSize()
{
    return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                         ? QPageSize::Letter
                         : QPageSize::A4);
}

std::unique_ptr<PrintOutput> openPdfOutput(const QString &fileName, const QPageSize &paper)
{
    return std::make_unique<PdfOutput>(fileName, paper);
}

} // namespace quillet
