#pragma once

#include <QByteArray>
#include <QString>

namespace quillet {

// What drawing an SVG costs grows with its elements and its text, not with its bytes:
// 146 KB of compressed SVG can hold two million rectangles, each of which the SVG
// library keeps and draws at every label. An SVG over either bound is refused before
// the library parses it, as a raster picture over its pixel bound is.
struct SvgWorkBounds {
    // Far more than a logo, a plan or a traced drawing for a label holds.
    static constexpr qint64 kMaxElements = 100'000;
    // Characters of text the picture draws (<text> and what it holds): every one is
    // laid out and drawn as an outline at every label.
    static constexpr qint64 kMaxTextCharacters = 4'096;

    // A picture of more elements than this is drawn once, as a picture of the pixels its
    // box shows at 300 dpi, and that picture goes to every label: drawn as vectors it
    // would cost every label all its elements again (and a PDF page all their bytes).
    static constexpr qint64 kDenseElements = 10'000;

    qint64 maxElements = kMaxElements;
    qint64 maxTextCharacters = kMaxTextCharacters;
};

// What an SVG's text holds, counted once with a streaming reader that stops at the
// first bound passed.
struct SvgWork {
    qint64 elements = 0;
    qint64 textCharacters = 0;
    // Why the picture is refused for the work it would take ("it holds more than
    // 100,000 drawing elements"); empty when it is within the bounds (or is no XML at
    // all: that is for the library to judge).
    QString refusal;
};
SvgWork countSvgWork(const QByteArray &svg, const SvgWorkBounds &bounds = {});

} // namespace quillet
