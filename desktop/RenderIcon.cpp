// Renders the program's SVG icon as one square PNG:  quillet_render_icon IN.svg SIZE OUT.png
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: quillet_render_icon IN.svg SIZE OUT.png\n");
        return 2;
    }
    // Text that is not a number becomes 0, which the size check below turns away.
    const int size = QByteArray(argv[2]).toInt();
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid() || size < 1) {
        std::fprintf(stderr, "quillet_render_icon: cannot render %s at %s pixels\n", argv[1], argv[2]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so without this the icon's background would be noise.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    // The painter must let go of the image before it is saved.
    painter.end();
    const QString output = QString::fromLocal8Bit(argv[3]);
    // Saving does not create folders, so a missing output folder is made first.
    QDir().mkpath(QFileInfo(output).absolutePath());
    return image.save(output, "PNG") ? 0 : 1;
}
