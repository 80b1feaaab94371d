/*
 * Gathers label products from a list of folders into one catalogue and lets products that refer to
 * another borrow its labels. load reads the paper sizes of all folders, then the template files,
 * and hands the products to fromProducts, which drops repeats before it calls resolveEquivalents.
 * Folder order therefore decides which of two products with the same key survives. A file or
 * reference that cannot be used costs a note instead of stopping the load.
 */
#include "formats/StockCatalogue.h"

#include "model/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStandardPaths>

namespace quillet {

namespace {

const QString kInstalledSubfolder = QStringLiteral("libglabels-3.0/templates");

// Success is told by why staying empty, not by the bytes, because an empty file also gives empty
// bytes. The caller must pass an empty why.
QByteArray readBounded(const QString &path, QString &why)
{
    // Only regular files: a FIFO in a stock folder would hold the program in the open.
    QFile file;
    if (!openRegularFile(file, path, &why))
        return {};
    if (file.size() > kMaxStockFileBytes) {
        why = QStringLiteral("larger than %1 MB").arg(kMaxStockFileBytes / (1024 * 1024));
        return {};
    }
    // Asks for one byte more than the limit, so a file that grew after the size check is still
    // noticed.
    QByteArray bytes = file.read(kMaxStockFileBytes + 1);
    if (bytes.size() > kMaxStockFileBytes) {
        why = QStringLiteral("larger than %1 MB").arg(kMaxStockFileBytes / (1024 * 1024));
        return {};
    }
    return bytes;
}

// The separator is neither letter nor digit, so stockNameKey cannot leave one in either half. It
// keeps brand "AB" with part "1" apart from brand "A" with part "B1".
QString productKey(const QString &brand, const QString &part)
{
    return stockNameKey(brand) + u'\x1f' + stockNameKey(part);
}

} // namespace

// "Avery 5160" and "AVERY-5160" both give "avery5160". A name made of punctuation alone gives an
// empty key, which callers have to expect.
QString stockNameKey(QStringView name)
{
    QString key;
    key.reserve(name.size());
    for (const QChar c : name)
        if (c.isLetterOrNumber())
            key += c.toLower();
    return key;
}

QStringList StockCatalogue::defaultFolders()
{
    QStringList folders;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!config.isEmpty())
        folders << config + QStringLiteral("/libglabels/templates");
    folders << QDir::homePath() + QStringLiteral("/.glabels");
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + u'/' + kInstalledSubfolder;
    // Keeps the first place of a repeated folder, so its rank over later folders is not lost.
    folders.removeDuplicates();
    return folders;
}

StockCatalogue StockCatalogue::load(const QStringList &folders)
{
    QStringList notes;
    // Paper sizes first: the templates name their paper by id.
    StockPapers papers;
    // A separate pass over all folders, so a template in the first folder can use a paper defined
    // in the last.
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(QStringLiteral("paper-sizes.xml"));
        if (!QFile::exists(path))
            continue;
        QString why;
        const QByteArray bytes = readBounded(path, why);
        if (!why.isEmpty())
            notes << path + QStringLiteral(": skipped, ") + why;
        else
            readStockPapers(bytes, path, papers, notes);
    }

    std::vector<StockProduct> products;
    for (const QString &folder : folders) {
        // A folder that does not exist lists no files and passes without a note. Sorting by name
        // fixes the reading order within a folder, and with it which of two repeated products is
        // kept.
        const QDir dir(folder);
        // The installed catalogue keeps other lists beside its templates; a user's
        // folder holds single templates.
        const QStringList files =
            dir.entryList({QStringLiteral("*-templates.xml"), QStringLiteral("*.template")}, QDir::Files, QDir::Name);
        for (const QString &name : files) {
            const QString path = dir.filePath(name);
            QString why;
            const QByteArray bytes = readBounded(path, why);
            if (!why.isEmpty()) {
                notes << path + QStringLiteral(": skipped, ") + why;
                continue;
            }
            std::vector<StockProduct> read = readStockTemplates(bytes, path, papers, notes);
            std::move(read.begin(), read.end(), std::back_inserter(products));
        }
    }
    return fromProducts(std::move(products), notes);
}

