// The file stays readable by other tools: any SQLite without the program's
// functions filters, sorts and groups every field of every table and reads
// the readable views, while the program keeps its Czech order; a write by
// such a tool fails with SQLite's message and damages nothing; a file of an
// older version, whose texts declared the program's collation, is upgraded
// on opening. A file's own behaviour.

#include <sqlite3.h>

#include <QRegularExpression>
#include <QtTest>

#include "TestDatabase.h"
#include "data/CzechCollator.h"
#include "data/DataError.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/SqlFunctions.h"
#include "data/Transaction.h"
#include "records/RecordBin.h"

using namespace velinor;
using velinor::test::TestDatabase;

namespace {
// A connection as another program has it: SQLite alone.
class PlainSqlite {
  public:
    explicit PlainSqlite(const QString& path, bool programFunctions = false) {
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr);
        if (programFunctions) data::registerSqlFunctions(db_);
    }
    // Loads an extension as the sqlite3 shell's ".load" does; its error, or empty.
    QString load(const QString& extension) const {
        sqlite3_enable_load_extension(db_, 1);
        char* error = nullptr;
        const int rc = sqlite3_load_extension(db_, extension.toUtf8().constData(), nullptr, &error);
        const QString why = rc == SQLITE_OK ? QString() : QString::fromUtf8(error ? error : "?");
        sqlite3_free(error);
        return why;
    }
    ~PlainSqlite() { sqlite3_close(db_); }
    PlainSqlite(const PlainSqlite&) = delete;
    PlainSqlite& operator=(const PlainSqlite&) = delete;

    // Each row's values joined by "|"; the error message instead when it fails.
    QStringList rows(const QString& sql, QString* error = nullptr) const {
        QStringList out;
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &stmt, nullptr);
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            if ((rc = sqlite3_step(stmt)) != SQLITE_ROW) break;
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                row << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            out << row.join(u'|');
        }
        if (rc != SQLITE_DONE && error) *error = QString::fromUtf8(sqlite3_errmsg(db_));
        if (rc != SQLITE_DONE && !error) qWarning("%s: %s", qPrintable(sql), sqlite3_errmsg(db_));
        sqlite3_finalize(stmt);
        return out;
    }
    // A script of many statements.
    bool runsScript(const QString& sql) const {
        return sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    bool runs(const QString& sql) const {
        QString error;
        rows(sql, &error);
        return error.isEmpty();
    }

  private:
    sqlite3* db_ = nullptr;
};

const QStringList kCompanies = {"chata", "Cibule", "čáp", "Alfa", "hora", "Žába", "ábel"};
const QStringList kCzechOrder = {"ábel", "Alfa", "Cibule", "čáp", "hora", "chata", "Žába"};

void fill(TestDatabase& db) {
    for (const QString& name : kCompanies) db.append("Podnik", {{"Podnik", name}, {"Město", name}});
    db.append("Zakázky", {{"Podnik", "Alfa"},
                          {"Předmět_revize", "Hromosvod"},
                          {"Datum", QDate(2026, 3, 5)},
                          {"Cena", data::Money{150050}}});
    db.append("Zakázky", {{"Podnik", "čáp"},
                          {"Předmět_revize", "Rozvaděč"},
                          {"Datum", QDate(2025, 11, 12)},
                          {"Cena", data::Money{-305}}});
    db.append("Adresář", {{"Příjmení", "Novák"}, {"Jméno", "Jan"}});
    db.append("Diář", {{"Předmět", "Porada"}, {"Datum", QDate(2026, 12, 1)}, {"Čas", "9:00"}});
    db.append("Zápisník", {{"Předmět", "Poznámka"}});
}

