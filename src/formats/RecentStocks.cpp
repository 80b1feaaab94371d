/*
 * Keeps a short, newest-first list of stock names under one settings key. Writing starts from the
 * cleaned list that reading returns, so blanks or repeats in the stored list disappear at the next
 * write.
 */
#include "formats/RecentStocks.h"

namespace quillet {

namespace {

const QString kRecentKey = QStringLiteral("stock/recent");

} // namespace

QStringList recentStocks(const QSettings &settings)
{
    QStringList names = settings.value(kRecentKey).toStringList();
    // Blanks and repeats go before the cut to kRecentStockCount, so they use up no places.
    names.removeAll(QString());
    names.removeDuplicates();
    return names.mid(0, kRecentStockCount);
}

void rememberStock(QSettings &settings, const QString &name)
{
    QStringList names = recentStocks(settings);
    names.removeAll(name);
    names.prepend(name);
    settings.setValue(kRecentKey, names.mid(0, kRecentStockCount));
    settings.sync();
}

std::unique_ptr<QSettings> userSettings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("quillet"),
                                       QStringLiteral("quillet"));
}

} // namespace quillet
