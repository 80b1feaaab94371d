#pragma once

#include <QImage>
#include <QString>
#include <map>
#include <mutex>

namespace quillet {

// The decoded raster images of the program, shared by every graphics object that names
// the same file at the same decoded size, on the design surface and in the print run
// alike (the print's threads share them too). All of them together stay within one budget of decoded pixels: an image that
// no object holds any more is let go when a new one needs its room.
class DecodedImages {
public:
    // 64 million pixels: 256 MB of decoded images at four bytes a pixel.
    static constexpr qint64 kPixelBudget = 64'000'000;

    static DecodedImages &shared();

    // The image decoded under key, or a null image.
    QImage find(const QString &key) const;
    // Makes room for pixels more; false when the images still held leave too little.
    bool makeRoom(qint64 pixels);
    void insert(const QString &key, const QImage &image);

    qint64 pixelsHeld() const;
    void clear();

private:
    mutable std::mutex m_lock;
    std::map<QString, QImage> m_images;
    qint64 m_pixels = 0;
};

} // namespace quillet
