#pragma once

#include <QGroupBox>

namespace quillet {

struct StockProduct;

// The Dimensions panel of the Format Control window (Dimensionpanel): a sheet (Shape1)
// with a grid of label outlines (Shape2_0 to Shape2_17, the first captioned "Label"),
// and a red bar (Shape3) that marks the length the focused field sets.
class SheetSketch : public QGroupBox {
    Q_OBJECT
public:
    explicit SheetSketch(QWidget *parent);

    // Shows the bar for a field (0 to 7, in the window's field order); rows and
    // columns have no bar and hide it.
    void showDimensionMarker(int fieldIndex);
    void hideDimensionMarker();

    // Draws a product's own sheet, to scale, in place of the fixed one: the labels the
    // layout uses outlined in black, any others on the sheet in grey. Nothing: a blank sheet.
    void showProduct(const StockProduct *product);

private:
    QWidget *m_marker = nullptr;
    QWidget *m_productSheet = nullptr;
};

} // namespace quillet
