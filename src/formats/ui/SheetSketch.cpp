/*
 * Draws the Dimensions panel from child widgets placed in twips: a white sheet, a grid of label
 * outlines and a movable bar. The bar is shown or hidden according to the field index it is given.
 * The first call to showProduct hides these children and puts a scaled drawing over the same area;
 * later calls only hand that drawing another product. Shapes and drawing let mouse events through
 * to the panel.
 */
#include "formats/ui/SheetSketch.h"

#include "formats/StockProduct.h"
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
        // An invalid colour, as the label outlines are given, leaves the inside unpainted, so the
        // white sheet shows through.
        if (m_fill.isValid())
            painter.fillRect(rect(), m_fill);
        if (m_border) {
            painter.setPen(Qt::black);
            // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle,
            // where the widget would clip them; the rectangle is made smaller by that pixel.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

private:
    QColor m_fill;
    bool m_border;
};

// A product's sheet drawn to scale inside the area of the fixed sketch's sheet.
class ProductSheet : public QWidget {
public:
    explicit ProductSheet(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

    void setProduct(const StockProduct *product)
    {
        // The product is copied, so painting later does not depend on the caller's pointer staying
        // valid. Null empties it, which paints a blank sheet.
        m_product = product ? std::optional<StockProduct>(*product) : std::nullopt;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QSizeF paper = m_product ? m_product->paper : QSizeF(12240, 15840);
        if (m_product && paper.isEmpty()) {
            // Paper of unknown size: as large as the labels reach.
            for (const StockLayout &layout : m_product->layouts)
                paper = paper.expandedTo(QSizeF(layout.left + (layout.columns - 1) * layout.columnPitch
                                                    + m_product->labelWidth,
                                                layout.top + (layout.rows - 1) * layout.rowPitch
                                                    + m_product->labelHeight));
        }
        // Both dimensions are divisors below, so paper still without a width or height, as when
        // there are no layouts to measure, draws nothing.
        if (paper.isEmpty())
            return;
        // The smaller ratio makes the whole sheet fit without distortion; the pixel taken off each
        // side leaves room for the outline. Spare width is split evenly, while spare height stays
        // below the sheet.
        const double scale = std::min((width() - 1) / paper.width(), (height() - 1) / paper.height());
        const QPointF corner((width() - paper.width() * scale) / 2, 0);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(corner, paper * scale));
        if (!m_product)
            return;
        painter.setBrush(Qt::NoBrush);
        const bool oval = m_product->shape != StockShape::Rectangle;
        const QSizeF label = QSizeF(m_product->labelWidth, m_product->labelHeight) * scale;
        for (size_t at = 0; at < m_product->layouts.size(); ++at) {
            const StockLayout &layout = m_product->layouts[at];
            // The first layout is drawn solid black; those after it are dashed grey.
            painter.setPen(at == 0 ? QPen(Qt::black) : QPen(Qt::gray, 1, Qt::DashLine));
            for (int row = 0; row < layout.rows; ++row) {
                for (int column = 0; column < layout.columns; ++column) {
                    // Offsets are scaled before the corner, already in pixels, is added. With left
                    // 100, pitch 200 and scale 0.1, column 2 starts 50 pixels right of the corner.
                    const QRectF box(corner + QPointF(layout.left + column * layout.columnPitch,
                                                      layout.top + row * layout.rowPitch) * scale,
                                     label);
                    if (oval)
                        painter.drawEllipse(box);
                    else
                        painter.drawRect(box);
                }
            }
        }
    }

private:
    std::optional<StockProduct> m_product;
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
        // The grid fills row by row: i = 7 gives column 1 and row 2, so its left is 1260 and its
        // top 1440.
        shape->setGeometry(twipRect(columnLefts[i % 3], rowTops[i / 3], 675, 360));
        if (i == 0)
            firstLabel = shape;
    }
    // Being a child of the first outline, the caption moves and hides with it.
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
    // Each bar spans the length it stands for: entry 0 runs from the sheet's edge at 240 to just
    // inside the first label at 540, and entry 6 starts at that label's right edge, 540 + 675 =
    // 1215. An index outside 0 to 7 makes at() throw.
    const auto &bar = bars.at(fieldIndex);
    if (!bar) {
        m_marker->hide();
        return;
    }
    m_marker->setGeometry(twipRect(bar->left, bar->top, bar->width, bar->height));
    static_cast<SketchShape *>(m_marker)->setFill(kLightRed);
    // Siblings overlap in stacking order, so the bar is raised above the sheet and the outlines.
    m_marker->raise();
    m_marker->show();
    setVisible(true);
}

void SheetSketch::hideDimensionMarker()
{
    m_marker->hide();
}

void SheetSketch::showProduct(const StockProduct *product)
{
    if (!m_productSheet) {
        // The fixed sheet and its labels give way to the product's sheet, in the same place.
        for (QWidget *shape : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            shape->hide();
        m_productSheet = new ProductSheet(this);
        m_productSheet->setObjectName(QStringLiteral("ProductSheet"));
        m_productSheet->setGeometry(twipRect(240, 300, 2715, 2955));
        // A child added to a parent that is already visible stays hidden until it is shown.
        m_productSheet->show();
    }
    static_cast<ProductSheet *>(m_productSheet)->setProduct(product);
}

} // namespace quillet
