/*
 * Builds SQLite files of invented Czech business records for the benchmarks and reads the
 * process's peak memory from /proc. Filling runs in a fixed order: the orders builder creates the
 * file with its tables, companies and orders, and the other lists can then be added to that same
 * file. Each filling step opens its own connection, inserts everything through prepared statements
 * in one transaction, then commits and closes. Random choices come from generators with fixed
 * seeds, so repeated runs of one build measure the same data.
 */
#include "GeneratedDatabase.h"

#include <sqlite3.h>

#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>
#include <vector>

#include "data/Schema.h"
#include "data/SqlFunctions.h"

namespace velinor::bench {

namespace {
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

}  // namespace

// Finds the kernel's high-water mark of resident memory in the status text. A line such as "VmHWM:
// 20480 kB" loses its six-character label and its unit and gives 20480. The result is -1 where the
// file cannot be opened or has no such line.
long peakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Writing 5 asks Linux to set the high-water mark back to the present resident size, so that a
// later peakKiB() covers only what follows. Where the file cannot be opened, the old peak stands.
void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// For statements without rows, several at a time if parted by semicolons. The first that fails
// prints SQLite's message and ends the program, so callers need no check.
static void exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", message);
        std::exit(1);
    }
}

// The file at `path` opened for filling in one transaction, without a journal.
static sqlite3* openForFilling(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // Registered before the first statement, so that inserts and ANALYZE can use whatever the
    // schema needs of the program's own functions.
    data::registerSqlFunctions(db);
    exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN");
    return db;
}

static void finishFilling(sqlite3* db) {
    // ANALYZE stores the statistics SQLite's planner uses to choose indexes, so it runs once all
    // the rows are in.
    exec(db, "COMMIT; ANALYZE");
    sqlite3_close(db);
}

void buildOrdersDatabase(const QString& path, int orders) {
    data::createDatabaseFile(path);
    sqlite3* db = openForFilling(path);
    QRandomGenerator random(42);
    auto pick = [&](const auto& list) {
        return QString::fromUtf8(list[random.bounded(int(std::size(list)))]);
    };
    // At least one company, because every order draws one below: 5 orders would otherwise give 5 /
    // 10 = 0 and an empty range for the draw.
    const int companies = std::max(1, orders / 10);
    std::vector<QByteArray> names;
    sqlite3_stmt* company = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO Podnik (Podnik, Ulice, Město, PSČ, Kontakt, Telefon, \"E-mail\", "
        "IČO, Poznámka) VALUES (?,?,?,?,?,?,?,?,?)",
        -1, &company, nullptr);
    for (int i = 0; i < companies; ++i) {
        // The running number keeps the names distinct even when firm and surname repeat. The names
        // are kept because orders refer to a company by its name, not by its key.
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
        // Parameters count from 1, the array from 0. SQLITE_TRANSIENT makes SQLite copy each text
        // at once, and the length -1 means up to the closing null.
        for (int k = 0; k < 9; ++k)
            sqlite3_bind_text(company, k + 1, values[k].constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(company);
        sqlite3_reset(company);
    }
    sqlite3_finalize(company);

    sqlite3_stmt* order = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Zakázky (Předmět_revize, Datum, Podnik, Ulice, Město, Cena, "
                       "Předchozí, Poznámka, Příští_revize) VALUES (?,?,?,?,?,?,?,?,?)",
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
        // Dates are stored as Julian day numbers. The offset is 0 to 9854 days, so orders fall
        // between 1 January 2000 and 24 December 2026.
        const qint64 day = firstDay + random.bounded(27 * 365);
        sqlite3_bind_text(order, 1, subject.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(order, 2, day);
        // Any company may be drawn, so some get several orders and others may get none.
        sqlite3_bind_text(order, 3, names[size_t(random.bounded(companies))].constData(), -1,
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(order, 4, street.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(order, 5, town.constData(), -1, SQLITE_TRANSIENT);
        // The price is a whole number of hundredths: 12345 stands for 123.45 Kč.
        sqlite3_bind_int64(order, 6, random.bounded(100, 5000000));  // haléře
        // The previous and the next date lie 1095 days either side of the order's own, three years
        // without counting leap days.
        sqlite3_bind_int64(order, 7, qint64(day) - qint64(3) * 365);
        sqlite3_bind_text(order, 8, note.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(order, 9, qint64(day) + qint64(3) * 365);
        sqlite3_step(order);
        sqlite3_reset(order);
    }
    sqlite3_finalize(order);
    finishFilling(db);
}

// Expects a file that already has its tables, as buildOrdersDatabase leaves it. All three lists go
// in within one transaction.
void fillOtherLists(const QString& path, int records) {
    sqlite3* db = openForFilling(path);
    QRandomGenerator random(7);
    auto pick = [&](const auto& list) {
        return QString::fromUtf8(list[random.bounded(int(std::size(list)))]).toUtf8();
    };
    // Inserts `records` rows, asking `values` for the texts of row i. Every field is bound as
    // text, and each row must hold at least `fields` entries.
    const auto fill = [&](const char* sql, int fields, const auto& values) {
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &insert, nullptr);
        for (int i = 0; i < records; ++i) {
            const std::vector<QByteArray> row = values(i);
            for (int k = 0; k < fields; ++k)
                sqlite3_bind_text(insert, k + 1, row[size_t(k)].constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    };
    fill(
        "INSERT INTO Adresář (Příjmení, Jméno, Ulice, Město, PSČ, Telefon, \"E-mail\") VALUES "
        "(?,?,?,?,?,?,?)",
        7, [&](int i) {
            // Built from the row number, the telephone differs in each row, while house numbers
            // repeat after 200 rows.
            return std::vector<QByteArray>{pick(kSurnames),
                                           "Jan",
                                           pick(kStreets) + ' ' + QByteArray::number(i % 200),
                                           pick(kTowns),
                                           QByteArray::number(10000 + i % 89999),
                                           QByteArray::number(600000000 + i),
                                           "jan" + QByteArray::number(i) + "@mail.cz"};
        });
    const qint64 firstDay = QDate(2000, 1, 1).toJulianDay();
    // The diary has its own loop because its date must be bound as an integer, while `fill` binds
    // only text.
    sqlite3_stmt* entry = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Diář (Vyřízeno, Datum, Čas, Předmět) VALUES (?,?,?,?)", -1,
                       &entry, nullptr);
    for (int i = 0; i < records; ++i) {
        // Full hours from 7:00 to 16:00, in turn: row 12 gives 7 + 2, so 9:00.
        const QByteArray time = QByteArray::number(7 + i % 10) + ":00";
        const QByteArray subject = pick(kSubjects) + ' ' + pick(kFirms);
        // Two entries of three are marked "ano". Both texts are literals that outlive the
        // statement, so SQLITE_STATIC spares the copy.
        sqlite3_bind_text(entry, 1, i % 3 ? "ano" : "", -1, SQLITE_STATIC);
        sqlite3_bind_int64(entry, 2, firstDay + random.bounded(27 * 365));
        sqlite3_bind_text(entry, 3, time.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(entry, 4, subject.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(entry);
        sqlite3_reset(entry);
    }
    sqlite3_finalize(entry);
    fill("INSERT INTO Zápisník (Předmět, Poznámka) VALUES (?,?)", 2, [&](int i) {
        return std::vector<QByteArray>{pick(kSubjects) + ' ' + QByteArray::number(i),
                                       "Zavolat, domluvit termín a připravit měřicí přístroje."};
    });
    finishFilling(db);
}

}  // namespace velinor::bench