StockCatalogue StockCatalogue::fromProducts(std::vector<StockProduct> products, QStringList notes)
{
    StockCatalogue catalogue;
    catalogue.m_notes = std::move(notes);
    QSet<QString> seen;
    catalogue.m_products.reserve(products.size());
    for (StockProduct &product : products) {
        // The first product with a key wins and later ones are dropped without a note. The key is
        // taken again below because the move afterwards empties the product's strings.
        if (seen.contains(productKey(product.brand, product.part)))
            continue;
        seen.insert(productKey(product.brand, product.part));
        catalogue.m_products.push_back(std::move(product));
    }
    // Has to follow the removal of repeats: the index built there holds one position per key, and
    // a later repeat would replace the earlier one.
    catalogue.resolveEquivalents();
    return catalogue;
}

const StockCatalogue &StockCatalogue::installed()
{
    // Templates added to the folders after the first call are not seen until the program starts
    // again.
    static const StockCatalogue catalogue = load(defaultFolders());
    return catalogue;
}

void StockCatalogue::resolveEquivalents()
{
    QHash<QString, qsizetype> byKey;
    for (qsizetype at = 0; at < qsizetype(m_products.size()); ++at)
        byKey.insert(productKey(m_products[size_t(at)].brand, m_products[size_t(at)].part), at);

    // Follows equiv from product to product until one has its own labels; a chain that
    // ends nowhere or runs in a circle drops the product with a note.
    std::vector<bool> drop(m_products.size(), false);
    std::vector<std::pair<size_t, StockProduct>> resolvedAt;
    for (size_t at = 0; at < m_products.size(); ++at) {
        StockProduct &product = m_products[at];
        if (product.equivalentOf.isEmpty())
            continue;
        const StockProduct *source = &product;
        QString why;
        // Allows 17 links. The limit also ends circles that the start is not part of: with A to B,
        // B to C and C to B, the search never comes back to A, so the test against product below
        // cannot stop it.
        for (int step = 0; step <= 16 && !source->equivalentOf.isEmpty(); ++step) {
            // An equiv value holds a part without a brand, so it is looked up under the brand of
            // the product that names it.
            const auto found = byKey.constFind(productKey(source->brand, source->equivalentOf));
            if (found == byKey.constEnd()) {
                why = QStringLiteral("refers by equiv to %1, which is not in the catalogue")
                          .arg(source->brand + u' ' + source->equivalentOf);
                break;
            }
            source = &m_products[size_t(*found)];
            if (source == &product) {
                why = QStringLiteral("its equiv chain comes back to itself");
                break;
            }
        }
        if (why.isEmpty() && !source->equivalentOf.isEmpty())
            why = QStringLiteral("its equiv chain is too long");
        if (!why.isEmpty()) {
            m_notes << product.sourceFile + QStringLiteral(": ") + product.name() + QStringLiteral(": skipped, ") + why;
            drop[at] = true;
            continue;
        }
        // Starts from a full copy of the source, so shape, sizes, layouts and unit come from
        // there, then puts back what identifies this product. Its own description and paper win if
        // given. The three paper fields move together, so an id whose size is unknown does not end
        // up beside the source's size.
        StockProduct resolved = *source;
        resolved.brand = product.brand;
        resolved.part = product.part;
        if (!product.description.isEmpty())
            resolved.description = product.description;
        if (!product.paper.isEmpty()) {
            resolved.paperId = product.paperId;
            resolved.paperName = product.paperName;
            resolved.paper = product.paper;
        }
        resolved.sourceFile = product.sourceFile;
        // Stays set after resolving, so a filled equivalentOf in the finished catalogue does not
        // mean that labels are lacking.
        resolved.equivalentOf = product.equivalentOf;
        resolvedAt.emplace_back(at, std::move(resolved));
    }
    // Written only now, so that every chain above was followed through the products as read.
    for (auto &[at, resolved] : resolvedAt)
        m_products[at] = std::move(resolved);
    // Removal comes last because byKey, drop and resolvedAt all refer to products by their
    // position in m_products.
    std::vector<StockProduct> kept;
    kept.reserve(m_products.size());
    for (size_t at = 0; at < m_products.size(); ++at)
        if (!drop[at])
            kept.push_back(std::move(m_products[at]));
    m_products = std::move(kept);
}

// Returns the first match in catalogue order. The pointer leads into m_products, so it lasts no
// longer than the catalogue does.
const StockProduct *StockCatalogue::find(QStringView name) const
{
    const QString key = stockNameKey(name);
    if (key.isEmpty())
        return nullptr;
    for (const StockProduct &product : m_products)
        if (stockNameKey(product.name()) == key)
            return &product;
    return nullptr;
}

} // namespace quillet
