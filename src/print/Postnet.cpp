#include "print/Postnet.h"

#include <QList>

#include <algorithm>

namespace quillet {

namespace {

constexpr double kBarWidth = 24;
constexpr double kPitch = 66;
constexpr double kFullHeight = 180;
constexpr double kHalfHeight = 72;

// Bar weights 7, 4, 2, 1, 0: two full bars in every digit.
constexpr const char *kDigitPatterns[10] = {"11000", "00011", "00101", "00110", "01001",
                                            "01010", "01100", "10001", "10010", "10100"};

// Bars hang from a common baseline one full bar height below the object's top.
BarBox barAt(double left, bool full)
{
    const double height = full ? kFullHeight : kHalfHeight;
    return {left, kFullHeight - height, kBarWidth, height};
}

} // namespace

QString postnetProblem(const QString &text)
{
    // A text without a digit (an empty field, the "Postnet" of a new object) holds no
    // code at all, as empty data makes no bar code; a ZIP with a digit too few is wrong.
    const bool anyDigit = std::any_of(text.begin(), text.end(),
                                      [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!anyDigit || !postnetBars(text).empty())
        return {};
    return QStringLiteral("POSTNET needs 5, 9 or 11 digits.");
}

BarPattern postnetBars(const QString &text)
{
    QList<int> digits;
    int sum = 0;
    for (const QChar c : text) {
        // More digits than the longest code make no code; there is no need to count them all.
        if (digits.size() > 11)
            break;
        if (c >= u'0' && c <= u'9') {
            digits.append(c.unicode() - u'0');
            sum += digits.last();
        }
    }
    BarPattern bars;
    if (digits.size() != 5 && digits.size() != 9 && digits.size() != 11)
        return bars;
    digits.append((10 - sum % 10) % 10);

    double x = 0;
    bars.push_back(barAt(x, true));
    x += kPitch;
    for (const int digit : digits) {
        for (const char *p = kDigitPatterns[digit]; *p; ++p) {
            bars.push_back(barAt(x, *p == '1'));
            x += kPitch;
        }
    }
    bars.push_back(barAt(x, true));
    return bars;
}

} // namespace quillet
