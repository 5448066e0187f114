// The same list actions through the record source on the file and on a
// PostgreSQL server side by side, at N orders and N/10 companies: the first
// screen, a header sort, a Like search, the sum window's sum, a walk over
// every shown order, adds and edits that move Převzato, a bulk delete of
// every tenth; the missed dates beside the revisions coming due and the
// reminder's count at start. Prints times, the ratio
// server / file and the server's round trips.
//
//   bench_engines [N ...]        (default: 100000 1000000)
//
// The server: see BenchServer.h; each size gets a database of its own.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <functional>

#include "BenchServer.h"
#include "GeneratedDatabase.h"
#include "RawEngines.h"
#include "data/Clock.h"
#include "data/Database.h"
#include "data/DatabaseCopy.h"
#include "data/DialectTranslator.h"
#include "data/RecordSource.h"
#include "data/Transaction.h"
#include "data/TranslatedQuery.h"
#include "orders/DueRevisions.h"
#include "orders/OrderQueries.h"

using namespace velinor::data;

namespace {

const QString kOrders = QStringLiteral(
    "SELECT Zakázky.Předmět_revize, Zakázky.Datum, Zakázky.Podnik, Zakázky.Ulice, Zakázky.Město, "
    "Zakázky.Cena, Zakázky.Předchozí, Zakázky.Poznámka, Zakázky.ID\r\nFROM Zakázky");
const QString kSorted = kOrders + QStringLiteral(" ORDER BY Zakázky.Datum");

// A statement of the engine's SQL and its parameters.
struct RawQuery {
    std::string sql;
    std::vector<Value> params;
};
using RawStatement = std::function<RawQuery(const Database&)>;

struct Figure {
    double ms = 1e30;
    qint64 roundTrips = 0;
};

// The best of the runs of `work` on one database, with the round trips of one run.
Figure measure(int runs, const DatabaseAddress& address, const std::function<void()>& work) {
    auto db = Database::open(address);
    Figure figure;
    for (int r = 0; r < runs; ++r) {
        const qint64 trips = db->roundTrips();
        QElapsedTimer timer;
        timer.start();
        work();
        figure.ms = std::min(figure.ms, double(timer.nsecsElapsed()) / 1e6);
        figure.roundTrips = db->roundTrips() - trips;
    }
    return figure;
}

std::unique_ptr<RecordSource> openList(const DatabaseAddress& address, const QString& text) {
    auto source = std::make_unique<RecordSource>();
    source->setDatabase(velinor::data::Database::open(address));
    source->setRecordSource(text);
    source->Refresh();
    return source;
}

// What a list does on opening, a search or a header sort: run the text and
// read the rows of one screen; with `whole`, also wait for the whole key list
// (what the counter, a walk or a move to the end wait for).
void showFirstScreen(const DatabaseAddress& address, const QString& text, qint64& sink,
                     bool whole = false) {
    auto source = openList(address, text);
    Recordset& rs = source->recordset();
    for (int row = 0; row < std::min(30, rs.knownCount()); ++row)
        for (int c = 0; c < rs.fieldCount(); ++c) sink += rs.valueAt(row, c).toText().size();
    if (whole) sink += rs.RecordCount();
}

// What the order dialog's save does: read the record for the edit, change
// one field, write it with its check.
void saveEdit(Recordset& rs, int row, const char* field, const Value& value) {
    rs.moveTo(row);
    rs.readForEdit();
    rs.Edit();
    rs.Fields(field).setValue(value);
    rs.Update();
}

void benchmark(const velinor::bench::Server& server, int orders) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velinor.mdb"));
    QElapsedTimer timer;
    timer.start();
    velinor::bench::buildOrdersDatabase(path, orders);
    const double built = double(timer.restart()) / 1000.0;
    const QString name = QStringLiteral("velinor_bench_%1").arg(orders);
    const DatabaseAddress onServer = server.database(name);
    copyFileToServer(path, onServer);
    Database::open(onServer)->execute("VACUUM ANALYZE");
    std::printf(
        "\n%d orders, %d companies (file built in %.1f s, %.1f MB; copied onto the "
        "server in %.1f s)\n",
        orders, std::max(1, orders / 10), built, double(QFile(path).size()) / 1e6,
        double(timer.elapsed()) / 1000.0);
    std::printf("  %-40s %10s %10s %7s %12s %11s %11s %6s %6s\n", "", "file", "server", "ratio",
                "round trips", "raw SQLite", "raw libpq", "f/raw", "s/raw");

