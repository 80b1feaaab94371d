#include "merge/MergePrint.h"

#include "print/PrinterDevice.h"

#include <QRegularExpression>

#include <algorithm>

namespace quillet {

namespace {

// From the paper's edge; the device's page twip (0, 0) is a quarter inch in already.
constexpr double kLeftMargin = 1440;
constexpr double kTopMargin = 720;

bool isBlank(const MergeRow &row)
{
    return std::all_of(row.begin(), row.end(), [](const QString &cell) { return cell.isEmpty(); });
}

// Lines on the page: the paper's height less the top margin, and as much again at the
// bottom so that the listing keeps its margin there too.
class Listing {
public:
    explicit Listing(PrinterDevice &device) : m_device(device)
    {
        m_device.scaleLeft = -(kLeftMargin - PrinterDevice::kOriginInset);
        m_device.scaleTop = -(kTopMargin - PrinterDevice::kOriginInset);
        m_device.currentX = 0;
        m_device.currentY = 0;
        m_bottom = m_device.pageHeight() - 2 * kTopMargin;
    }

    void line(const QString &text)
    {
        const double height = m_device.textHeight();
        // A line at the very top prints there even when it is taller than the page; without the
        // first test a blank page would come before it.
        if (m_device.currentY > 0 && m_device.currentY + height > m_bottom) {
            m_device.newPage();
            m_device.currentY = 0;
        }
        m_device.currentX = 0;
        m_device.print(text);
    }

private:
    PrinterDevice &m_device;
    double m_bottom = 0;
};

} // namespace

void printMergeRows(PrinterDevice &device, const std::vector<MergeRow> &rows, int copies)
{
    size_t used = rows.size();
    while (used > 0 && isBlank(rows[used - 1]))
        --used;
    // CR LF stands first so that the pair is one break: "a\r\nb" gives two lines, not three.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    Listing listing(device);
    for (int copy = 0; copy < std::max(1, copies); ++copy) {
        for (size_t at = 0; at < used; ++at) {
            for (const QString &cell : rows[at]) {
                if (cell.isEmpty())
                    continue;
                for (const QString &part : cell.split(lineBreak))
                    listing.line(part);
            }
            listing.line(QString());
        }
    }
    device.endDoc();
}

} // namespace quillet
