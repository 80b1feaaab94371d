#include "components/ImageComponent.h"

#include "components/DecodedImages.h"
#include "components/SvgImages.h"
#include "components/SvgWork.h"
#include "model/RegularFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSvgRenderer>
#include <QThread>
#include <QtEndian>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>

#include <zlib.h>

namespace quillet {

namespace {

constexpr double kInchesPerMeter = 0.0254;

// Bytes at an offset of a file; fewer (or none) when the file ends earlier.
QByteArray bytesAt(QIODevice &file, qint64 offset, qint64 count)
{
    if (offset < 0 || !file.seek(offset))
        return {};
    return file.read(count);
}

quint32 u32(const QByteArray &b, int at, bool little)
{
    if (at < 0 || at + 4 > b.size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return little ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
}

quint16 u16(const QByteArray &b, int at, bool little)
{
    if (at < 0 || at + 2 > b.size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return little ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p);
}

double bmpResolution(const QByteArray &head)
{
    if (u32(head, 14, true) < 40)
        return 0; // the old core header has no resolution
    const qint32 perMeter = qint32(u32(head, 38, true));
    return perMeter > 0 ? perMeter * kInchesPerMeter : 0;
}

double pngResolution(const QByteArray &head)
{
    int at = 8;
    while (at + 8 <= head.size()) {
        const quint32 length = u32(head, at, false);
        const QByteArray type = head.mid(at + 4, 4);
        if (type == "pHYs") {
            const quint32 perUnit = u32(head, at + 8, false);
            if (at + 16 < head.size() && head.at(at + 16) == 1 && perUnit > 0)
                return perUnit * kInchesPerMeter;
            return 0;
        }
        if (type == "IDAT" || type == "IEND" || length > quint32(head.size()))
            return 0;
        at += 12 + int(length);
    }
    return 0;
}

double jpegResolution(const QByteArray &head)
{
    int at = 2;
    while (at + 4 <= head.size() && uchar(head.at(at)) == 0xFF) {
        const uchar marker = uchar(head.at(at + 1));
        const int length = u16(head, at + 2, false);
        if (marker == 0xDA || length < 2)
            return 0; // image data starts: no JFIF header before it
        if (marker == 0xE0 && head.mid(at + 4, 5) == QByteArray("JFIF\0", 5)) {
            const uchar units = at + 11 < head.size() ? uchar(head.at(at + 11)) : 0;
            const int density = u16(head, at + 12, false);
            if (density <= 0)
                return 0;
            if (units == 1)
                return density;
            if (units == 2)
                return density * 2.54;
            return 0;
        }
        at += 2 + length;
    }
    return 0;
}

double tiffResolution(QFile &file, const QByteArray &head)
{
    const bool little = head.startsWith("II");
    const quint32 ifd = u32(head, 4, little);
    const QByteArray countBytes = bytesAt(file, ifd, 2);
    const int count = u16(countBytes, 0, little);
    const QByteArray entries = bytesAt(file, qint64(ifd) + 2, qint64(count) * 12);
    double xResolution = 0;
    int unit = 2; // inches unless the file says otherwise
    for (int i = 0; i + 1 <= count && (i + 1) * 12 <= entries.size(); ++i) {
        const int e = i * 12;
        const quint16 tag = u16(entries, e, little);
        if (tag == 282) {
            const QByteArray rational = bytesAt(file, u32(entries, e + 8, little), 8);
            const quint32 numerator = u32(rational, 0, little);
            const quint32 denominator = u32(rational, 4, little);
            if (denominator != 0)
                xResolution = double(numerator) / denominator;
        } else if (tag == 296) {
            unit = u16(entries, e + 8, little);
        }
    }
    if (xResolution <= 0 || unit == 1)
        return 0;
    return unit == 3 ? xResolution * 2.54 : xResolution;
}

} // namespace

// A four-byte chunk length could ask libpng for 2 GB from a file of a few bytes.
bool pngChunksFit(QIODevice &file)
{
    const qint64 size = file.size();
    qint64 at = 8;
    while (at + 8 <= size) {
        const QByteArray header = bytesAt(file, at, 8);
        if (header.size() < 8)
            return false;
        const qint64 length = u32(header, 0, false);
        if (length > 0x7FFFFFFF || at + 12 + length > size)
            return false;
        if (header.mid(4, 4) == "IEND")
            return true;
        at += 12 + length;
    }
    return true; // what follows the last whole chunk is for the decoder to judge
}

namespace {

// A compressed SVG (.svgz) is inflated here with a bound, because the SVG library
// would inflate any amount: a 1.5 MB file of packed spaces grew to 4.6 GB. 64 MB of
// SVG text is far beyond any label's image and already costs several times that once
// parsed. What a cut-short stream gives is kept, as the library would keep it.
constexpr qint64 kMaxInflatedSvgBytes = 64LL * 1024 * 1024;

enum class Inflated { Done, Damaged, TooLarge };

bool isGzip(const QByteArray &bytes)
{
    return bytes.startsWith("\x1f\x8b");
}

Inflated inflateGzip(const QByteArray &packed, qint64 limit, QByteArray &out)
{
    out.clear();
    z_stream stream{};
    if (inflateInit2(&stream, MAX_WBITS + 16) != Z_OK)
        return Inflated::Damaged;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.constData()));
    stream.avail_in = uInt(packed.size()); // a file is at most kMaxFileBytes
    Inflated result = Inflated::Done;
    char chunk[64 * 1024];
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof chunk;
        const int rc = inflate(&stream, Z_NO_FLUSH);
        const qint64 produced = qint64(sizeof chunk) - stream.avail_out;
        if (out.size() + produced > limit) {
            result = Inflated::TooLarge;
            break;
        }
        out.append(chunk, produced);
        if (rc == Z_STREAM_END) {
            // Several gzip members one after another read as one text.
            if (stream.avail_in == 0 || inflateReset(&stream) != Z_OK)
                break;
        } else if (rc == Z_BUF_ERROR) {
            break; // the input ended before the stream did
        } else if (rc != Z_OK) {
            result = Inflated::Damaged;
            break;
        }
    }
    inflateEnd(&stream);
    if (result != Inflated::Done)
        out.clear();
    return result;
}

