#include "print/ui/SystemPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace quillet {

namespace {

class SystemPrinterOutput final : public PrintOutput {
public:
    SystemPrinterOutput(const QPrinterInfo &info, const QPageLayout &paper)
        : m_printer(info, QPrinter::HighResolution)
    {
        // Labels are placed from the paper edge, not from the printable area. The device
        // reads the paper back, so the fit test sees the paper the driver really took.
        m_printer.setFullPage(true);
        m_printer.setPageLayout(paper);
        m_printer.setCopyCount(1);
        m_printer.setDocName(QStringLiteral("Quillet labels"));
        m_device = std::make_unique<PrinterDevice>(&m_printer);
    }
    PrinterDevice &device() override { return *m_device; }

private:
    QPrinter m_printer;
    std::unique_ptr<PrinterDevice> m_device;
};

} // namespace

QString defaultPrinterName()
{
    return QPrinterInfo::defaultPrinter().printerName();
}

std::unique_ptr<PrintOutput> openSystemPrinter(const QString &printerName, const QPageLayout &paper)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        return nullptr;
    return std::make_unique<SystemPrinterOutput>(info, paper);
}

} // namespace quillet