// Every field of every table filtered, sorted and grouped by plain SQLite.
void everyFieldReads(const PlainSqlite& plain) {
    for (const auto& [table, fields] : data::programTables()) {
        for (const QString& from : {table, table + "_čitelně"}) {
            QString error;
            plain.rows("SELECT count(*) FROM \"" + from + '"', &error);
            QVERIFY2(error.isEmpty(), qPrintable(from + ": " + error));
        }
        for (const QString& field : fields) {
            const QString t = '"' + table + '"', f = '"' + field + '"';
            for (const QString& sql :
                 {QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= '' OR %1 < '' ORDER BY %1"),
                  QStringLiteral("SELECT %1, count(*) FROM %2 GROUP BY %1 ORDER BY %1 DESC"),
                  QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 = 'x' OR %1 IS NULL")}) {
                QString error;
                plain.rows(sql.arg(f, t), &error);
                QVERIFY2(error.isEmpty(), qPrintable(table + "." + field + ": " + error));
            }
        }
    }
}

// What the program and other tools see of a file: Czech order in the
// program, the views' dates and prices, and a write refused by SQLite.
void readableAndProgramsOwn(TestDatabase& db) {
    const PlainSqlite plain(db.path());
    everyFieldReads(plain);
    QCOMPARE(plain.rows("SELECT \"Podnik\" FROM \"Podnik\" WHERE \"Podnik\" LIKE 'c%' "
                        "ORDER BY \"Podnik\""),
             (QStringList{"Cibule", "chata"}));
    QCOMPARE(plain.rows("SELECT \"Podnik\", \"Datum\", \"Cena\", \"Příští_revize\" FROM "
                        "\"Zakázky_čitelně\" ORDER BY \"ID\""),
             (QStringList{"Alfa|5.3.2026|1500,50|", "čáp|12.11.2025|-3,05|"}));
    QCOMPARE(plain.rows("SELECT \"Příjmení\", \"Jméno\" FROM \"Adresář_čitelně\""),
             QStringList{"Novák|Jan"});
    QCOMPARE(plain.rows("SELECT \"Předmět\", \"Datum\", \"Čas\" FROM \"Diář_čitelně\""),
             QStringList{"Porada|1.12.2026|9:00"});
    QCOMPARE(plain.rows("SELECT count(*) FROM \"Podnik_čitelně\""), QStringList{"7"});
    QCOMPARE(plain.rows("SELECT \"Předmět\" FROM \"Zápisník_čitelně\""), QStringList{"Poznámka"});

    // The program keeps its Czech order and its comparison without regard to case.
    QCOMPARE(db.rows("SELECT Podnik.Podnik FROM Podnik ORDER BY Podnik.Podnik"), kCzechOrder);
    QCOMPARE(db.rows("SELECT Podnik.Podnik FROM Podnik WHERE Podnik.Podnik = \"CHATA  \""),
             QStringList{"chata"});
    QCOMPARE(db.rows("SELECT Podnik.Podnik FROM Podnik WHERE Podnik.Podnik Between \"C\" And "
                     "\"D\" ORDER BY Podnik.Podnik DESC"),
             (QStringList{"čáp", "Cibule"}));

    // A write through plain SQLite that would touch a Czech index is refused.
    QString error;
    plain.rows("INSERT INTO \"Podnik\" (\"Podnik\") VALUES ('Beta')", &error);
    QVERIFY2(error.contains("no such collation sequence: CZECH"), qPrintable(error));
    plain.rows("UPDATE \"Podnik\" SET \"Podnik\" = 'x'", &error);
    QVERIFY2(error.contains("no such collation sequence: CZECH"), qPrintable(error));
    QCOMPARE(db.rows("SELECT Podnik.Podnik FROM Podnik ORDER BY Podnik.Podnik"), kCzechOrder);
    QCOMPARE(db.value("PRAGMA integrity_check"), QStringLiteral("ok"));
}
}  // namespace

class OtherToolsTest : public QObject {
    Q_OBJECT

  private slots:
    void aNewFileIsReadableByAnySqlite() {
        VELINOR_FILE_ENGINE_ONLY();
        TestDatabase db;
        fill(db);
        readableAndProgramsOwn(db);
    }

