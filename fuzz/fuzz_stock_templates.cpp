// Label catalogue files: the template reader and the paper-size reader on the same
// bytes, equiv resolution over what was read, the search and the layout each product
// gives. A product that survives must give a finite, positive label and a grid the
// sheet layout can hold.
#include "FuzzSupport.h"

#include "formats/StockCatalogue.h"
#include "formats/StockSearch.h"

#include <cmath>
#include <cstdlib>

using namespace quillet;

namespace {

void requireUsable(const StockProduct &product)
{
    const SheetFormat sheet = product.sheetFormat();
    for (const float v : {sheet.sheetLeftMargin, sheet.sheetTopMargin, sheet.labelWidth, sheet.labelHeight,
                          sheet.columnGap, sheet.rowGap})
        if (!std::isfinite(v))
            std::abort();
    if (sheet.labelWidth <= 0 || sheet.labelHeight <= 0 || sheet.rowCount < 1 || sheet.columnCount < 1)
        std::abort();
    if (product.layouts.empty())
        std::abort();
    (void)product.approximation();
    (void)product.editorCaption();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    QStringList notes;
    StockPapers papers;
    papers.insert(QStringLiteral("A4"), {QStringLiteral("A4"), QSizeF(11906, 16838)});
    readStockPapers(bytes, QStringLiteral("fuzz.xml"), papers, notes);
    std::vector<StockProduct> read = readStockTemplates(bytes, QStringLiteral("fuzz.xml"), papers, notes);
    const StockCatalogue catalogue = StockCatalogue::fromProducts(std::move(read), notes);
    for (const StockProduct &product : catalogue.products())
        requireUsable(product);
    const StockSearch search(catalogue);
    for (const char16_t *query : {u"", u"5160", u"a4 round", u"63.5"})
        for (const int at : search.find({QString::fromUtf16(query), {}, {}}))
            if (at < 0 || size_t(at) >= catalogue.products().size())
                std::abort();
    return 0;
}
