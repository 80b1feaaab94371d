#pragma once

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

// Reading what a printed PDF holds, through the poppler tools (poppler-utils).
namespace quillet::test {

// Runs a tool and returns what it wrote to standard output.
inline QString runTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF's text, page after page.
inline QString pdfText(const QString &pdf)
{
    return runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
}

// The row (horizontal) or column (vertical) of the darkest line crossing a short scan
// around an expected place of a rasterised page: pixels at along, across from - reach
// to + reach; -1 when nothing there is dark.
inline int darkestAcross(const QImage &gray, bool vertical, int along, int expected, int reach)
{
    int best = -1, darkest = 256;
    for (int at = expected - reach; at <= expected + reach; ++at) {
        const int x = vertical ? at : along;
        const int y = vertical ? along : at;
        if (x < 0 || y < 0 || x >= gray.width() || y >= gray.height())
            continue;
        const int value = qGray(gray.pixel(x, y));
        if (value < darkest) {
            darkest = value;
            best = at;
        }
    }
    return darkest < 128 ? best : -1;
}

struct PdfWord {
    int page = 0;
    QString text;
    QRectF box;   // points from the page's top left corner
};

// Every word of a PDF with its box, in page order, from pdftotext -bbox; nothing when
// the tool is missing.
inline QList<PdfWord> pdfWords(const QString &pdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return {};
    const QString html = runTool(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression pattern(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    int page = 0;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(html)) {
        if (match.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        words.append({page, match.captured(5),
                      QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                             QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()))});
    }
    return words;
}

} // namespace quillet::test
