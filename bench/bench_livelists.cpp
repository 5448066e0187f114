// What an open list costs and how soon it shows another user's change, on
// the file and on a PostgreSQL server, measured through the orders window
// itself (the records handed to it, the reload command, the live refresh):
//
// - a refresh of an N-order list after the first, against a refresh that
//   opens the file anew each time (what a list did while it looked its
//   database up by address and no other window held it);
// - the delay from another connection's commit (add, change, delete) to the
//   list showing it, with the program's own look interval (1 s for a file);
// - what an idle watching list sends to the server in 5 s (nothing).
//
//   bench_livelists [N]        (default: 200)
//
// The server: see BenchServer.h.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchServer.h"
#include "GeneratedDatabase.h"
#include "data/Database.h"
#include "data/DatabaseCopy.h"
#include "data/Recordset.h"
#include "orders/OrdersWindow.h"
#include "records/Records.h"

using namespace velinor;

namespace {

double msSince(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Spread {
    double best, median, worst;
};

Spread spreadOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2], times.back()};
}

// `before` runs ahead of each timed run, untimed.
Spread timesOf(
    int runs, const std::function<void()>& work, const std::function<void()>& before = [] {}) {
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        before();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(msSince(timer));
    }
    return spreadOf(times);
}

void print(const char* what, const Spread& s) {
    std::printf("  %-52s best %8.3f  median %8.3f  worst %8.3f ms\n", what, s.best, s.median,
                s.worst);
}

// Waits (running the events, as the program does) until `shown`; the delay in ms.
double delayUntil(const std::function<bool()>& shown) {
    QElapsedTimer timer;
    timer.start();
    while (!shown()) {
        if (timer.elapsed() > 10000) return -1;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return msSince(timer);
}

void benchmark(const char* engine, const data::DatabaseAddress& address, int orders) {
    std::printf("\n%s, %d orders\n", engine, orders);
    auto records = records::Records::open(address);
    orders::OrdersWindow list(ui::ListContext{.records = records});
    list.show();
    list.load();
    QApplication::processEvents();

    print("refresh through the list (after the first)", timesOf(50, [&] {
              list.reload();
              QApplication::processEvents();
          }));
    // The reload lets events run (the hourglass): the last one's painting is
    // done before it, untimed.
    print("  of it, the window's reload without painting",
          timesOf(
              50, [&] { list.reload(); }, [] { QApplication::processEvents(); }));
    QApplication::processEvents();
    print("  of it, the record source's refresh alone",
          timesOf(50, [&] { list.dataSource().Refresh(); }));
    print("  of it, painting the window", timesOf(50, [&] { list.repaint(); }));
    if (!address.isServer())
        print("refresh opening the file anew each time", timesOf(50, [&] {
                  auto db = data::Database::openUnshared(address);
                  data::Recordset rs(db, data::translateDialect(list.currentBaseText(), *db));
                  for (int row = 0; row < std::min(rs.RecordCount(), 30); ++row) rs.valueAt(row, 0);
              }));

    // Another user: a connection of its own.
    auto other = records::Records::open(address);
    const int price = list.recordset().fieldIndex(QStringLiteral("Cena"));
    const int id = list.recordset().fieldIndex(QStringLiteral("ID"));
    std::vector<double> adds, changes, deletes;
    for (int k = 0; k < 10; ++k) {
        auto rs = other->recordset(QStringLiteral("Zakázky"));
        const int before = list.recordset().RecordCount();
        rs->AddNew();
        rs->Fields(QStringLiteral("Předmět_revize")).setValue(QStringLiteral("Živě %1").arg(k));
        rs->Update();
        adds.push_back(delayUntil([&] { return list.recordset().RecordCount() == before + 1; }));
        // The list holds the rows it shows: only a refresh shows the change.
        for (int row = 0; row < list.recordset().RecordCount(); ++row)
            list.recordset().valueAt(row, price);
        rs->MoveLast();
        rs->Edit();
        rs->Fields(QStringLiteral("Cena")).setValue(QStringLiteral("%1").arg(k + 1));
        const qint64 key = rs->Fields(QStringLiteral("ID")).value().integer();
        rs->Update();
        changes.push_back(delayUntil([&] {
            const data::Recordset& shown = list.recordset();
            for (int row = shown.RecordCount() - 1; row >= 0; --row)
                if (shown.valueAt(row, id).integer() == key)
                    return shown.valueAt(row, price).money().halere == (k + 1) * 100;
            return false;
        }));
        rs->Delete();
        deletes.push_back(delayUntil([&] { return list.recordset().RecordCount() == before; }));
    }
    print("another user's add shown after", spreadOf(adds));
    print("another user's change shown after", spreadOf(changes));
    print("another user's delete shown after", spreadOf(deletes));

    const qint64 trips = records->database().roundTrips();
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    std::printf("  %-52s %lld\n", "requests sent in 5 s of an idle watching list",
                static_cast<long long>(records->database().roundTrips() - trips));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int orders = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velinor.mdb"));
    bench::buildOrdersDatabase(path, orders);
    benchmark("file", path, orders);

    bench::Server server;
    const data::DatabaseAddress onServer = server.database(QStringLiteral("velinor_live"));
    data::copyFileToServer(path, onServer);
    benchmark("server", onServer, orders);
    server.drop(QStringLiteral("velinor_live"));
    return 0;
}