// The parsed SVG pictures objects hold, by file: ten objects showing one picture parse
// and keep it once. A picture no object holds any more is let go.
// A picture refused for its work is remembered too, so that ten objects naming it read
// it once. The print jobs of a parallel print load pictures on their own threads: the map
// is locked, and each thread draws with its own parse (the SVG library's drawing keeps
// state in the parsed picture).
struct KnownSvg {
    std::weak_ptr<QSvgRenderer> renderer;
    bool dense = false;
    QString refusal;
};

struct KnownSvgs {
    std::mutex lock;
    std::map<QString, KnownSvg> byKey;
};

KnownSvgs &knownSvgs()
{
    static KnownSvgs known;
    return known;
}

constexpr size_t kRememberedRefusals = 64;

QString threadKey(const QString &key)
{
    return key + QStringLiteral("|%1").arg(quintptr(QThread::currentThreadId()));
}

std::optional<KnownSvg> knownSvg(const QString &key)
{
    KnownSvgs &known = knownSvgs();
    const std::lock_guard guard(known.lock);
    for (const QString &name : {key, threadKey(key)}) {
        if (const auto found = known.byKey.find(name); found != known.byKey.end())
            return found->second;
    }
    return std::nullopt;
}

void rememberSvg(const QString &key, KnownSvg svg)
{
    KnownSvgs &known = knownSvgs();
    const std::lock_guard guard(known.lock);
    std::erase_if(known.byKey, [](const auto &entry) {
        return entry.second.refusal.isEmpty() && entry.second.renderer.expired();
    });
    if (known.byKey.size() >= kRememberedRefusals)
        std::erase_if(known.byKey, [](const auto &entry) { return !entry.second.refusal.isEmpty(); });
    known.byKey[svg.refusal.isEmpty() ? threadKey(key) : key] = std::move(svg);
}

