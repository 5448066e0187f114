// Appends of orders through velinor-query --append, as an office imports a
// spreadsheet, on the file and on a PostgreSQL server side by side: orders per
// second at each size; then, on the server, the latency of single saves of
// orders of other companies (a date moved, a new order) made while an import
// of 20 000 orders runs, as another technician's would be.
//
//   bench_appends [N ...]        (default: 2000 20000 100000)
//
// Each run starts from 10 000 orders of 1 000 companies; the imported orders
// belong to the first half of the companies, the saves to the second.

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>

#include "BenchServer.h"
#include "GeneratedDatabase.h"
#include "data/Database.h"
#include "data/DatabaseCopy.h"
#include "data/RecordSource.h"

using namespace velinor::data;

namespace {

// Gives 10000 / 10 = 1000 companies, of which the imports use the first 500.
constexpr int kBaseOrders = 10000;

// Ordered by key, so the list's halves are the same at each run: the import draws from the front
// and the concurrent saves use the last name.
QStringList companyNames(const QString& file) {
    QStringList names;
    Statement all = Database::open(DatabaseAddress(file))
                        ->prepare("SELECT \"Podnik\" FROM \"Podnik\" ORDER BY \"ID\"");
    while (all.step()) {
        // The view is turned into a QString before the next step, which may replace the column's
        // buffer.
        const std::string_view name = all.columnText(0);
        names << QString::fromUtf8(name.data(), qsizetype(name.size()));
    }
    return names;
}

// N orders of the first half of the companies, as tab-separated text.
QByteArray importText(const QStringList& companies, int orders) {
    // The fixed seed gives the file and the server the same rows at a given size.
    QRandomGenerator random(7);
    const char* subjects[] = {"Revize elektroinstalace", "Revize hromosvodu", "Kontrola rozvaděče",
                              "Periodická revize", "Měření zemního odporu"};
    // The heading names the columns the values below belong to, in the same order.
    QByteArray text = "Předmět_revize\tDatum\tPodnik\tCena\n";
    const qint64 firstDay = QDate(2020, 1, 1).toJulianDay();
    for (int i = 0; i < orders; ++i) {
        // A line reads like "Revize hromosvodu 7", "5.3.2021", a company and "1234,50", parted by
        // tabs, with a day-first date and a decimal comma. Halving the company count keeps the
        // draw to the first half, so at least two companies are needed.
        text += QString::fromUtf8(subjects[random.bounded(int(std::size(subjects)))]).toUtf8() +
                ' ' + QByteArray::number(random.bounded(1, 20)) + '\t' +
                QDate::fromJulianDay(firstDay + random.bounded(7 * 365))
                    .toString(QStringLiteral("d.M.yyyy"))
                    .toUtf8() +
                '\t' + companies[random.bounded(int(companies.size() / 2))].toUtf8() + '\t' +
                QByteArray::number(random.bounded(100, 50000)) + ",50\n";
    }
    return text;
}

QStringList appendArguments(const DatabaseAddress& address) {
    if (address.isServer())
        return {QStringLiteral("--server"), address.location(), QStringLiteral("--append"),
                QStringLiteral("Zakázky")};
    return {address.location(), QStringLiteral("--append"), QStringLiteral("Zakázky")};
}

// Starts the tool and hands it the whole input, returning once everything is written; the caller
// waits for the exit. Errors the tool prints go straight to the benchmark's own error output.
void startAppend(QProcess& process, const DatabaseAddress& address, const QByteArray& input) {
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // VELINOR_BENCH_QUERY names another build of the tool, to compare with.
    const QString tool = qEnvironmentVariable("VELINOR_BENCH_QUERY", QStringLiteral(VELINOR_QUERY));
    process.start(tool, appendArguments(address));
    if (!process.waitForStarted(-1)) qFatal("velinor-query did not start");
    process.write(input);
    while (process.bytesToWrite() > 0) process.waitForBytesWritten(-1);
    // Closing the channel is how the tool learns that its input has ended; without it a reader
    // waiting for more would never finish.
    process.closeWriteChannel();
}

// The time runs from before the start of the process to its exit, so it includes starting up and
// connecting, not just the inserts.
double appendSeconds(const DatabaseAddress& address, const QByteArray& input) {
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    startAppend(process, address, input);
    process.waitForFinished(-1);
    if (process.exitCode() != 0) qFatal("the append failed");
    return double(timer.nsecsElapsed()) / 1e9;
}

// A fresh server database holding the base file's records.
DatabaseAddress serverCopy(const velinor::bench::Server& server, const QString& base) {
    // The same name is used each time and database() drops the earlier one first, so no connection
    // to an earlier copy may still be open.
    const DatabaseAddress address = server.database(QStringLiteral("velinor_appends"));
    copyFileToServer(base, address);
    // Gives the planner statistics for the freshly copied rows, so the timing does not depend on
    // when autovacuum gets to them.
    Database::open(address)->execute("VACUUM ANALYZE");
    return address;
}

// Sorts its own copy and leaves the caller's order alone. For an even count it takes the upper of
// the two middle values: 1, 2, 3, 4 gives 3.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Saves of orders of a company outside the import while it runs.
void savesDuringImport(const velinor::bench::Server& server, const QString& base,
                       const QStringList& companies, int orders) {
    const DatabaseAddress address = serverCopy(server, base);
    // The last company lies outside the half the import draws from, so saves and import never
    // write orders of the same company.
    const QString company = companies.back();
    RecordSource source;
    source.setDatabase(velinor::data::Database::open(address));
    source.setRecordSource(
        QStringLiteral("SELECT Zakázky.Předmět_revize, Zakázky.Datum, Zakázky.Podnik, "
                       "Zakázky.Cena, Zakázky.ID FROM Zakázky WHERE Zakázky.Podnik = \"%1\"")
            .arg(company));
    source.Refresh();
    Recordset& rs = source.recordset();
    // The edits below always work on row 0, so there must be one.
    if (rs.RecordCount() == 0) qFatal("the company has no orders");

    QProcess import;
    QElapsedTimer whole;
    // Started before the input is generated, so the seconds printed for the import include making
    // its text.
    whole.start();
    startAppend(import, address, importText(companies, orders));
    QThread::msleep(300);  // the import is under way
    std::vector<double> edits, adds;
    // Negative means that no round has been timed yet.
    double first = -1;
    // Each round times one edit and one new order. The wait of up to 50 ms at its end spaces the
    // rounds and lets QProcess notice the import's exit, as no event loop runs here.
    for (int k = 0; import.state() == QProcess::Running; ++k) {
        QElapsedTimer timer;
        timer.start();
        rs.moveTo(0);
        rs.readForEdit();
        rs.Edit();
        // The date moves on with k, so each round writes a new value: round 0 gives 1 January 2001
        // and round 31 gives 1 February.
        rs.Fields("Datum").setValue(QDate(2001, 1, 1).addDays(k));
        rs.Update();
        const double edit = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        rs.AddNew();
        rs.Fields("Předmět_revize").setValue(QStringLiteral("Revize hromosvodu"));
        rs.Fields("Podnik").setValue(company);
        rs.Fields("Datum").setValue(QDate(2002, 1, 1).addDays(k));
        rs.Update();
        const double add = double(timer.nsecsElapsed()) / 1e6;
        // The first round is also kept by itself, since its edit and new order are the first made
        // on this connection.
        if (first < 0) first = edit + add;
        if (import.state() != QProcess::Running) break;  // the save may have waited for its end
        edits.push_back(edit);
        adds.push_back(add);
        import.waitForFinished(50);
    }
    import.waitForFinished(-1);
    if (import.exitCode() != 0) qFatal("the import failed");
    std::printf(
        "\nWhile %d orders were appended on the server (%.1f s), %zu saves of another "
        "company's orders:\n",
        orders, double(whole.elapsed()) / 1000.0, edits.size());
    std::printf("  %-32s %10.1f ms\n", "the first edit and new order", first);
    // An empty list has no largest element to read, so the figures are printed only when at least
    // one round was recorded.
    if (edits.empty()) {
        std::printf("  none completed while the import ran\n");
    } else {
        std::printf("  %-32s %10.1f ms median %10.1f ms longest\n", "date moved (edit + check)",
                    median(edits), *std::max_element(edits.begin(), edits.end()));
        std::printf("  %-32s %10.1f ms median %10.1f ms longest\n", "new order", median(adds),
                    *std::max_element(adds.begin(), adds.end()));
    }
    // `source` still holds its connection here, which the forced drop ends.
    server.drop(QStringLiteral("velinor_appends"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    for (const QString& arg : app.arguments().mid(1)) sizes.push_back(arg.toInt());
    if (sizes.empty()) sizes = {2000, 20000, 100000};
    velinor::bench::Server server;
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("base.mdb"));
    // The base is built once and only copied afterwards, so every size starts from the same
    // records.
    velinor::bench::buildOrdersDatabase(base, kBaseOrders);
    const QStringList companies = companyNames(base);

    std::printf("Appends through velinor-query --append, one run each, onto %d orders:\n",
                kBaseOrders);
    std::printf("  %-10s %12s %12s %12s %12s\n", "orders", "file s", "orders/s", "server s",
                "orders/s");
    for (int n : sizes) {
        const QByteArray input = importText(companies, n);
        const QString work = dir.filePath(QStringLiteral("work.mdb"));
        // QFile::copy does not overwrite, so the copy left by the previous size has to go first.
        QFile::remove(work);
        QFile::copy(base, work);
        const double file = appendSeconds(DatabaseAddress(work), input);
        // The server copy is made while the argument is evaluated, before appendSeconds starts its
        // timer, so copying is not counted.
        const double onServer = appendSeconds(serverCopy(server, base), input);
        server.drop(QStringLiteral("velinor_appends"));
        std::printf("  %-10d %12.2f %12.0f %12.2f %12.0f\n", n, file, n / file, onServer,
                    n / onServer);
        // Shows each line at once, as the next size may take long.
        std::fflush(stdout);
    }
    savesDuringImport(server, base, companies, 20000);
    return 0;
}
