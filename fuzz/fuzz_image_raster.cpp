// Raster images as a graphics object loads them by name: the file name has no known
// suffix, so the format is decided from the content as for any file the user names.
// A loaded image is drawn once into a small picture, as the design surface would.
#include "FuzzSupport.h"

#include "components/ImageComponent.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <cstdlib>

using namespace quillet;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceQtMessages();
    fuzz::ensureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeScratchFile(QStringLiteral(".img"), data, size);
    ImageComponent image;
    const bool loaded = image.load(path);
    if (loaded != (image.errCode() == ImageComponent::NoError))
        std::abort();
    if (!loaded)
        return 0;
    const QSize pixels = image.pixelSize();
    if (!image.isVector() && qint64(pixels.width()) * pixels.height() > ImageComponent::kMaxPixels)
        std::abort();
    (void)image.resolution();
    QImage canvas(32, 32, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    image.draw(painter, QRectF(0, 0, 32, 32));
    return 0;
}