// Scales an image down in its own format first (a picked pixel for every target pixel
// twice over: no full-size copy in another format, no helper threads), then smoothly
// the last factor of two.
QImage shrunkTo(const QImage &image, QSize size)
{
    QImage result = image;
    const QSize twice(std::min(image.width(), size.width() * 2), std::min(image.height(), size.height() * 2));
    if (twice != image.size())
        result = image.scaled(twice, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return result.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void limitImageAllocation()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Megabytes Qt may allocate for one decoded image: kMaxPixels pixels of 4 bytes.
        QImageReader::setAllocationLimit(int(ImageComponent::kMaxPixels * 4 / (1024 * 1024)) + 1);
    });
}

} // namespace

QString resolveImageFile(const QString &picture, const QString &designFileName)
{
    if (picture.isEmpty() || QFileInfo(picture).isAbsolute() || designFileName.isEmpty())
        return picture;
    const QString beside = QFileInfo(designFileName).absoluteDir().filePath(picture);
    return QFileInfo::exists(beside) ? beside : picture;
}

double statedResolution(const QString &fileName)
{
    QFile file;
    if (!openRegularFile(file, fileName))
        return 0;
    const QByteArray head = file.read(256 * 1024);
    if (head.startsWith("BM"))
        return bmpResolution(head);
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return pngResolution(head);
    if (head.startsWith("\xFF\xD8"))
        return jpegResolution(head);
    if (head.startsWith(QByteArray("II*\0", 4)) || head.startsWith(QByteArray("MM\0*", 4)))
        return tiffResolution(file, head);
    return 0;
}

ImageComponent::ImageComponent() = default;
ImageComponent::~ImageComponent() = default;
ImageComponent::ImageComponent(const ImageComponent &) = default;
ImageComponent &ImageComponent::operator=(const ImageComponent &) = default;

void ImageComponent::reset()
{
    m_errCode = NoError;
    m_refusal.clear();
    m_raster = QImage();
    m_naturalSize = QSize();
    m_cacheKey.clear();
    m_quarterTurns = 0;
    m_vector.reset();
    m_drawnOnce.reset();
    m_vectorSize = QSize();
    m_resolution = 0;
    m_lossless = true;
}

bool ImageComponent::isNull() const
{
    return m_raster.isNull() && !m_vector;
}

