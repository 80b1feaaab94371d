#pragma once

#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <memory>

class QSvgRenderer;

namespace quillet {

// The image component of a graphics object: loads a raster or vector image file by
// name and draws it stretched into a rectangle, on the surface or on a page.
class ImageComponent {
public:
    enum Error {
        NoError = 0,
        FileMissing = 53,     // no such file
        FileUnreadable = 75,  // exists but cannot be opened
        BadImage = 481,       // damaged or not an image format we read
        TooLarge = 7,         // larger than the program is willing to decode
    };

    // Largest image decoded: pixels and bytes of a file.
    static constexpr qint64 kMaxPixels = 50'000'000;
    static constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;
    // Pictures up to this size go into a PDF losslessly when their file is lossless.
    static constexpr qint64 kMaxLosslessPixels = 4LL * 1024 * 1024;
    // An image inside an SVG is embedded in its text, so it is held to less.
    static constexpr qint64 kMaxNestedImageBytes = 16LL * 1024 * 1024;

    ImageComponent();
    ~ImageComponent();
    ImageComponent(const ImageComponent &);
    ImageComponent &operator=(const ImageComponent &);

    // Raster images are decoded at no more pixels than their box can show at this
    // resolution (the image is drawn stretched into it); the natural size stays known.
    static constexpr double kDecodeDpi = 300;

    // Loads the file; on failure errCode() is non-zero, nothing is drawn and
    // fileName() still names the file. With the object's box (twips) a larger raster
    // image is decoded scaled down to what the box shows at kDecodeDpi. Decoded images
    // are shared (DecodedImages) and held to one pixel budget.
    bool load(const QString &fileName, QSizeF boxTwips = {});
    // True when what was decoded is enough for a box of this size.
    bool covers(QSizeF boxTwips) const;
    int errCode() const { return m_errCode; }
    // Why a picture was refused for the work it would take ("it holds more than 100,000
    // drawing elements"); empty for every other outcome.
    QString refusal() const { return m_refusal; }
    QString fileName() const { return m_fileName; }
    bool isNull() const;

    QSize pixelSize() const;         // ImageWidth, ImageHeight
    double resolution() const;       // dots per inch, 0 when the file gives none
    bool isVector() const;           // ImageFlags == 1
    void rotate90();                 // raster only: a quarter turn clockwise
    // The file's own coding loses nothing (PNG, BMP, GIF, TIFF ...; not JPEG) and the
    // picture is not huge: a PDF keeps it lossless too.
    bool isLossless() const { return m_lossless; }
    // Raster only: turned this many quarter turns clockwise from the file's picture.
    void turnTo(int quarterTurns);
    int quarterTurns() const { return m_quarterTurns; }
    void draw(QPainter &painter, const QRectF &target) const; // stretched (device units)

private:
    void reset();
    void drawDense(QPainter &painter, const QRectF &target) const;

    // A dense SVG's one drawing, shared by the copies of the component and drawn again
    // only for a box of another size.
    struct DrawnOnce {
        QImage image;
    };

    QString m_fileName;
    int m_errCode = NoError;
    QString m_refusal;
    QImage m_raster;
    QSize m_naturalSize;      // the raster file's own pixel size
    QString m_cacheKey;       // of the decoded image in DecodedImages, before any turn
    int m_quarterTurns = 0;
    std::shared_ptr<QSvgRenderer> m_vector;
    std::shared_ptr<DrawnOnce> m_drawnOnce;
    QSize m_vectorSize;
    double m_resolution = 0;
    bool m_lossless = true;
};

// The pixels a raster image of natural size is decoded at for a box (twips): its own
// size, or less where the box shows less at ImageComponent::kDecodeDpi.
QSize decodedSizeFor(QSize natural, QSizeF boxTwips);

// The file an image name stands for. A relative name is looked for beside the design
// file first (where the design's images usually travel with it), then as written.
QString resolveImageFile(const QString &picture, const QString &designFileName);

// The resolution a raster file states in its header (BMP, PNG, JPEG/JFIF, TIFF), in
// dots per inch; 0 when it states none or the format carries none (GIF).
double statedResolution(const QString &fileName);

// libpng allocates an ancillary chunk's whole stated length before reading it: false
// when a PNG's chunk runs past the end of the data (checked before anything is decoded).
bool pngChunksFit(QIODevice &file);

} // namespace quillet
