#pragma once

#include "formats/StockCatalogue.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace quillet {

struct StockQuery {
    QString text;                        // words; every one must match
    QString paperName;                   // empty: any paper
    std::optional<StockShape> shape;     // nothing: any kind
};

// Finds products as the user types. Each word of the query must match the product
// somewhere; the products are ranked by how well the words match: a whole part number
// first, then the start of one, a brand, a word of the description or sizes, then
// any part of the product's text. Equal ranks keep brand and part order.
class StockSearch {
public:
    explicit StockSearch(const StockCatalogue &catalogue);

    // Indices into catalogue.products(), best first.
    std::vector<int> find(const StockQuery &query) const;

    // The papers of the catalogue, most products first, for a filter list.
    QStringList paperNames() const { return m_paperNames; }

private:
    struct Entry {
        QString part;        // letters and digits, lower case
        QString partText;    // lower case as written
        QString brand;       // lower case
        QStringList words;   // description, sizes, paper, kind, lower case
        QString text;        // everything, lower case, for the last resort
    };
    int score(const Entry &entry, const QString &word, const QString &wordKey) const;

    const StockCatalogue &m_catalogue;
    std::vector<Entry> m_entries;
    std::vector<int> m_order;   // brand, then part
    QStringList m_paperNames;
};

} // namespace quillet
