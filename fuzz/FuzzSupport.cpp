/*
 * Gives the fuzz targets a quiet Qt, a GUI application without a screen and a way to hand raw
 * bytes to code that reads files. For images, the bytes go to a scratch file, ImageComponent loads
 * it, and the result is checked before it is drawn. A failed check or scratch write ends in abort,
 * so that it cannot pass unnoticed.
 */
#include "FuzzSupport.h"

#include "components/ImageComponent.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <map>
#include <unistd.h>

namespace quillet::fuzz {

namespace {

void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

// /dev/shm keeps the scratch files in memory where it exists.
QString scratchFolder()
{
    const QString shm = QStringLiteral("/dev/shm");
    return QDir(shm).exists() ? shm : QDir::tempPath();
}

} // namespace

void silenceQtMessages()
{
    if (!qEnvironmentVariableIsSet("QUILLET_FUZZ_VERBOSE"))
        qInstallMessageHandler(dropMessage);
}

void ensureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps using argc and argv after its constructor returns, so they must live
    // as long as it does.
    static int argc = 1;
    static char name[] = "quillet-fuzz";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives for the whole process
}

QString writeScratchFile(const QString &suffix, const uint8_t *data, size_t size)
{
    static std::map<QString, QString> paths;
    // Each suffix has one path; a new suffix gets an empty entry here, which is filled in once and
    // reused.
    QString &path = paths[suffix];
    if (path.isEmpty()) {
        path = QStringLiteral("%1/quillet-fuzz-%2%3")
                   .arg(scratchFolder())
                   .arg(qint64(::getpid()))
                   .arg(suffix);
        static bool cleanupRegistered = false;
        if (!cleanupRegistered) {
            cleanupRegistered = true;
            // Registered after paths is constructed, so it runs before paths is destroyed and can
            // still walk it.
            std::atexit([] {
                for (const auto &entry : paths)
                    QFile::remove(entry.second);
            });
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort(); // the harness itself is broken; no input can be judged
    if (size > 0 && file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    // Closing flushes the buffered bytes, so a reader that opens the path sees all of them.
    file.close();
    return path;
}

void loadAndDrawImage(const QString &suffix, const uint8_t *data, size_t size)
{
    const QString path = writeScratchFile(suffix, data, size);
    ImageComponent image;
    const bool loaded = image.load(path);
    if (loaded != (image.errCode() == ImageComponent::NoError))
        std::abort();
    if (!loaded)
        return;
    const QSize pixels = image.pixelSize();
    // The cast widens the product before multiplying, as 65536 by 65536 would overflow an int.
    // Vector images are not held to this bound.
    if (!image.isVector() && qint64(pixels.width()) * pixels.height() > ImageComponent::kMaxPixels)
        std::abort();
    (void)image.resolution();
    QImage canvas(32, 32, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    image.draw(painter, QRectF(0, 0, 32, 32));
}

} // namespace quillet::fuzz
