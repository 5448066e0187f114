// Measures the record source against raw SQLite stepping the same statements,
// on generated databases of N orders and N/10 companies. Prints its figures.
//
//   bench_recordset [N ...]        (default: 100000 1000000)

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "GeneratedDatabase.h"
#include "data/Database.h"
#include "data/DialectTranslator.h"
#include "data/RecordSource.h"
#include "data/Schema.h"

using namespace velinor::data;

namespace {

// The text stops after the table name, so that each case can append its own WHERE or ORDER BY; an
// appended piece must begin with a space. Column order matters too: the raw walk in benchmark()
// reads Cena by its index 5, counted from 0, so a column moved or inserted before it needs that
// number changed.
const QString kOrders = QStringLiteral(
    "SELECT Zakázky.Předmět_revize, Zakázky.Datum, Zakázky.Podnik, Zakázky.Ulice, Zakázky.Město, "
    "Zakázky.Cena, Zakázky.Předchozí, Zakázky.Poznámka, Zakázky.ID\r\nFROM Zakázky");

// Returns the shortest of the timed runs in milliseconds. Other activity on the machine lengthens
// a run far more readily than it shortens one, so the minimum is steadier than a mean: runs of 12,
// 10 and 15 ms give 10. With runs of 0 the work is not called and the starting 1e30 comes back.
double bestOf(int runs, const std::function<void()>& work) {
    double best = 1e30;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

// What a list does on a reload, search or header sort: run the text, count,
// and read the rows of one screen.
void throughRecordSource(const QString& path, const QString& text, qint64& sink) {
    RecordSource source;
    source.setDatabase(velinor::data::Database::open(path));
    source.setRecordSource(text);
    source.Refresh();
    Recordset& rs = source.recordset();
    sink += rs.RecordCount();
    // min() stops at the last row when the result has fewer than 30. The text lengths go into sink
    // so that the reads have a use.
    for (int row = 0; row < std::min(30, rs.RecordCount()); ++row)
        for (int c = 0; c < rs.fieldCount(); ++c) sink += rs.valueAt(row, c).toText().size();
}

// The same statement stepped to its end with the C API, every column read.
void throughRawSqlite(const QString& path, const QString& text, qint64& sink) {
    auto db = Database::open(path);
    const std::string sql = translateDialect(text, *db).selectSql();
    const TranslatedQuery query = translateDialect(text, *db);
    Statement stmt = db->prepare(sql);
    // The translation returns its values apart from the SQL text, so they have to be bound before
    // the first step().
    stmt.bindAll(query.params);
    const int columns = int(query.columns.size());
    while (stmt.step())
        for (int c = 0; c < columns; ++c) sink += qint64(stmt.columnText(c).size());
}

// The ratio is a / b: 50 ms against 40 ms prints 1.25, so a figure above 1 means the record source
// was slower. In the list cases it reads the text of at most 30 rows while the raw side reads
// every row, so a ratio below 1 is possible.
void report(const char* what, double a, double b) {
    std::printf("  %-44s %10.1f ms %10.1f ms %8.2f\n", what, a, b, a / b);
}

void benchmark(int orders) {
    // Declared before db and so destroyed after it: that handle is released before the folder and
    // the generated file are removed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velinor.mdb"));
    QElapsedTimer timer;
    timer.start();
    velinor::bench::buildOrdersDatabase(path, orders);
    // BENCH_KEEP=folder keeps a copy of the generated file, for profiling.
    if (const QString keep = qEnvironmentVariable("BENCH_KEEP"); !keep.isEmpty())
        QFile::copy(path, keep + QStringLiteral("/orders-%1.mdb").arg(orders));
    std::printf("\n%d orders, %d companies (built in %.1f s, file %.1f MB)\n", orders,
                std::max(1, orders / 10), static_cast<double>(timer.elapsed()) / 1000.0,
                static_cast<double>(QFile(path).size()) / 1e6);
    std::printf("  %-44s %13s %13s %8s\n", "", "record source", "raw SQLite", "ratio");

    auto db = Database::open(path);  // keeps the connection open across the runs, as a window would
    const int runs = orders > 200000 ? 3 : 5;
    qint64 sink = 0;
    const QString sorted = kOrders + QStringLiteral(" ORDER BY Zakázky.Datum");
    const QString byCompany = kOrders + QStringLiteral(" Order By Podnik");
    const QString search = kOrders +
                           QStringLiteral("  WHERE (((Zakázky.Předmět_revize) Like \"*hromo*\"))") +
                           QStringLiteral(" Order By Zakázky.Předmět_revize");

    // Placed after the build and before the first case, so that the closing memory line can set
    // the runs' peak beside a figure taken before them.
    velinor::bench::resetPeak();
    const long before = velinor::bench::peakKiB();
    struct Case {
        const char* name;
        QString text;
    } cases[] = {{"base query, ORDER BY Zakázky.Datum", sorted},
                 {"header sort, Order By Podnik", byCompany},
                 {"Like \"*hromo*\" on Předmět_revize", search}};
    for (const Case& c : cases) {
        const double a = bestOf(runs, [&] { throughRecordSource(path, c.text, sink); });
        const double b = bestOf(runs, [&] { throughRawSqlite(path, c.text, sink); });
        report(c.name, a, b);
    }

    // Both walks translate and run the same sorted text and sum whole haléře, so no rounding
    // enters. The record source looks Cena up by name for each record, while the raw side takes
    // column 5 directly.
    const double walkA = bestOf(runs, [&] {
        RecordSource source;
        source.setDatabase(velinor::data::Database::open(path));
        source.setRecordSource(sorted);
        source.Refresh();
        Recordset& rs = source.recordset();
        qint64 total = 0;
        for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
            total += rs.Fields(QStringLiteral("Cena")).value().money().halere;
        sink += total;
    });
    const double walkB = bestOf(runs, [&] {
        const TranslatedQuery query = translateDialect(sorted, *db);
        Statement stmt = db->prepare(query.selectSql());
        qint64 total = 0;
        while (stmt.step()) total += stmt.columnInt64(5);
        sink += total;
    });
    report("walk over all records summing Cena", walkA, walkB);

    // A condition of a megabyte: its translation costs time in proportion to its length.
    for (int conditions : {10000, 100000}) {
        QStringList chain;
        for (int i = 0; i < conditions; ++i)
            chain << QStringLiteral("(Zakázky.Město Like \"*a*\" Or Zakázky.ID > %1)").arg(i);
        const QString text =
            kOrders + QStringLiteral(" WHERE ") + chain.join(QStringLiteral(" And "));
        // The timed part is the translation alone: the text is built beforehand and the statement
        // is not run.
        const double ms =
            bestOf(3, [&] { sink += qint64(translateDialect(text, *db).whereSql.size()); });
        std::printf("  %-44s %10.1f ms (%.1f MB of text)\n",
                    qPrintable(QStringLiteral("translating %1 conditions").arg(conditions)), ms,
                    static_cast<double>(text.toUtf8().size()) / 1e6);
    }
    std::printf("  peak memory of the runs: %.1f MB (process peak before them %.1f MB)\n",
                static_cast<double>(velinor::bench::peakKiB()) / 1024.0,
                static_cast<double>(before) / 1024.0);
    // Testing sink makes the summed results count, so that the optimiser cannot drop the work that
    // produced them. At most one space is printed.
    if (sink == 42) std::printf(" ");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    for (const QString& arg : app.arguments().mid(1)) sizes.push_back(arg.toInt());
    // The defaults apply when no size is given at all; a single argument replaces both.
    if (sizes.empty()) sizes = {100000, 1000000};
    std::printf("Times are the best of the runs; ratio = record source / raw SQLite.\n");
    for (int n : sizes) benchmark(n);
    return 0;
}
