#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Shared set-up of the fuzz targets.
namespace quillet::fuzz {

// The fuzzer's bytes as a byte array (copied; libFuzzer owns the buffer).
inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Qt's warnings about damaged input are expected by the thousand; printing them
// would cost more than the reading itself.
void silenceQtMessages();

// A QGuiApplication on the offscreen platform, created once (fonts, SVG, painting).
void ensureGuiApplication();

// Writes the bytes to this process's scratch file with the given suffix and returns
// its path. The file is rewritten for every input, so readers that need a path see
// exactly the fuzzer's bytes.
QString writeScratchFile(const QString &suffix, const uint8_t *data, size_t size);

// Loads the bytes as an image file with the given suffix and draws a loaded image
// once into a small picture, as the design surface would; aborts when the loader's
// answer and its error code disagree or a raster image passes the pixel bound.
void loadAndDrawImage(const QString &suffix, const uint8_t *data, size_t size);

} // namespace quillet::fuzz
