#include "print/Paper.h"

#include <QLocale>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>

#include <array>
#include <cmath>

namespace quillet {

namespace {

constexpr double kTwipsPerPoint = 20;
// Lengths within a twip of the paper still fit (a layout that fills its paper exactly).
constexpr double kFitSlack = 1;
// The largest page a PDF file can describe (200 inches); a layout larger than that is
// no paper at all and prints on the locale's paper, with the fit warning.
constexpr double kLargestPageTwips = 200 * 1440;

QPageLayout paperOf(const QPageSize &size, QPageLayout::Orientation orientation)
{
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// The extent of the labels from the paper's corner, as the print run's fit test counts it.
QSizeF sheetExtent(const SheetFormat &sheet)
{
    const double width = sheet.sheetLeftMargin + sheet.printedColumns() * sheet.horizontalPitch()
                         - sheet.columnGap;
    const double height = sheet.sheetTopMargin + sheet.printedRows() * sheet.verticalPitch()
                          - sheet.rowGap;
    return {width, height};
}

bool holds(const QPageLayout &paper, const QSizeF &extent)
{
    const QSizeF twips = paperSizeTwips(paper);
    return extent.width() <= twips.width() + kFitSlack && extent.height() <= twips.height() + kFitSlack;
}

} // namespace

QSizeF paperSizeTwips(const QPageLayout &paper)
{
    return paper.fullRect(QPageLayout::Point).size() * kTwipsPerPoint;
}

QPageLayout uprightPaper(const QPageSize &size)
{
    return paperOf(size, QPageLayout::Portrait);
}

QPageLayout localPaper()
{
    return uprightPaper(QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                                      ? QPageSize::Letter
                                      : QPageSize::A4));
}

QPageLayout paperForLayout(const SheetFormat &sheet, QSizeF stockPaper, const SheetFormat &stockLayout)
{
    // Catalogue stock often reaches a fraction of a millimetre past its paper's edge
    // (three 70 mm labels on 210 mm A4 written as 199 points each), so its paper is
    // taken as the catalogue names it rather than from the labels' extent.
    if (!stockPaper.isEmpty() && sheet.sameStoredLayout(stockLayout))
        return uprightPaper(QPageSize(stockPaper / 20.0, QPageSize::Point, QString(), QPageSize::FuzzyMatch));
    return paperForSheet(sheet);
}

QPageLayout paperForSheet(const SheetFormat &sheet)
{
    const QSizeF extent = sheetExtent(sheet);
    const bool metric = !sheet.inches();

    // Smallest first; the layout's unit decides between Letter and A4, which differ little.
    const std::array<QPageSize::PageSizeId, 4> sizes = {
        QPageSize::ExecutiveStandard, metric ? QPageSize::A4 : QPageSize::Letter,
        metric ? QPageSize::Letter : QPageSize::A4, QPageSize::Legal};
    for (const QPageLayout::Orientation orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        for (const QPageSize::PageSizeId id : sizes) {
            const QPageLayout paper = paperOf(QPageSize(id), orientation);
            if (holds(paper, extent))
                return paper;
        }
    }
    const double width = extent.width() + std::max(0.0, double(sheet.sheetLeftMargin));
    const double height = extent.height() + std::max(0.0, double(sheet.sheetTopMargin));
    if (!(width <= kLargestPageTwips && height <= kLargestPageTwips))
        return localPaper();
    const QSizeF millimetres(width / 1440 * 25.4, height / 1440 * 25.4);
    return uprightPaper(QPageSize(millimetres, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
}

std::optional<QPageLayout> paperFromText(const QString &text)
{
    const QString name = text.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    static const QRegularExpression size(
        QStringLiteral(R"(^(\d+(?:\.\d+)?)\s*[xX]\s*(\d+(?:\.\d+)?)\s*(mm|in)?$)"));
    const QRegularExpressionMatch match = size.match(name);
    if (match.hasMatch()) {
        const double width = match.captured(1).toDouble();
        const double height = match.captured(2).toDouble();
        const bool inches = match.captured(3) == u"in";
        // Nothing smaller than a centimetre or larger than two metres is paper.
        const double lowest = inches ? 0.4 : 10, highest = inches ? 80 : 2000;
        if (width < lowest || height < lowest || width > highest || height > highest)
            return std::nullopt;
        return uprightPaper(QPageSize(QSizeF(width, height),
                                      inches ? QPageSize::Inch : QPageSize::Millimeter, QString(),
                                      QPageSize::FuzzyMatch));
    }
    // Executive is the program's 7¼ x 10½ inch page; other names as the platform knows them.
    if (name.compare(u"Executive", Qt::CaseInsensitive) == 0)
        return uprightPaper(QPageSize(QPageSize::ExecutiveStandard));
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const QPageSize candidate(static_cast<QPageSize::PageSizeId>(id));
        if (id == QPageSize::Custom || !candidate.isValid())
            continue;
        if (candidate.key().compare(name, Qt::CaseInsensitive) == 0
            || candidate.name().compare(name, Qt::CaseInsensitive) == 0)
            return uprightPaper(candidate);
    }
    return std::nullopt;
}

bool samePaper(const QPageLayout &a, const QPageLayout &b)
{
    return a.fullRect(QPageLayout::Point).size() == b.fullRect(QPageLayout::Point).size();
}

QString paperDescription(const QPageLayout &paper)
{
    QString text = paper.pageSize().id() == QPageSize::Custom ? QStringLiteral("custom paper")
                                                              : paper.pageSize().key();
    // The size the page is printed at (Qt keeps pages in whole points: A4 is 595 x 842
    // points, 209.9 x 297.0 mm), not the size the paper's name stands for.
    const QSizeF mm = paper.fullRect(QPageLayout::Point).size() * (25.4 / 72);
    text += QStringLiteral(" (%1 x %2 mm)").arg(mm.width(), 0, 'f', 1).arg(mm.height(), 0, 'f', 1);
    if (paper.orientation() == QPageLayout::Landscape && paper.pageSize().id() != QPageSize::Custom)
        text += QStringLiteral(" turned");
    return text;
}

} // namespace quillet