    // Another tool may write a field no Czech index holds, and what it
    // stores there (a blob in a note) keeps the program from nothing: the
    // record is deleted and kept in the bin all the same.
    void anOddValueFromAnotherToolIsNoObstacle() {
        VELINOR_FILE_ENGINE_ONLY();
        TestDatabase db;
        fill(db);
        {
            const PlainSqlite plain(db.path());
            QString error;
            plain.rows("UPDATE \"Zápisník\" SET \"Poznámka\" = x'00ff41'", &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            plain.rows("UPDATE \"Zakázky\" SET \"Cena\" = 12.5 WHERE \"ID\" = 1", &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        auto connection = data::Database::openUnshared(db.address());
        for (const char* table : {"Zápisník", "Zakázky"}) {
            const std::vector<qint64> first{1};
            data::Transaction transaction(*connection);
            QCOMPARE(connection->deleteKeys(*connection->findTable(table), first), 1);
            transaction.commit();
        }
        QCOMPARE(db.value("SELECT count(*) FROM \"Koš\""), QStringLiteral("2"));
    }

    // Texts another tool wrote in bytes that are no UTF-8 go into the bin as
    // those bytes and come back byte for byte, never emptied.
    void textsOfOtherBytesComeBackFromTheBinAsTheyWere() {
        VELINOR_FILE_ENGINE_ONLY();
        TestDatabase db;
        fill(db);
        {
            const PlainSqlite plain(db.path(), true);  // with the program's collation
            QVERIFY(
                plain.runs("UPDATE \"Zápisník\" SET \"Předmět\" = CAST(x'506f7a6ee16d6b61' AS "
                           "TEXT), \"Poznámka\" = CAST(x'c328ff41' AS TEXT)"));
        }
        auto connection = data::Database::openUnshared(db.address());
        {
            data::Transaction transaction(*connection);
            const std::vector<qint64> first{1};
            QCOMPARE(connection->deleteKeys(*connection->findTable("Zápisník"), first), 1);
            transaction.commit();
        }
        records::RecordBin bin(connection);
        const auto kept = bin.deleted("Zápisník");
        QCOMPARE(kept.size(), size_t(1));
        QVERIFY(!kept.front().unreadable);
        QCOMPARE(kept.front().bytes.at("Poznámka"), QByteArray::fromHex("c328ff41"));
        QCOMPARE(bin.restore({kept.front().entry}).records, 1);
        const PlainSqlite plain(db.path());
        QCOMPARE(plain.rows("SELECT hex(\"Předmět\"), hex(\"Poznámka\") FROM \"Zápisník\""),
                 QStringList{"506F7A6EE16D6B61|C328FF41"});
        QCOMPARE(bin.count("Zápisník"), 0);
        // An entry another tool spoiled is kept, not restored empty.
        {
            data::Transaction transaction(*connection);
            const std::vector<qint64> first{1};
            connection->deleteKeys(*connection->findTable("Zápisník"), first);
            transaction.commit();
        }
        QVERIFY(plain.runs("UPDATE \"Koš\" SET \"Záznam\" = '{\"Předmět\": \"useknut'"));
        const auto spoiled = bin.deleted("Zápisník");
        QVERIFY(spoiled.front().unreadable);
        bool refused = false;
        try {
            bin.restore({spoiled.front().entry});
        } catch (const velinor::data::DataError&) {
            refused = true;
        }
        QVERIFY(refused);
        QCOMPARE(bin.count("Zápisník"), 1);
        QCOMPARE(plain.rows("SELECT count(*) FROM \"Zápisník\""), QStringList{"0"});
    }

    // With velinor_czech.so loaded, another tool has the program's collation:
    // it checks the file's integrity and writes to the indexed texts, and the
    // program then finds and sorts what it wrote as its own. Without the
    // extension the shell's check fails, as SQLite must.
    void theCzechExtensionLetsOtherToolsCheckAndWrite() {
        VELINOR_FILE_ENGINE_ONLY();
        TestDatabase db;
        fill(db);
        {
            const PlainSqlite plain(db.path());
            QString error;
            plain.rows("PRAGMA integrity_check", &error);
            QVERIFY2(error.contains("no such collation sequence: CZECH"), qPrintable(error));
            QCOMPARE(plain.load(VELINOR_CZECH_EXTENSION), QString());
            QCOMPARE(plain.rows("PRAGMA integrity_check"), QStringList{"ok"});
            QCOMPARE(plain.rows("PRAGMA quick_check"), QStringList{"ok"});
            QVERIFY(
                plain.runs("INSERT INTO \"Podnik\" (\"Podnik\", \"Město\") VALUES ('Čtyřlístek', "
                           "'Brno')"));
            QVERIFY(plain.runs(
                "UPDATE \"Podnik\" SET \"Podnik\" = 'Bažant' WHERE \"Podnik\" = 'hora'"));
            QCOMPARE(plain.rows("PRAGMA integrity_check"), QStringList{"ok"});
            QCOMPARE(plain.load(QStringLiteral("/nikde/velinor_czech")).isEmpty(), false);
        }
        QStringList order = kCzechOrder;
        order.replace(order.indexOf("hora"), "Bažant");
        order.insert(order.indexOf("Cibule") + 1, "Čtyřlístek");
        std::sort(order.begin(), order.end(), [](const QString& a, const QString& b) {
            const QByteArray x = a.toUtf8(), y = b.toUtf8();
            return data::CzechCollator::instance().compare(x.toStdString(), y.toStdString()) < 0;
        });
        QCOMPARE(db.rows("SELECT Podnik.Podnik FROM Podnik ORDER BY Podnik.Podnik"), order);
        QCOMPARE(db.rows("SELECT Podnik.Podnik FROM Podnik WHERE Podnik.Podnik = \"ČTYŘLÍSTEK\""),
                 QStringList{"Čtyřlístek"});
        QCOMPARE(db.value("PRAGMA integrity_check"), QStringLiteral("ok"));

        // The sqlite3 shell itself, as the README tells a user to run it.
        QProcess shell;
        shell.start("sqlite3", {db.path(), ".load " + QString(VELINOR_CZECH_EXTENSION).chopped(3),
                                "PRAGMA integrity_check"});
        QVERIFY2(shell.waitForFinished(30000),
                 "the sqlite3 shell is needed (scripts/install-deps.sh test)");
        QCOMPARE(shell.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()).trimmed(), QStringLiteral("ok"));
    }

    // A file as the program wrote it before: every text declared the Czech
    // collation, the indexes took it from there, no bin and no views.
    void anOlderFileIsUpgradedOnOpening() {
        VELINOR_FILE_ENGINE_ONLY();
        TestDatabase db(TestDatabase::Contents::Nothing);
        {
            const PlainSqlite old(db.path(), true);
            QString sql = QString::fromStdString(data::fileSchemaSql());
            sql = sql.left(sql.indexOf("CREATE TABLE IF NOT EXISTS \"Koš\""));
            sql.replace(" COLLATE CZECH)", ")").replace(" COLLATE CZECH,", ",");
            sql.replace(QRegularExpression("(\"[^\"]+\" (LONG)?TEXT)(?=[,\\n])"),
                        "\\1 COLLATE CZECH");
            QVERIFY2(old.runsScript("BEGIN;" + sql + "COMMIT;"), qPrintable(sql));
            QVERIFY(!old.rows("SELECT sql FROM sqlite_schema WHERE name = 'Podnik'")
                         .join("")
                         .isEmpty());
            QVERIFY(old.rows("SELECT sql FROM sqlite_schema WHERE name = 'Podnik'")
                        .first()
                        .contains("\"Podnik\" TEXT COLLATE CZECH,"));
            QVERIFY(!old.rows("SELECT sql FROM sqlite_schema WHERE name = 'Podnik_Podnik'")
                         .first()
                         .contains("COLLATE"));
            QCOMPARE(old.rows("SELECT count(*) FROM sqlite_schema WHERE name = 'Koš' OR type = "
                              "'view'"),
                     QStringList{"0"});
        }
        {
            // Plain SQLite cannot even filter it yet.
            const PlainSqlite plain(db.path());
            QString error;
            plain.rows("SELECT 1 FROM \"Podnik\" WHERE \"Podnik\" = 'a'", &error);
            QVERIFY2(error.contains("no such collation sequence"), qPrintable(error));
        }
        {
            // Views of the user's own, made with another tool, are no views of ours.
            const PlainSqlite user(db.path());
            for (int k = 1; k <= 5; ++k)
                QVERIFY(user.runs(QStringLiteral("CREATE VIEW \"moje%1\" AS SELECT %1").arg(k)));
        }
        fill(db);  // opening it upgrades it
        {
            auto again = data::Database::openUnshared(db.address());
            QVERIFY(!again->migrate());
            QVERIFY(again->findTable("Koš"));
        }
        const PlainSqlite plain(db.path());
        QCOMPARE(plain.rows("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND sql LIKE "
                            "'%COLLATE CZECH%'"),
                 QStringList{"0"});
        QVERIFY(plain.rows("SELECT sql FROM sqlite_schema WHERE name = 'Podnik_Podnik'")
                    .first()
                    .contains("\"Podnik\" COLLATE CZECH"));
        readableAndProgramsOwn(db);
    }
};

QTEST_GUILESS_MAIN(OtherToolsTest)
#include "tst_othertools.moc"
