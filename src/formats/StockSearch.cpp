/*
 * Ranks the catalogue's products against typed words. The constructor prepares one lower-case
 * Entry per product, at the product's own index, and a separate list of indices in brand and part
 * order. find() walks that list, applies the paper and shape filters, and adds up the points
 * score() gives each word. The catalogue is held by reference and the entries are built once, so
 * it must outlive the search and its product list must not change meanwhile.
 */
#include "formats/StockSearch.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <numeric>

namespace quillet {

namespace {

// Splitting at "x" and "×" as well as at spaces turns "3 × 5 in" into "3", "5" and "in", so each
// dimension can match by itself.
QStringList wordsOf(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,;:()/×x]+"));
    QStringList words = text.toLower().split(separators, Qt::SkipEmptyParts);
    words.removeDuplicates();
    return words;
}

// Letter case aside, runs of digits compare by their value: 5160 before 15160.
int naturalCompare(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const qsizetype startA = i, startB = j;
            while (i < a.size() && a[i].isDigit())
                ++i;
            while (j < b.size() && b[j].isDigit())
                ++j;
            // Leading zeros are dropped, keeping at least one digit. After that the longer run is
            // the larger number, and runs of equal length compare as text, so no number is ever
            // converted and long runs cannot overflow.
            QStringView digitsA = QStringView(a).sliced(startA, i - startA);
            QStringView digitsB = QStringView(b).sliced(startB, j - startB);
            while (digitsA.size() > 1 && digitsA.front() == u'0')
                digitsA = digitsA.sliced(1);
            while (digitsB.size() > 1 && digitsB.front() == u'0')
                digitsB = digitsB.sliced(1);
            if (digitsA.size() != digitsB.size())
                return digitsA.size() < digitsB.size() ? -1 : 1;
            if (const int order = digitsA.compare(digitsB))
                return order;
            continue;
        }
        const QChar left = a[i].toCaseFolded(), right = b[j].toCaseFolded();
        if (left != right)
            return left < right ? -1 : 1;
        ++i;
        ++j;
    }
    // One text is the start of the other here, and the shorter comes first.
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Texts that differ only in letter case or leading zeros still get a fixed order; zero means
    // they are identical.
    return a.compare(b);
}

} // namespace

StockSearch::StockSearch(const StockCatalogue &catalogue) : m_catalogue(catalogue)
{
    const std::vector<StockProduct> &products = catalogue.products();
    m_entries.reserve(products.size());
    QHash<QString, int> paperCounts;
    for (const StockProduct &product : products) {
        Entry entry;
        entry.part = stockNameKey(product.part);
        entry.partText = product.part.toLower();
        entry.brand = product.brand.toLower();
        // Sizes in both units, so "63.5" finds millimetre stock and "2.625" inch stock.
        const QString sizes = stockLengthText(product.labelWidth, true) + u' '
                              + stockLengthText(product.labelHeight, true) + QStringLiteral(" in ")
                              + stockLengthText(product.labelWidth, false) + u' '
                              + stockLengthText(product.labelHeight, false) + QStringLiteral(" mm");
        const QString described = product.description + u' ' + sizes + u' ' + product.paperName + u' '
                                  + product.shapeText() + u' ' + QString::number(product.labelsPerSheet());
        entry.words = wordsOf(described);
        entry.text = (product.name() + u' ' + described + u' ' + product.equivalentOf).toLower();
        m_entries.push_back(std::move(entry));
        ++paperCounts[product.paperName];
    }

    // The indices are sorted, not the products, so that m_entries and the results of find() keep
    // matching catalogue.products().
    m_order.resize(products.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        const StockProduct &left = products[size_t(a)];
        const StockProduct &right = products[size_t(b)];
        if (const int brand = naturalCompare(left.brand, right.brand))
            return brand < 0;
        return naturalCompare(left.part, right.part) < 0;
    });

    m_paperNames = paperCounts.keys();
    std::sort(m_paperNames.begin(), m_paperNames.end(), [&](const QString &a, const QString &b) {
        const int countA = paperCounts.value(a), countB = paperCounts.value(b);
        return countA != countB ? countA > countB : a < b;
    });
    // An empty name would be useless as a filter, since an empty paperName in a query means any
    // paper.
    m_paperNames.removeAll(QString());
}

// Gives the points of the first rule that fits, from the strongest down, and zero for no match.
// With brand "Avery" and part "5160", the word "5160" earns 1000, "516" earns 400 and "avery" 150.
int StockSearch::score(const Entry &entry, const QString &word, const QString &wordKey) const
{
    // Every text starts with an empty one, so without this test a word with an empty key would
    // score 400 on each product.
    if (!wordKey.isEmpty()) {
        if (entry.part == wordKey)
            return 1000;
        if (entry.part.startsWith(wordKey))
            return 400;
    }
    if (entry.brand == word)
        return 150;
    // Inside a part number only as written: "63.5" is a size, not part of "VM-6356".
    if (entry.partText.contains(word))
        return 120;
    if (entry.brand.startsWith(word))
        return 90;
    // A word that merely starts alike is remembered while the loop goes on, because a later word
    // may match whole and earn 60.
    int best = 0;
    for (const QString &candidate : entry.words) {
        if (candidate == word)
            return 60;
        if (candidate.startsWith(word))
            best = 40;
    }
    if (best)
        return best;
    return entry.text.contains(word) ? 10 : 0;
}

std::vector<int> StockSearch::find(const StockQuery &query) const
{
    const QStringList words = query.text.toLower().split(u' ', Qt::SkipEmptyParts);
    // Runs parallel to words: keys[w] belongs to words[w].
    QStringList keys;
    for (const QString &word : words)
        keys << stockNameKey(word);

    const std::vector<StockProduct> &products = m_catalogue.products();
    std::vector<std::pair<int, int>> found;   // score, index
    found.reserve(m_order.size());
    for (const int at : m_order) {
        const StockProduct &product = products[size_t(at)];
        if (!query.paperName.isEmpty() && product.paperName != query.paperName)
            continue;
        if (query.shape && product.shape != *query.shape)
            continue;
        const Entry &entry = m_entries[size_t(at)];
        int total = 0;
        for (qsizetype w = 0; w < words.size(); ++w) {
            const int points = score(entry, words[w], keys[w]);
            // One unmatched word rules the product out, so the points gathered from earlier words
            // are discarded too.
            if (points == 0) {
                total = 0;
                break;
            }
            total += points;
        }
        // Without words the total stays zero, yet each product that passes the filters is listed,
        // in brand and part order.
        if (total > 0 || words.isEmpty())
            found.emplace_back(total, at);
    }
    // m_order already holds brand and part order; a stable sort keeps it within a rank.
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    std::vector<int> result;
    result.reserve(found.size());
    for (const auto &[points, at] : found)
        result.push_back(at);
    return result;
}

} // namespace quillet