    const DatabaseAddress file(path);
    const auto keepFile = Database::open(file);  // connections stay open, as a window's would
    const auto keepServer = Database::open(onServer);
    const int runs = orders > 200000 ? 3 : 5;
    qint64 sink = 0;
    // The same statement through the bare engines, on connections kept open.
    const std::unique_ptr<velinor::bench::RawEngine> raw[2] = {
        velinor::bench::RawEngine::open(file), velinor::bench::RawEngine::open(onServer)};
    const auto rawFigure = [&](int times, const DatabaseAddress& at,
                               const RawStatement& statement) {
        if (!statement) return 0.0;
        const RawQuery query = statement(at.isServer() ? *keepServer : *keepFile);
        double best = 1e30;
        for (int r = 0; r < times; ++r) {
            QElapsedTimer timer;
            timer.start();
            sink += raw[at.isServer() ? 1 : 0]->run(query.sql, query.params);
            best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
        }
        return best;
    };
    const auto row = [&](const char* what, const std::function<void(const DatabaseAddress&)>& work,
                         int times, const RawStatement& statement = {}) {
        const Figure a = measure(times, file, [&] { work(file); });
        const Figure b = measure(times, onServer, [&] { work(onServer); });
        std::printf("  %-40s %7.1f ms %7.1f ms %7.2f %12lld", what, a.ms, b.ms, b.ms / a.ms,
                    static_cast<long long>(b.roundTrips));
        if (statement) {
            const double rawFile = rawFigure(times, file, statement);
            const double rawServer = rawFigure(times, onServer, statement);
            std::printf(" %8.1f ms %8.1f ms %6.2f %6.2f", rawFile, rawServer, a.ms / rawFile,
                        b.ms / rawServer);
        }
        std::printf("\n");
        std::fflush(stdout);
    };

    // Each list's first screen, then the same with its whole key list in.
    const auto screens = [&](const char* what, const QString& text) {
        row(
            what, [&](const DatabaseAddress& at) { showFirstScreen(at, text, sink); }, runs,
            [&](const Database& db) {
                const TranslatedQuery query = translateDialect(text, db);
                return RawQuery{query.firstRowsSql(db.blockRows()), query.params};
            });
        row(
            "  … and the whole key list in",
            [&](const DatabaseAddress& at) { showFirstScreen(at, text, sink, true); }, runs,
            [&](const Database& db) {
                const TranslatedQuery query = translateDialect(text, db);
                return RawQuery{query.keySql(), query.params};
            });
    };
    screens("first screen, ORDER BY Zakázky.Datum", kSorted);
    screens("missed dates, first screen",
            velinor::orders::queries::missedDates + velinor::orders::queries::sortClause);
    screens("revisions due in 30 days, first screen",
            velinor::orders::dueRevisionsText(Clock::today(), 30) +
                velinor::orders::queries::dueSortClause);
    row(
        "reminder count at start (own connection)",
        [&](const DatabaseAddress& at) {
            const auto counts = velinor::orders::countDueRevisions(at, Clock::today(), 30);
            sink += counts.soon + counts.overdue;
        },
        runs);
    screens("header sort, Order By Podnik", kOrders + QStringLiteral(" Order By Podnik"));
    screens("Like \"*hromo*\" on Předmět_revize",
            kOrders + QStringLiteral(" WHERE (((Zakázky.Předmět_revize) Like "
                                     "\"*hromo*\")) Order By Zakázky.Předmět_revize"));

