// Measures the list framework's bulk work on a generated orders table: a walk
// over every shown order summing Cena, beside raw SQLite stepping the same
// statement and beside moving the list's current record order by order; and a
// bulk delete of every tenth order in one transaction, beside deleting them
// one by one. Prints its figures.
//
//   bench_listwalk [N ...]        (default: 100000 1000000)

#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "GeneratedDatabase.h"
#include "data/Database.h"
#include "data/DialectTranslator.h"
#include "ui/lists/ListWalk.h"
#include "ui/lists/ListWindow.h"

using namespace velinor;

namespace {

const QString kOrders = QStringLiteral(
    "SELECT Zakázky.Předmět_revize, Zakázky.Datum, Zakázky.Podnik, Zakázky.Ulice, Zakázky.Město, "
    "Zakázky.Cena, Zakázky.Předchozí, Zakázky.Poznámka, Zakázky.ID\r\nFROM Zakázky");
const QString kSort = QStringLiteral(" ORDER BY Zakázky.Datum");

ui::ListValues ordersList() {
    return {.window = "frmZakázky",
            .caption = "Seznam zakázek",
            .twipsSize = QSize(8760, 6000),
            .style = ui::ListStyle::Dialog,
            .recordSource = "DataZakázky",
            .grid = "GridZakázky",
            .columns = {{"Předmět revize", "Předmět_revize"},
                        {"Datum", "Datum"},
                        {"Podnik", "Podnik"},
                        {"Ulice", "Ulice"},
                        {"Město", "Město"},
                        {"Cena", "Cena"},
                        {"Předchozí", "Předchozí"},
                        {"Poznámka", "Poznámka"},
                        {"ID", "ID"}},
            .baseQueryBox = "txtDataZakázky",
            .baseQuery = kOrders,
            .sortClause = kSort,
            .hasCounter = false,
            .limitMessage = "V databázi zakázek musí zůstat alespoň jeden záznam!"};
}

double timed(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double bestOf(int runs, const std::function<void()>& work) {
    double best = 1e30;
    for (int r = 0; r < runs; ++r) best = std::min(best, timed(work));
    return best;
}

void benchmark(int orders) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velinor.mdb"));
    bench::buildOrdersDatabase(path, orders);
    std::printf("\n%d orders\n", orders);

    ui::ListWindow list(ordersList(), {.records = velinor::records::Records::open(path)});
    list.show();
    list.reload();
    QApplication::processEvents();
    list.recordset().moveTo(orders / 2);
    const int runs = orders > 200000 ? 3 : 5;

    // The sum as the framework's walk gives it: the list does not move.
    qint64 walked = 0;
    const double walk = bestOf(runs, [&] {
        walked = 0;
        ui::walkShownRecords(list, [&](const ui::RecordView& record) {
            walked += record.value(QStringLiteral("Cena")).money().halere;
        });
    });
    // The same statement stepped raw, the price read as an integer.
    auto db = data::Database::open(path);
    qint64 raw = 0;
    const double rawWalk = bestOf(runs, [&] {
        const data::TranslatedQuery query = data::translateDialect(kOrders + kSort, *db);
        data::Statement stmt = db->prepare(query.selectSql());
        stmt.bindAll(query.params);
        raw = 0;
        while (stmt.step()) raw += stmt.columnInt64(5);
    });
    std::printf("  %-58s %9.1f ms\n", "walk summing Cena, list not moved", walk);
    std::printf("  %-58s %9.1f ms\n", "raw SQLite stepping the same statement", rawWalk);
    std::printf("  %-58s %9.2f\n", "ratio", walk / rawWalk);
    std::printf("  sums agree: %s; current record still %d\n", walked == raw ? "yes" : "NO",
                list.recordset().AbsolutePosition());

    // For contrast: moving the list's current record order by order (bar,
    // grid and labels follow each move), on the first 10 000 orders.
    const int moves = std::min(orders, 10000);
    const double moving = timed([&] {
        data::Recordset& rs = list.recordset();
        rs.MoveFirst();
        qint64 total = 0;
        for (int n = 0; n < moves; ++n) {
            total += rs.Fields(QStringLiteral("Cena")).value().money().halere;
            list.stepToNextRecord();
        }
        if (total == 42) std::printf(" ");
    });
    std::printf("  %-58s %9.1f ms (%.0f ms for the whole list)\n",
                qPrintable(QStringLiteral("moving the list through %1 orders").arg(moves)), moving,
                moving * orders / moves);

    if (orders <= 200000) {
        // Every tenth order shown, deleted in one transaction.
        std::vector<int> rows;
        for (int row = 0; row < list.recordset().RecordCount(); row += 10) rows.push_back(row);
        const double bulk = timed([&] { list.recordset().deleteRows(rows); });
        std::printf("  %-58s %9.1f ms\n",
                    qPrintable(QStringLiteral("bulk delete of %1 orders (10 %), one transaction")
                                   .arg(rows.size())),
                    bulk);
        // For contrast: one committed delete per order, on 500 of them.
        const double single = timed([&] {
            data::Recordset& rs = list.recordset();
            for (int n = 0; n < 500; ++n) {
                rs.moveTo(n * 10);
                rs.Delete();
            }
        });
        std::printf("  %-58s %9.1f ms (%.0f ms for %zu)\n", "500 deletes, each its own commit",
                    single, single * double(rows.size()) / 500, rows.size());
    }
    std::printf("  peak memory: %.1f MB\n", static_cast<double>(bench::peakKiB()) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<int> sizes;
    for (const QString& arg : app.arguments().mid(1)) sizes.push_back(arg.toInt());
    if (sizes.empty()) sizes = {100000, 1000000};
    std::printf("Times are the best of the runs where more than one was made.\n");
    for (int n : sizes) benchmark(n);
    return 0;
}