bool ImageComponent::load(const QString &fileName, QSizeF boxTwips)
{
    reset();
    m_fileName = fileName;
    limitImageAllocation();
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists() || !info.isFile()) {
        m_errCode = FileMissing;
        return false;
    }
    // The kind is checked again on the opened file: a pipe put in its place would block.
    QFile file;
    if (!openRegularFile(file, fileName)) {
        m_errCode = FileUnreadable;
        return false;
    }
    if (file.size() > kMaxFileBytes) {
        m_errCode = TooLarge;
        return false;
    }
    const QByteArray head = file.peek(512);
    // Compressed content goes here too: the raster reader would hand it to the same
    // SVG library, which inflates without bound.
    const bool looksLikeSvg = info.suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0
                              || info.suffix().compare(QLatin1String("svgz"), Qt::CaseInsensitive) == 0
                              || head.contains("<svg") || isGzip(head);
    if (looksLikeSvg) {
        // One parsed picture per file and its state on disk, for every object that shows it.
        const QString key = QStringLiteral("%1|%2|%3")
                                .arg(info.canonicalFilePath())
                                .arg(info.size())
                                .arg(info.lastModified().toMSecsSinceEpoch());
        std::shared_ptr<QSvgRenderer> renderer;
        bool dense = false;
        if (const std::optional<KnownSvg> known = knownSvg(key)) {
            if (!known->refusal.isEmpty()) {
                m_refusal = known->refusal;
                m_errCode = TooLarge;
                return false;
            }
            renderer = known->renderer.lock();
            dense = known->dense;
        }
        // Read what the file holds: read(n) reserves n bytes up front, whatever the size.
        QByteArray content = renderer ? QByteArray() : file.read(file.size());
        if (!renderer && isGzip(content)) {
            QByteArray inflated;
            const Inflated how = inflateGzip(content, kMaxInflatedSvgBytes, inflated);
            // Compressed twice is no SVG file; the library would inflate the inner one unbounded.
            if (how == Inflated::Damaged || isGzip(inflated)) {
                m_errCode = BadImage;
                return false;
            }
            if (how == Inflated::TooLarge) {
                m_refusal = QStringLiteral("it inflates to more than %1 MB of SVG text")
                                .arg(kMaxInflatedSvgBytes / (1024 * 1024));
                m_errCode = TooLarge;
                return false;
            }
            content = std::move(inflated);
        }
        if (!renderer) {
            const SvgWork work = countSvgWork(content);
            if (!work.refusal.isEmpty()) {
                rememberSvg(key, {{}, false, work.refusal});
                m_refusal = work.refusal;
                m_errCode = TooLarge;
                return false;
            }
            dense = work.elements > SvgWorkBounds::kDenseElements;
            // The SVG's own images: bounded, and only from beside the SVG.
            bool wellFormed = false;
            content = boundSvgImages(content, {info.absolutePath(), kMaxNestedImageBytes, kMaxPixels},
                                     &wellFormed);
            renderer = std::make_shared<QSvgRenderer>();
            if (!wellFormed || !renderer->load(content) || !renderer->isValid()) {
                m_errCode = BadImage;
                return false;
            }
            renderer->setAspectRatioMode(Qt::IgnoreAspectRatio);
            rememberSvg(key, {renderer, dense, {}});
        }
        m_vector = renderer;
        if (dense)
            m_drawnOnce = std::make_shared<DrawnOnce>();
        m_vectorSize = renderer->defaultSize();
        return true;
    }
    if (head.startsWith("\x89PNG\r\n\x1a\n") && !pngChunksFit(file)) {
        m_errCode = BadImage;
        return false;
    }
    file.seek(0);

    // The header size decides before anything is decoded.
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    // A photo turned by its camera's orientation tag shows and prints upright.
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        m_errCode = BadImage;
        return false;
    }
    // The size as shown: a quarter turn of the orientation tag swaps the stored one.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize size = turned ? reader.size().transposed() : reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPixels) {
        m_errCode = TooLarge;
        return false;
    }
    const QByteArray format = reader.format();
    // One decoded image per file, its state on disk and the size decoded.
    const QSize decoded = size.isValid() ? decodedSizeFor(size, boxTwips) : QSize();
    const QString key = QStringLiteral("%1|%2|%3|%4x%5")
                            .arg(info.canonicalFilePath())
                            .arg(info.size())
                            .arg(info.lastModified().toMSecsSinceEpoch())
                            .arg(decoded.width())
                            .arg(decoded.height());
    DecodedImages &images = DecodedImages::shared();
    QImage image = images.find(key);
    if (image.isNull()) {
        const qint64 needed = decoded.isValid() ? qint64(decoded.width()) * decoded.height() : kMaxPixels;
        if (!images.makeRoom(needed)) {
            m_errCode = TooLarge;
            return false;
        }
        // Decoders that can scale while decoding (JPEG) never hold the whole picture.
        if (decoded.isValid() && decoded != size && reader.supportsOption(QImageIOHandler::ScaledSize))
            reader.setScaledSize(turned ? decoded.transposed() : decoded);
        if (!reader.read(&image) || image.isNull()) {
            m_errCode = BadImage;
            return false;
        }
        if (decoded.isValid() && image.size() != decoded)
            image = shrunkTo(image, decoded);
        images.insert(key, image);
    }
    m_raster = image;
    m_cacheKey = key;
    m_naturalSize = size.isValid() ? size : image.size();
    m_resolution = statedResolution(fileName);
    // A PDF writer holds a lossless picture uncompressed (three bytes a pixel) while it
    // codes it; past a few megapixels JPEG keeps that within bounds.
    m_lossless = format != "jpeg" && format != "jpg" && qint64(image.width()) * image.height() <= kMaxLosslessPixels;
    return true;
}

