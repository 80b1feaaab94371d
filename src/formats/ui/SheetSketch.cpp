#include "formats/ui/SheetSketch.h"

#include "formats/ui/FormatLayout.h"

#include <QLabel>
#include <QPainter>

#include <array>
#include <optional>

namespace quillet {

namespace {

const QColor kLightRed(255, 0, 0); // colour 12 of the 16-colour palette

// The sheet sketch draws its rectangles as controls, like the label outlines on paper.
class SketchShape : public QWidget {
public:
    SketchShape(QWidget *parent, QColor fill, bool border) : QWidget(parent), m_fill(fill), m_border(border)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setFill(QColor fill)
    {
        m_fill = fill;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (m_fill.isValid())
            painter.fillRect(rect(), m_fill);
        if (m_border) {
            painter.setPen(Qt::black);
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

private:
    QColor m_fill;
    bool m_border;
};

} // namespace

SheetSketch::SheetSketch(QWidget *parent) : QGroupBox(QStringLiteral("Dimensions"), parent)
{
    setObjectName(QStringLiteral("Dimensionpanel"));
    setWindowColour(this, kFormatGrey);

    auto *sheet = new SketchShape(this, Qt::white, true);
    sheet->setObjectName(QStringLiteral("Shape1"));
    sheet->setGeometry(twipRect(240, 300, 2715, 2955));

    constexpr std::array<double, 6> rowTops = {600, 1020, 1440, 1860, 2280, 2700};
    constexpr std::array<double, 3> columnLefts = {540, 1260, 1980};
    constexpr int labelCount = int(rowTops.size() * columnLefts.size());
    SketchShape *firstLabel = nullptr;
    for (int i = 0; i < labelCount; ++i) {
        auto *shape = new SketchShape(this, QColor(), true);
        shape->setObjectName(QStringLiteral("Shape2_%1").arg(i));
        shape->setGeometry(twipRect(columnLefts[i % 3], rowTops[i / 3], 675, 360));
        if (i == 0)
            firstLabel = shape;
    }
    auto *label = new QLabel(QStringLiteral(" Label"), firstLabel);
    label->setObjectName(QStringLiteral("Label2"));
    QFont regular = font();
    regular.setBold(false);
    label->setFont(regular);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setGeometry(firstLabel->rect());

    m_marker = new SketchShape(this, kLightRed, false);
    m_marker->setObjectName(QStringLiteral("Shape3"));
    m_marker->hide();
}

void SheetSketch::showDimensionMarker(int fieldIndex)
{
    struct Bar {
        double left, top, width, height;
    };
    // Positions follow the sketch: the sheet at (240, 300), the first label at (540, 600).
    static const std::array<std::optional<Bar>, 8> bars = {{
        Bar{240, 780, 315, 48},
        Bar{810, 294, 48, 315},
        Bar{540, 744, 675, 48},
        Bar{840, 600, 48, 360},
        std::nullopt,
        std::nullopt,
        Bar{1215, 780, 60, 48},
        Bar{840, 960, 48, 75},
    }};
    const auto &bar = bars.at(fieldIndex);
    if (!bar) {
        m_marker->hide();
        return;
    }
    m_marker->setGeometry(twipRect(bar->left, bar->top, bar->width, bar->height));
    static_cast<SketchShape *>(m_marker)->setFill(kLightRed);
    m_marker->raise();
    m_marker->show();
    setVisible(true);
}

void SheetSketch::hideDimensionMarker()
{
    m_marker->hide();
}

} // namespace quillet
