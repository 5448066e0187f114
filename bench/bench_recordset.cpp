// Measures the record source against raw SQLite stepping the same statements,
// on generated databases of N orders and N/10 companies. Prints its figures.
//
//   bench_recordset [N ...]        (default: 100000 1000000)

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "data/Database.h"
#include "data/DialectTranslator.h"
#include "data/RecordSource.h"
#include "data/Schema.h"
#include "data/SqlFunctions.h"

using namespace velinor::data;

namespace {

const QString kOrders = QStringLiteral(
    "SELECT Zakázky.Předmět_revize, Zakázky.Datum, Zakázky.Podnik, Zakázky.Ulice, Zakázky.Město, "
    "Zakázky.Cena, Zakázky.Předchozí, Zakázky.Poznámka, Zakázky.ID\r\nFROM Zakázky");

const char* kSubjects[] = {"Revize elektroinstalace", "Revize hromosvodu",
                           "Kontrola rozvaděče",      "Výchozí revize",
                           "Periodická revize",       "Revize strojů a zařízení",
                           "Měření zemního odporu",   "Revize nouzového osvětlení",
                           "Kontrola spotřebičů",     "Revize přípojky"};
const char* kTowns[] = {"Praha",
                        "Brno",
                        "Ostrava",
                        "Plzeň",
                        "Liberec",
                        "Olomouc",
                        "České Budějovice",
                        "Hradec Králové",
                        "Ústí nad Labem",
                        "Pardubice",
                        "Zlín",
                        "Jihlava",
                        "Čáslav"};
const char* kStreets[] = {"Hlavní",  "Nádražní",  "Školní",    "Zahradní", "Husova", "Komenského",
                          "Žižkova", "Palackého", "Smetanova", "Příčná",   "Dlouhá", "Krátká"};
const char* kFirms[] = {"Elektro",   "Strojírny", "Pekárna", "Stavby",   "Čistírna", "Řeznictví",
                        "Šroubárna", "Železárny", "Chemie",  "Tiskárna", "Mlékárna", "Cukrovar"};
const char* kSurnames[] = {"Novák",   "Svoboda", "Dvořák",  "Černý",  "Procházka",
                           "Kučera",  "Veselý",  "Horák",   "Němec",  "Marek",
                           "Pokorný", "Růžička", "Šťastný", "Chalupa"};

long peakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

void exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", message);
        std::exit(1);
    }
}

