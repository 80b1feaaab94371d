#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>

// The label stocks the user chose last, newest first, kept in the user's settings for
// the Formats menu.
namespace quillet {

constexpr int kRecentStockCount = 5;

QStringList recentStocks(const QSettings &settings);
// Puts the name first (once), keeping at most kRecentStockCount names.
void rememberStock(QSettings &settings, const QString &name);

// The program's settings file in the user's configuration folder.
std::unique_ptr<QSettings> userSettings();

} // namespace quillet