bool ImageComponent::covers(QSizeF boxTwips) const
{
    if (m_raster.isNull())
        return true;
    const QSize needed = decodedSizeFor(m_naturalSize, boxTwips);
    return needed.width() <= m_raster.width() && needed.height() <= m_raster.height();
}

QSize decodedSizeFor(QSize natural, QSizeF boxTwips)
{
    if (!natural.isValid() || !(boxTwips.width() > 0) || !(boxTwips.height() > 0))
        return natural;
    const auto shown = [](double twips, int pixels) {
        const double wanted = std::ceil(std::min(twips, 1e9) / 1440.0 * ImageComponent::kDecodeDpi);
        return std::max(1, wanted < pixels ? int(wanted) : pixels);
    };
    return {shown(boxTwips.width(), natural.width()), shown(boxTwips.height(), natural.height())};
}

QSize ImageComponent::pixelSize() const
{
    if (m_vector)
        return m_vectorSize;
    return m_raster.isNull() ? QSize(0, 0) : m_naturalSize;
}

double ImageComponent::resolution() const
{
    return m_resolution;
}

bool ImageComponent::isVector() const
{
    return bool(m_vector);
}

void ImageComponent::rotate90()
{
    if (m_raster.isNull())
        return;
    // Turned images are shared like the others: one per file, size and turn.
    m_quarterTurns = (m_quarterTurns + 1) % 4;
    const QString key = m_cacheKey + QStringLiteral("|turn%1").arg(m_quarterTurns);
    DecodedImages &images = DecodedImages::shared();
    QImage turned = m_cacheKey.isEmpty() ? QImage() : images.find(key);
    if (turned.isNull()) {
        turned = m_raster.transformed(QTransform().rotate(90));
        if (!m_cacheKey.isEmpty() && images.makeRoom(qint64(turned.width()) * turned.height()))
            images.insert(key, turned);
    }
    m_raster = turned;
    m_naturalSize.transpose();
}

void ImageComponent::turnTo(int quarterTurns)
{
    if (m_raster.isNull())
        return;
    const int wanted = ((quarterTurns % 4) + 4) % 4;
    while (m_quarterTurns != wanted)
        rotate90();
}

void ImageComponent::drawDense(QPainter &painter, const QRectF &target) const
{
    // The pixels the target shows, at no more than kDecodeDpi on the painter's device.
    const double dpi = painter.device() && painter.device()->logicalDpiX() > 0 ? painter.device()->logicalDpiX() : 96;
    const double scale = std::min(1.0, kDecodeDpi / dpi);
    const auto pixels = [&](double length) { return std::clamp(int(std::ceil(length * scale)), 1, 8192); };
    const QSize size(pixels(target.width()), pixels(target.height()));
    QImage &image = m_drawnOnce->image;
    if (image.size() != size) {
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter drawing(&image);
        drawing.setRenderHint(QPainter::Antialiasing, true);
        m_vector->render(&drawing, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.drawImage(target, image);
    painter.restore();
}

void ImageComponent::draw(QPainter &painter, const QRectF &target) const
{
    if (m_errCode != NoError || !target.isValid())
        return;
    if (m_vector && m_drawnOnce) {
        drawDense(painter, target);
        return;
    }
    if (m_vector) {
        m_vector->render(&painter, target);
        return;
    }
    if (m_raster.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // A PDF writer would otherwise recode every picture as JPEG.
    painter.setRenderHint(QPainter::LosslessImageRendering, m_lossless);
    painter.drawImage(target, m_raster);
    painter.restore();
}

} // namespace quillet
