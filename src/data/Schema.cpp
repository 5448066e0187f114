#include "Schema.h"

#include <sqlite3.h>

#include <QFileInfo>

#include "DataError.h"
#include "SqlFunctions.h"

namespace velinor::data {

// Dates are stored as Julian day numbers (DATE), prices as whole haléře
// (CURRENCY); every text compares in Czech order (collation CZECH). ID is the
// row key that the engine assigns; AUTOINCREMENT keeps it from being reused.
const char* schemaSql() {
    return R"sql(
CREATE TABLE "Podnik" (
  "Podnik" TEXT COLLATE CZECH,
  "Ulice" TEXT COLLATE CZECH,
  "Město" TEXT COLLATE CZECH,
  "PSČ" TEXT COLLATE CZECH,
  "Kontakt" TEXT COLLATE CZECH,
  "Telefon" TEXT COLLATE CZECH,
  "Fax" TEXT COLLATE CZECH,
  "Mobil" TEXT COLLATE CZECH,
  "E-mail" TEXT COLLATE CZECH,
  "IČO" TEXT COLLATE CZECH,
  "DIČ" TEXT COLLATE CZECH,
  "Poznámka" LONGTEXT COLLATE CZECH,
  "ID" INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE TABLE "Zakázky" (
  "Předmět_revize" TEXT COLLATE CZECH,
  "Datum" DATE,
  "Podnik" TEXT COLLATE CZECH,
  "Ulice" TEXT COLLATE CZECH,
  "Město" TEXT COLLATE CZECH,
  "Cena" CURRENCY,
  "Předchozí" DATE,
  "Poznámka" LONGTEXT COLLATE CZECH,
  "ID" INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE TABLE "Adresář" (
  "Příjmení" TEXT COLLATE CZECH,
  "Jméno" TEXT COLLATE CZECH,
  "Ulice" TEXT COLLATE CZECH,
  "Město" TEXT COLLATE CZECH,
  "PSČ" TEXT COLLATE CZECH,
  "Telefon" TEXT COLLATE CZECH,
  "Mobil" TEXT COLLATE CZECH,
  "Fax" TEXT COLLATE CZECH,
  "E-mail" TEXT COLLATE CZECH,
  "Poznámka" LONGTEXT COLLATE CZECH,
  "ID" INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE TABLE "Diář" (
  "Vyřízeno" TEXT COLLATE CZECH,
  "Datum" DATE,
  "Čas" TEXT COLLATE CZECH,
  "Předmět" TEXT COLLATE CZECH,
  "Poznámka" LONGTEXT COLLATE CZECH,
  "ID" INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE TABLE "Zápisník" (
  "Předmět" TEXT COLLATE CZECH,
  "Poznámka" LONGTEXT COLLATE CZECH,
  "ID" INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX "Podnik_Podnik" ON "Podnik" ("Podnik");
CREATE INDEX "Podnik_Ulice" ON "Podnik" ("Ulice");
CREATE INDEX "Podnik_Město" ON "Podnik" ("Město");
CREATE INDEX "Podnik_Kontakt" ON "Podnik" ("Kontakt");
CREATE INDEX "Zakázky_Datum" ON "Zakázky" ("Datum");
CREATE INDEX "Zakázky_Předchozí" ON "Zakázky" ("Předchozí");
CREATE INDEX "Zakázky_Předmět_revize" ON "Zakázky" ("Předmět_revize");
CREATE INDEX "Zakázky_Podnik" ON "Zakázky" ("Podnik");
CREATE INDEX "Zakázky_Město" ON "Zakázky" ("Město");
CREATE INDEX "Zakázky_Ulice" ON "Zakázky" ("Ulice");
CREATE INDEX "Adresář_Příjmení" ON "Adresář" ("Příjmení");
CREATE INDEX "Diář_Datum_Čas" ON "Diář" ("Datum", "Čas");
CREATE INDEX "Zápisník_Předmět" ON "Zápisník" ("Předmět");
)sql";
}

const std::vector<std::pair<QString, QStringList>>& programTables() {
    static const std::vector<std::pair<QString, QStringList>> tables = {
        {QStringLiteral("Podnik"),
         {QStringLiteral("Podnik"), QStringLiteral("Ulice"), QStringLiteral("Město"),
          QStringLiteral("PSČ"), QStringLiteral("Kontakt"), QStringLiteral("Telefon"),
          QStringLiteral("Fax"), QStringLiteral("Mobil"), QStringLiteral("E-mail"),
          QStringLiteral("IČO"), QStringLiteral("DIČ"), QStringLiteral("Poznámka"),
          QStringLiteral("ID")}},
        {QStringLiteral("Zakázky"),
         {QStringLiteral("Předmět_revize"), QStringLiteral("Datum"), QStringLiteral("Podnik"),
          QStringLiteral("Ulice"), QStringLiteral("Město"), QStringLiteral("Cena"),
          QStringLiteral("Předchozí"), QStringLiteral("Poznámka"), QStringLiteral("ID")}},
        {QStringLiteral("Adresář"),
         {QStringLiteral("Příjmení"), QStringLiteral("Jméno"), QStringLiteral("Ulice"),
          QStringLiteral("Město"), QStringLiteral("PSČ"), QStringLiteral("Telefon"),
          QStringLiteral("Mobil"), QStringLiteral("Fax"), QStringLiteral("E-mail"),
          QStringLiteral("Poznámka"), QStringLiteral("ID")}},
        {QStringLiteral("Diář"),
         {QStringLiteral("Vyřízeno"), QStringLiteral("Datum"), QStringLiteral("Čas"),
          QStringLiteral("Předmět"), QStringLiteral("Poznámka"), QStringLiteral("ID")}},
        {QStringLiteral("Zápisník"),
         {QStringLiteral("Předmět"), QStringLiteral("Poznámka"), QStringLiteral("ID")}},
    };
    return tables;
}

bool createDatabaseFile(const QString& path) {
    if (QFileInfo::exists(path)) return false;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        throw DataError(QStringLiteral("Soubor %1 nelze vytvořit: %2").arg(path, why));
    }
    char* message = nullptr;
    registerSqlFunctions(db);
    const std::string sql = std::string("BEGIN;") + schemaSql() + "COMMIT;";
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    const QString why = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw DataError(QStringLiteral("Schéma nelze vytvořit: %1").arg(why));
    return true;
}

}  // namespace velinor::data
