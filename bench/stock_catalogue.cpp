// Times the label catalogue: loading every template file of the installed catalogue
// (what the first Find Stock or --stock pays once), and the search run for each
// keystroke as queries are typed letter by letter.
//
//   bench_stock_catalogue [ROUNDS] [FOLDER...]
//
// Without folders it reads the default ones (the user's templates and glabels-data).
#include "formats/StockCatalogue.h"
#include "formats/StockSearch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <vector>

using namespace quillet;

namespace {

struct Figures {
    double median = 0, worst = 0;
};

Figures figuresOf(std::vector<double> milliseconds)
{
    std::sort(milliseconds.begin(), milliseconds.end());
    return {milliseconds[milliseconds.size() / 2], milliseconds.back()};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    int rounds = 20;
    if (!arguments.isEmpty() && arguments.first().toInt() > 0)
        rounds = arguments.takeFirst().toInt();
    const QStringList folders = arguments.isEmpty() ? StockCatalogue::defaultFolders() : arguments;
    QTextStream out(stdout);

    std::vector<double> loads;
    StockCatalogue catalogue;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        catalogue = StockCatalogue::load(folders);
        loads.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const Figures load = figuresOf(loads);
    out << "products: " << catalogue.products().size() << ", notes: " << catalogue.notes().size() << "\n";
    out << QStringLiteral("load (%1 rounds): median %2 ms, worst %3 ms\n")
               .arg(rounds).arg(load.median, 0, 'f', 1).arg(load.worst, 0, 'f', 1);

    QElapsedTimer indexTimer;
    indexTimer.start();
    const StockSearch search(catalogue);
    out << QStringLiteral("search index: %1 ms\n").arg(double(indexTimer.nsecsElapsed()) / 1e6, 0, 'f', 1);

    // Every prefix of each query is one keystroke.
    const QStringList queries = {QStringLiteral("5160"), QStringLiteral("avery address"),
                                 QStringLiteral("63.5"), QStringLiteral("herma 4226"),
                                 QStringLiteral("l7163"), QStringLiteral("round 2 in"),
                                 QStringLiteral("cd dvd labels a4"), QStringLiteral("zzzz")};
    std::vector<double> keystrokes;
    size_t lastCount = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const QString &query : queries) {
            for (qsizetype length = 1; length <= query.size(); ++length) {
                QElapsedTimer timer;
                timer.start();
                lastCount = search.find({query.left(length), {}, {}}).size();
                keystrokes.push_back(double(timer.nsecsElapsed()) / 1e6);
            }
        }
    }
    const Figures keystroke = figuresOf(keystrokes);
    out << QStringLiteral("search per keystroke (%1 keystrokes): median %2 ms, worst %3 ms\n")
               .arg(keystrokes.size()).arg(keystroke.median, 0, 'f', 3).arg(keystroke.worst, 0, 'f', 3);
    out << "(last query found " << lastCount << ")\n";
    return 0;
}