void build(const QString& path, int orders) {
    createDatabaseFile(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    registerSqlFunctions(db);
    exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN");
    QRandomGenerator random(42);
    auto pick = [&](const auto& list) {
        return QString::fromUtf8(list[random.bounded(int(std::size(list)))]);
    };
    const int companies = std::max(1, orders / 10);
    std::vector<QByteArray> names;
    sqlite3_stmt* company = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO Podnik (Podnik, Ulice, Město, PSČ, Kontakt, Telefon, \"E-mail\", "
        "IČO, Poznámka) VALUES (?,?,?,?,?,?,?,?,?)",
        -1, &company, nullptr);
    for (int i = 0; i < companies; ++i) {
        names.push_back(
            (pick(kFirms) + " " + pick(kSurnames) + " " + QString::number(i) + " s.r.o.").toUtf8());
        const QByteArray values[] = {
            names.back(),
            (pick(kStreets) + " " + QString::number(random.bounded(1, 200))).toUtf8(),
            pick(kTowns).toUtf8(),
            QByteArray::number(10000 + random.bounded(89999)),
            (pick(kSurnames) + " Jan").toUtf8(),
            QByteArray::number(600000000 + random.bounded(99999999)),
            "info" + QByteArray::number(i) + "@firma.cz",
            QByteArray::number(10000000 + i),
            "Smluvní partner, fakturace čtvrtletně."};
        for (int k = 0; k < 9; ++k)
            sqlite3_bind_text(company, k + 1, values[k].constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(company);
        sqlite3_reset(company);
    }
    sqlite3_finalize(company);

    sqlite3_stmt* order = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Zakázky (Předmět_revize, Datum, Podnik, Ulice, Město, Cena, "
                       "Předchozí, Poznámka) VALUES (?,?,?,?,?,?,?,?)",
                       -1, &order, nullptr);
    const qint64 firstDay = QDate(2000, 1, 1).toJulianDay();
    for (int i = 0; i < orders; ++i) {
        const QByteArray subject =
            (pick(kSubjects) + " " + QString::number(random.bounded(1, 50))).toUtf8();
        const QByteArray street =
            (pick(kStreets) + " " + QString::number(random.bounded(1, 200))).toUtf8();
        const QByteArray town = pick(kTowns).toUtf8();
        const QByteArray note = random.bounded(3) == 0
                                    ? QByteArray("***")
                                    : QByteArray("Zákazník žádá termín ráno, klíče na vrátnici.");
        const qint64 day = firstDay + random.bounded(27 * 365);
        sqlite3_bind_text(order, 1, subject.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(order, 2, day);
        sqlite3_bind_text(order, 3, names[size_t(random.bounded(companies))].constData(), -1,
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(order, 4, street.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(order, 5, town.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(order, 6, random.bounded(100, 5000000));  // haléře
        sqlite3_bind_int64(order, 7, day - 365 * 3);
        sqlite3_bind_text(order, 8, note.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(order);
        sqlite3_reset(order);
    }
    sqlite3_finalize(order);
    exec(db, "COMMIT; ANALYZE");
    sqlite3_close(db);
}

double bestOf(int runs, const std::function<void()>& work) {
    double best = 1e30;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// What a list does on a reload, search or header sort: run the text, count,
// and read the rows of one screen.
void throughRecordSource(const QString& path, const QString& text, qint64& sink) {
    RecordSource source;
    source.setDatabaseName(path);
    source.setRecordSource(text);
    source.Refresh();
    Recordset& rs = source.recordset();
    sink += rs.RecordCount();
    for (int row = 0; row < std::min(30, rs.RecordCount()); ++row)
        for (int c = 0; c < rs.fieldCount(); ++c) sink += rs.valueAt(row, c).toText().size();
}

// The same statement stepped to its end with the C API, every column read.
void throughRawSqlite(const QString& path, const QString& text, qint64& sink) {
    auto db = Database::open(path);
    const std::string sql = translateDialect(text, *db).selectSql();
    const TranslatedQuery query = translateDialect(text, *db);
    Statement stmt = db->prepare(sql);
    stmt.bindAll(query.params);
    sqlite3_stmt* s = stmt.handle();
    const int columns = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c)
            sink += sqlite3_column_bytes(s, c), (void)sqlite3_column_text(s, c);
}

void report(const char* what, double a, double b) {
    std::printf("  %-44s %10.1f ms %10.1f ms %8.2f\n", what, a, b, a / b);
}

void benchmark(int orders) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velinor.mdb"));
    QElapsedTimer timer;
    timer.start();
    build(path, orders);
    // BENCH_KEEP=folder keeps a copy of the generated file, for profiling.
    if (const QString keep = qEnvironmentVariable("BENCH_KEEP"); !keep.isEmpty())
        QFile::copy(path, keep + QStringLiteral("/orders-%1.mdb").arg(orders));
    std::printf("\n%d orders, %d companies (built in %.1f s, file %.1f MB)\n", orders,
                std::max(1, orders / 10), timer.elapsed() / 1000.0, QFile(path).size() / 1e6);
    std::printf("  %-44s %13s %13s %8s\n", "", "record source", "raw SQLite", "ratio");

    auto db = Database::open(path);  // keeps the connection open across the runs, as a window would
    const int runs = orders > 200000 ? 3 : 5;
    qint64 sink = 0;
    const QString sorted = kOrders + QStringLiteral(" ORDER BY Zakázky.Datum");
    const QString byCompany = kOrders + QStringLiteral(" Order By Podnik");
    const QString search = kOrders +
                           QStringLiteral("  WHERE (((Zakázky.Předmět_revize) Like \"*hromo*\"))") +
                           QStringLiteral(" Order By Zakázky.Předmět_revize");

    resetPeak();
    const long before = peakKiB();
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

    const double walkA = bestOf(runs, [&] {
        RecordSource source;
        source.setDatabaseName(path);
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
        while (stmt.step()) total += sqlite3_column_int64(stmt.handle(), 5);
        sink += total;
    });
    report("walk over all records summing Cena", walkA, walkB);
    std::printf("  peak memory of the runs: %.1f MB (process peak before them %.1f MB)\n",
                peakKiB() / 1024.0, before / 1024.0);
    if (sink == 42) std::printf(" ");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    for (const QString& arg : app.arguments().mid(1)) sizes.push_back(arg.toInt());
    if (sizes.empty()) sizes = {100000, 1000000};
    std::printf("Times are the best of the runs; ratio = record source / raw SQLite.\n");
    for (int n : sizes) benchmark(n);
    return 0;
}
