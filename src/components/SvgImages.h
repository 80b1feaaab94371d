#pragma once

#include <QByteArray>
#include <QString>

namespace quillet {

// The images an SVG carries in <image> elements go through the same bounds as any image
// the program reads: regular files of bounded size, raster formats only (an SVG inside an
// SVG would be inflated and parsed without bound by the library), and a bounded number of
// decoded pixels for all of them together. A file reference resolves only in the SVG's
// own folder (or below it); the file is embedded, so the library never opens a path.
// Anything else (another folder, a URL, a pipe, too many pixels) is dropped from the
// drawing.
struct SvgImageBounds {
    QString svgFolder;          // empty: the SVG came from no file, so no file references
    qint64 maxFileBytes = 0;
    qint64 maxPixels = 0;       // all the SVG's images together
};

// The SVG text with every <image> checked: kept (file references embedded as data) or
// dropped. Text without <image> elements comes back unchanged; nothing on XML errors
// (the library would refuse such text too).
QByteArray boundSvgImages(const QByteArray &svg, const SvgImageBounds &bounds, bool *ok);

} // namespace quillet
