/*
 * Finds a design's bar-code objects, makes their symbols for the current label and draws them.
 * labelBarcodeSymbol is the link between design and encoder, and labelBarcodeProblem uses it to
 * collect errors. The symbol depends on the run's import fields and label counter, so it has to be
 * asked for again at each label.
 */
#include "print/BarcodeDrawing.h"

#include "print/ObjectRenderer.h"

namespace quillet {

void drawBarcodeSymbol(PrinterDevice &printer, const BarcodeSymbol &symbol)
{
    if (!symbol.ok())
        return;
    printer.fillStyle = 0;
    printer.fillColor = Qt::black;
    printer.drawStyle = 5;   // no outline: the shapes are the exact modules
    // Cells count in modules and are scaled here: a cell 3 wide with a module of 9.6 twips prints
    // 28.8 twips wide.
    printer.fillBoxes(symbol.cells, symbol.module);
    const QColor foreColor = printer.foreColor;
    printer.foreColor = Qt::black;
    for (const SymbolMark &mark : symbol.marks) {
        // Box marks are already on paper through the cells.
        if (mark.kind != SymbolMark::Kind::Text)
            continue;
        printer.fontName = QStringLiteral("Arial");
        printer.fontSize = mark.fontPoints;
        printer.fontBold = false;
        printer.fontItalic = false;
        printer.fontUnderline = false;
        printer.currentX = mark.rect.left();
        printer.currentY = mark.rect.top();
        printer.printInline(mark.text);
    }
    printer.foreColor = foreColor;
    printer.currentX = 0;
    printer.currentY = 0;
}

std::shared_ptr<const BarcodeSymbol> labelBarcodeSymbol(const RunState &state, int index)
{
    const TextObject *object = state.design.text(index);
    // The tag alone is not enough: the label must also be of kind Text, the same test as in
    // barcodeObjectIndexes.
    if (!object || state.design.labelKind(index) != ObjectKind::Text)
        return nullptr;
    const std::optional<BarcodeSpec> spec = barcodeSpecOf(object->tag);
    if (!spec)
        return nullptr;
    const QString data = textObjectText(object->caption, state.importFields, state.labelCounter);
    return sharedBarcode(*spec, data, QSizeF(object->width, object->height));
}

std::vector<int> barcodeObjectIndexes(const FormDesign &design)
{
    std::vector<int> indexes;
    for (int index : design.textIndexes()) {
        if (barcodeSpecOf(design.text(index)->tag) && design.labelKind(index) == ObjectKind::Text)
            indexes.push_back(index);
    }
    return indexes;
}

QString labelBarcodeProblem(const RunState &state, const std::vector<int> &barcodeIndexes)
{
    // The user mends a record once, so the one message names all that is wrong with it.
    QStringList problems;
    for (int index : barcodeIndexes) {
        // Null means no such object, and blank data gives a symbol without error; neither counts
        // as a problem.
        const std::shared_ptr<const BarcodeSymbol> symbol = labelBarcodeSymbol(state, index);
        if (symbol && !symbol->ok() && !problems.contains(symbol->error))
            problems << symbol->error;
    }
    return problems.join(u' ');
}

} // namespace quillet