    // The list is open; the sum window and the walk work on what it shows.
    std::unique_ptr<RecordSource> lists[2] = {openList(file, kSorted), openList(onServer, kSorted)};
    const auto shown = [&](const DatabaseAddress& at) -> Recordset& {
        return lists[at.isServer() ? 1 : 0]->recordset();
    };
    row(
        "sum of Cena (the sum window)",
        [&](const DatabaseAddress& at) {
            Recordset& rs = shown(at);
            sink += rs.sumMoney(rs.fieldIndex("Cena")).value_or(0);
        },
        runs);
    row(
        "walk over every shown order (printout)",
        [&](const DatabaseAddress& at) {
            Recordset& rs = shown(at);
            const int price = rs.fieldIndex("Cena");
            for (int r = 0; r < rs.RecordCount(); ++r)
                if (const Value v = rs.valueAt(r, price); v.isMoney()) sink += v.money().halere;
        },
        1,
        [&](const Database& db) {
            const TranslatedQuery query = translateDialect(kSorted, db);
            return RawQuery{query.selectSql(), query.params};
        });
    // A save reads the record locked, compares it with what the edit read,
    // then writes: beside the bare UPDATE of the same field in a transaction.
    int edited = 0;
    row(
        "save an edit, with its check",
        [&](const DatabaseAddress& at) {
            ++edited;
            saveEdit(shown(at), 1000 + edited % 1000, "Poznámka",
                     QStringLiteral("upraveno %1").arg(edited));
        },
        runs * 4);
    row(
        "the same UPDATE alone",
        [&](const DatabaseAddress& at) {
            auto db = Database::open(at);
            Recordset& rs = shown(at);
            const qint64 key = rs.valueAt(2000 + edited++ % 1000, rs.fieldIndex("ID")).integer();
            Transaction transaction(*db);
            Statement update = db->prepare(
                "UPDATE \"Zakázky\" SET \"Poznámka\" = " + db->dialect().parameterSql(1) +
                " WHERE \"ID\" = " + db->dialect().parameterSql(2));
            update.bind(1, QStringLiteral("upraveno %1").arg(edited));
            update.bind(2, Value(key));
            update.step();
            transaction.commit();
        },
        runs * 4);
    // Writes that move Převzato: the triggers set it in the order before.
    row(
        "add a later order of a company and subject",
        [&](const DatabaseAddress& at) {
            Recordset& rs = shown(at);
            const int from = 3000 + edited++ % 1000;
            const Value company = rs.valueAt(from, rs.fieldIndex("Podnik"));
            const Value subject = rs.valueAt(from, rs.fieldIndex("Předmět_revize"));
            rs.AddNew();
            rs.Fields("Podnik").setValue(company);
            rs.Fields("Předmět_revize").setValue(subject);
            rs.Fields("Datum").setValue(Value(Clock::today()));
            rs.Update();
        },
        runs * 4);
    row(
        "save an edit of an order's date",
        [&](const DatabaseAddress& at) {
            ++edited;
            saveEdit(shown(at), 4000 + edited % 1000, "Datum",
                     Value(Clock::today().addDays(-edited)));
        },
        runs * 4);
    row(
        "delete every tenth shown order",
        [&](const DatabaseAddress& at) {
            Recordset& rs = shown(at);
            std::vector<int> rows;
            for (int r = 0; r < rs.RecordCount(); r += 10) rows.push_back(r);
            rs.deleteRows(rows);
        },
        1);
    screens("first screen after the delete", kSorted);
    // Until the table is vacuumed (the program starts it after a bulk
    // delete; else autovacuum), its key list is read from the table as well
    // as from the index.
    QElapsedTimer waited;
    waited.start();
    for (bool done = false; !done && waited.elapsed() < 300000;) {
        Statement vacuumed = keepServer->prepare(
            "SELECT last_autovacuum IS NOT NULL OR last_vacuum IS NOT NULL FROM "
            "pg_stat_user_tables WHERE relname = "
            "'Zakázky'");
        done = vacuumed.step() && vacuumed.columnText(0) == "t";
        if (!done) QThread::sleep(1);
    }
    std::printf("  (the table was vacuumed %.0f s after)\n", double(waited.elapsed()) / 1000.0);
    screens("first screen once the table is vacuumed", kSorted);
    std::printf("  peak memory: %.1f MB\n", double(velinor::bench::peakKiB()) / 1024.0);
    lists[0].reset();
    lists[1].reset();
    if (sink == 42) std::printf(" ");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    for (const QString& arg : app.arguments().mid(1)) sizes.push_back(arg.toInt());
    if (sizes.empty()) sizes = {100000, 1000000};
    velinor::bench::Server server;
    std::printf(
        "Times are the best of the runs (one run for the walk and the delete);\n"
        "ratio = server / file; round trips of one run on the server.\n");
    for (int n : sizes) {
        benchmark(server, n);
        // BENCH_KEEP=1 keeps the server's database, for looking at its plans.
        if (qEnvironmentVariable("BENCH_KEEP") != "1")
            server.drop(QStringLiteral("velinor_bench_%1").arg(n));
    }
    return 0;
}
