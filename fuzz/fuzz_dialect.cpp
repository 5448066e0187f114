// Query texts of the dialect: translated against the program's real schema and,
// when the translation is accepted, run, so that SQLite sees every statement the
// translator can produce. A DataError is the expected answer to a bad text;
// anything else (another exception, a crash, a sanitizer report) is a fault.

#include <QDate>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "data/Clock.h"
#include "data/DataError.h"
#include "data/Database.h"
#include "data/DialectTranslator.h"
#include "data/RecordSource.h"
#include "data/Recordset.h"
#include "data/Schema.h"

namespace {

using namespace velinor::data;

QTemporaryDir* folder = nullptr;
QString databasePath;
std::shared_ptr<Database> database;

using FieldValues = std::vector<std::pair<const char*, Value>>;

void append(const char* table, const FieldValues& fields) {
    RecordSource source;
    source.setDatabase(databasePath);
    source.setRecordSource(QString::fromUtf8(table));
    source.Refresh();
    Recordset& rs = source.recordset();
    rs.AddNew();
    for (const auto& [name, value] : fields) rs.Fields(QString::fromUtf8(name)).setValue(value);
    rs.Update();
}

// A few records in every table, so that conditions meet real values: texts with
// Czech letters and wildcard characters, dates on both sides of today, empty
// fields, prices with haléře.
void fillTables() {
    append("Podnik", {{"Podnik", "Elektro Novák"},
                      {"Ulice", "Hlavní 12"},
                      {"Město", "Praha"},
                      {"PSČ", "110 00"},
                      {"E-mail", "novak@x.cz"},
                      {"IČO", "12345678"}});
    append("Podnik", {{"Podnik", "ČEZ"}, {"Město", "Brno"}, {"Kontakt", "Šťastný"}});
    append("Podnik", {{"Podnik", "Firma \"Elektro\" s.r.o."}, {"Poznámka", "a\tb\r\nc"}});
    append("Podnik", {{"Podnik", "Sklad [A] *50%_off*"}});
    append("Zakázky", {{"Předmět_revize", "Revize hromosvodu"},
                       {"Datum", QDate(2003, 11, 24)},
                       {"Podnik", "Elektro Novák"},
                       {"Cena", Money{150000}},
                       {"Předchozí", QDate(1996, 5, 10)}});
    append("Zakázky", {{"Předmět_revize", "chata u lesa"},
                       {"Datum", QDate(2026, 12, 12)},
                       {"Podnik", "ČEZ"},
                       {"Cena", Money{25050}}});
    append("Zakázky", {{"Předmět_revize", "Hala 7"}, {"Datum", QDate(2029, 12, 31)}});
    append("Adresář", {{"Příjmení", "Černý"}, {"Jméno", "Petr"}, {"Telefon", "+420 123"}});
    append("Adresář", {{"Příjmení", "Nováková"}, {"E-mail", "e@x.cz"}});
    append("Diář", {{"Vyřízeno", "NE"},
                    {"Datum", QDate(2026, 12, 12)},
                    {"Čas", "08:30"},
                    {"Předmět", "ráno"}});
    append("Diář", {{"Vyřízeno", "ANO"}, {"Datum", QDate(1999, 12, 31)}, {"Čas", "14:00"}});
    append("Zápisník", {{"Předmět", "Nákup"}, {"Poznámka", "kabely"}});
    append("Zápisník", {{"Předmět", "Auto"}});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Date() must give the same answer on every run of an input.
    Clock::setTodayProvider([] { return QDate(2026, 12, 12); });
    folder = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/velinor-fuzz-XXXXXX"));
    if (!folder->isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        std::abort();
    }
    std::atexit([] { delete folder; });
    databasePath = folder->filePath(QStringLiteral("velinor.mdb"));
    try {
        createDatabaseFile(databasePath);
        // Kept open for the whole run: every query shares this connection.
        // Closed by an exit handler, because the static pointer itself would
        // be destroyed after Database's registry of open files.
        database = Database::open(databasePath);
        std::atexit([] { database.reset(); });
        fillTables();
    } catch (const DataError& e) {
        std::fprintf(stderr, "cannot prepare the database: %s\n", e.what());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    TranslatedQuery query;
    try {
        query = translateDialect(text, *database);
    } catch (const DataError&) {
        return 0;
    }
    try {
        Recordset rs(database, std::move(query));
        const int rows = std::min(rs.RecordCount(), 3);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < rs.fieldCount(); ++column)
                (void)rs.valueAt(row, column).toText();
        if (rs.RecordCount() > 0) {
            rs.MoveLast();
            for (int column = 0; column < rs.fieldCount(); ++column)
                (void)rs.Fields(column).value();
        }
    } catch (const DataError&) {
    }
    return 0;
}
