#pragma once

#include "formats/StockProduct.h"

#include <QByteArray>
#include <QHash>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

// The label catalogue's XML files: paper sizes (a Glabels-paper-sizes root with
// Paper-size entries) and templates (a Glabels-templates root with one Template per
// product). A file that is not well-formed is skipped whole; a template that lacks what
// the program needs, or whose numbers are out of reason, is skipped alone. Every skip
// leaves a note naming the file (and the product) and the reason.
namespace quillet {

struct StockPaper {
    QString name;
    QSizeF size;   // twips
};
using StockPapers = QHash<QString, StockPaper>;

// Files larger than this are not read at all.
constexpr qint64 kMaxStockFileBytes = 8 * 1024 * 1024;

// Paper sizes, added to papers (a later entry of the same id wins).
void readStockPapers(const QByteArray &xml, const QString &fileName, StockPapers &papers, QStringList &notes);

// Products of one template file. A product given only by `equiv` comes back with its
// equivalentOf set and no layouts; the catalogue fills it from the product it names.
std::vector<StockProduct> readStockTemplates(const QByteArray &xml, const QString &fileName,
                                             const StockPapers &papers, QStringList &notes);

} // namespace quillet
