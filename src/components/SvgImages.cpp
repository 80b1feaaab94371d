#include "components/SvgImages.h"

#include "components/ImageComponent.h"

#include "model/RegularFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>

namespace quillet {

namespace {

bool isHref(const QXmlStreamAttribute &attribute)
{
    return attribute.name() == u"href";
}

// Only raster images that state a size within what is left of the budget.
bool acceptableRaster(const QByteArray &bytes, qint64 *pixelsLeft)
{
    if (bytes.startsWith("\x1f\x8b") || bytes.left(4096).contains("<svg"))
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    if (bytes.startsWith("\x89PNG\r\n\x1a\n") && !pngChunksFit(buffer))
        return false;
    buffer.seek(0);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return false;
    const QByteArray format = reader.format().toLower();
    if (format.startsWith("svg"))
        return false;
    const QSize size = reader.size();
    if (!size.isValid())
        return false;
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > *pixelsLeft)
        return false;
    *pixelsLeft -= pixels;
    return true;
}

// The bytes an <image> reference stands for, as the SVG library would take them;
// nothing when the reference is refused.
std::optional<QByteArray> referencedBytes(QString reference, const SvgImageBounds &bounds)
{
    reference = reference.trimmed();
    if (reference.startsWith(QLatin1String("data"))) {
        // The library decodes what follows the last "base64," and ignores other data.
        const qsizetype at = reference.lastIndexOf(QLatin1String("base64,"));
        if (at < 0)
            return std::nullopt;
        return QByteArray::fromBase64(reference.mid(at + 7).toLatin1());
    }
    if (bounds.svgFolder.isEmpty() || reference.isEmpty())
        return std::nullopt;
    const QUrl url(reference);
    QString path;
    if (url.isRelative() && !url.hasQuery() && !url.hasFragment())
        path = QDir(bounds.svgFolder).absoluteFilePath(QUrl::fromPercentEncoding(reference.toUtf8()));
    else if (url.isLocalFile())
        path = url.toLocalFile();
    else
        return std::nullopt;
    // Beside the SVG or below it, wherever links lead.
    const QString folder = QFileInfo(bounds.svgFolder).canonicalFilePath();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (folder.isEmpty() || canonical.isEmpty() || !canonical.startsWith(folder + u'/'))
        return std::nullopt;
    QFile file;
    if (!openRegularFile(file, canonical) || file.size() > bounds.maxFileBytes)
        return std::nullopt;
    QByteArray bytes = file.read(bounds.maxFileBytes + 1);
    if (bytes.size() > bounds.maxFileBytes)
        return std::nullopt;
    return bytes;
}

} // namespace

QByteArray boundSvgImages(const QByteArray &svg, const SvgImageBounds &bounds, bool *ok)
{
    *ok = true;
    // Element names cannot be spelled with character references, but entities can hold
    // markup: any mention of "image" makes the text go through the reader.
    if (!svg.contains("image") && !svg.contains("IMAGE") && !svg.contains("ENTITY"))
        return svg;
    QXmlStreamReader reader(svg);
    QByteArray out;
    out.reserve(svg.size());
    QXmlStreamWriter writer(&out);
    qint64 pixelsLeft = bounds.maxPixels;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Invalid)
            break;
        // The entities are expanded by the reader, so their declarations are not needed.
        if (token == QXmlStreamReader::DTD)
            continue;
        if (token == QXmlStreamReader::StartElement && reader.name() == u"image") {
            QXmlStreamAttributes attributes = reader.attributes();
            std::optional<QByteArray> bytes;
            bool referenced = false;
            for (const QXmlStreamAttribute &attribute : attributes) {
                if (!isHref(attribute))
                    continue;
                // Two references (href and xlink:href) would be two images to check.
                if (referenced) {
                    bytes.reset();
                    break;
                }
                referenced = true;
                bytes = referencedBytes(attribute.value().toString(), bounds);
            }
            if (!bytes || !acceptableRaster(*bytes, &pixelsLeft)) {
                reader.skipCurrentElement();
                continue;
            }
            QXmlStreamAttributes kept;
            for (const QXmlStreamAttribute &attribute : attributes) {
                if (isHref(attribute))
                    kept.append(attribute.qualifiedName().toString(),
                                QStringLiteral("data:;base64,") + QString::fromLatin1(bytes->toBase64()));
                else
                    kept.append(attribute);
            }
            writer.writeStartElement(reader.namespaceUri().toString(), reader.name().toString());
            for (const QXmlStreamNamespaceDeclaration &declaration : reader.namespaceDeclarations())
                writer.writeNamespace(declaration.namespaceUri().toString(), declaration.prefix().toString());
            writer.writeAttributes(kept);
            continue;
        }
        writer.writeCurrentToken(reader);
    }
    if (reader.hasError()) {
        *ok = false;
        return {};
    }
    return out;
}

} // namespace quillet
