#pragma once

#include "formats/StockFileReader.h"
#include "formats/StockProduct.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace quillet {

// The label products found in the catalogue folders: the installed glabels-data
// templates and the user's own. Products that name another by `equiv` take its
// sheet; a product named twice keeps its first reading (the user's folders come first).
class StockCatalogue {
public:
    // The user's template folders, then the installed catalogue's folders.
    static QStringList defaultFolders();

    // Reads every template file in the folders (paper sizes from paper-sizes.xml).
    static StockCatalogue load(const QStringList &folders);

    // Builds a catalogue from template files already read (tests, fuzzing).
    static StockCatalogue fromProducts(std::vector<StockProduct> products, QStringList notes = {});

    // The catalogue of the default folders, read on first use and kept.
    static const StockCatalogue &installed();

    const std::vector<StockProduct> &products() const { return m_products; }
    // Files and templates that were skipped, and why.
    const QStringList &notes() const { return m_notes; }
    bool isEmpty() const { return m_products.empty(); }

    // A product by its name, "Avery 5160": letter case, spaces and hyphens do not count.
    const StockProduct *find(QStringView name) const;

private:
    void resolveEquivalents();

    std::vector<StockProduct> m_products;
    QStringList m_notes;
};

// The key find() compares: letters and digits only, lower case.
QString stockNameKey(QStringView name);

} // namespace quillet
