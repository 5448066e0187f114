// The database file: the tables and fields the windows expect, keys the engine
// assigns, the empty file delivered beside the program, databases made by an
// earlier program opened with every record as it was, and the numbered steps
// by which a database's schema grows.

#include <QProcess>
#include <QtTest>
#include <atomic>
#include <thread>

#include "TestDatabase.h"
#include "data/DataError.h"
#include "data/Database.h"
#include "data/Migrations.h"
#include "data/RecordSource.h"
#include "data/Schema.h"

using namespace velinor::data;
using velinor::test::TestDatabase;

namespace {
QStringList describe(const Database& db) {
    QStringList out;
    for (const TableInfo& t : db.tables()) {
        QStringList fields;
        for (const ColumnInfo& c : t.columns) fields << c.name;
        out << t.name + ": " + fields.join(u',');
    }
    out.sort();
    return out;
}

const QStringList kTables = {
    "Adresář: Příjmení,Jméno,Ulice,Město,PSČ,Telefon,Mobil,Fax,E-mail,Poznámka,ID",
    "Diář: Vyřízeno,Datum,Čas,Předmět,Poznámka,ID",
    "Koš: ID,Tabulka,Klíč,Záznam,Smazal,Smazáno",
    "Podnik: Podnik,Ulice,Město,PSČ,Kontakt,Telefon,Fax,Mobil,E-mail,IČO,DIČ,Poznámka,ID",
    "Zakázky: "
    "Předmět_revize,Datum,Podnik,Ulice,Město,Cena,Předchozí,Poznámka,ID,Příští_revize,Převzato",
    "Zápisník: Předmět,Poznámka,ID",
};

// The file or the server database the program of December 2026 made
// (tests/data/fixtures), in place of an empty one.
void loadDecember2026(const TestDatabase& db) {
    const QDir fixtures(QStringLiteral(VELINOR_FIXTURES));
    if (velinor::test::onServer()) {
        QFile dump(fixtures.filePath("velinor-2026-12.sql"));
        QVERIFY(dump.open(QIODevice::ReadOnly));
        velinor::test::administerServer(QString::fromUtf8(dump.readAll()), db.serverDatabase());
    } else {
        QVERIFY(QFile::copy(fixtures.filePath("velinor-2026-12.mdb"), db.path()));
        QFile::setPermissions(db.path(), QFile::ReadOwner | QFile::WriteOwner);
    }
}

// What velinor-query prints for the database, or "FAILED" and what it said.
QByteArray runTool(const TestDatabase& db, const QStringList& arguments,
                   const QByteArray& input = {}) {
    QProcess run;
    run.start(VELINOR_QUERY, db.tool(arguments));
    run.write(input);
    run.closeWriteChannel();
    run.waitForFinished(60000);
    const QByteArray err = run.readAllStandardError();
    if (run.exitCode() != 0) qWarning("%s", err.constData());
    return run.exitCode() == 0 ? run.readAllStandardOutput() : "FAILED " + err;
}

// What makes a database claim a schema version.
void claimSchemaVersion(TestDatabase& db, int version) {
    if (velinor::test::onServer())
        velinor::test::administerServer(
            QString::fromStdString(serverSchemaVersionSql(version).front()), db.serverDatabase());
    else
        db.execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

QByteArray versionLine(int version) {
    return QByteArray::number(version) + '\n';
}
}  // namespace

class SchemaTest : public QObject {
    Q_OBJECT

  private slots:
    void fiveTablesAndTheBinWithTheirFields() {
        TestDatabase db;
        const auto file = Database::open(db.address());
        QCOMPARE(describe(*file), kTables);
        const TableInfo* orders = file->findTable("zakázky");
        QVERIFY(orders);
        QCOMPARE(orders->columns[size_t(orders->findColumn("Cena"))].kind, FieldKind::Money);
        QCOMPARE(orders->columns[size_t(orders->findColumn("Předchozí"))].kind, FieldKind::Date);
        QVERIFY(orders->columns[size_t(orders->findColumn("ID"))].isKey);
    }

    void keysAreAssignedAndNeverReused() {
        TestDatabase db;
        db.append("Zápisník", {{"Předmět", "a"}});
        db.append("Zápisník", {{"Předmět", "b"}});
        QCOMPARE(db.rows("SELECT Zápisník.ID FROM Zápisník"), (QStringList{"1", "2"}));
        {
            RecordSource source;
            source.setDatabase(velinor::data::Database::open(db.address()));
            source.setRecordSource("Zápisník");
            source.Refresh();
            source.recordset().MoveLast();
            source.recordset().Delete();
        }
        db.append("Zápisník", {{"Předmět", "c"}});
        QCOMPARE(db.rows("SELECT Zápisník.ID, Zápisník.Předmět FROM Zápisník"),
                 (QStringList{"1|a", "3|c"}));
    }

    void anExistingFileIsNeverOverwritten() {
        VELINOR_FILE_ENGINE_ONLY();
        TestDatabase db;
        db.append("Zápisník", {{"Předmět", "drahocenný"}});
        QVERIFY(!createDatabaseFile(db.path()));
        QCOMPARE(db.rows("Zápisník").size(), 1);
    }

    // A file and a server database made by the program of December 2026
    // (tests/data/fixtures): opened by this one, every record reads as it
    // did then, and the database takes new records with its rules (the next
    // date of an order's revision).
    void aDatabaseOfDecember2026ReadsAsItDid() {
        TestDatabase db(TestDatabase::Contents::Nothing);
        loadDecember2026(db);
        const auto tool = [&](const QStringList& arguments, const QByteArray& input = {}) {
            return runTool(db, arguments, input);
        };
        const QDir fixtures(QStringLiteral(VELINOR_FIXTURES));
        const std::pair<QString, QString> lists[] = {{"Podnik", "companies"},
                                                     {"Zakázky", "orders"},
                                                     {"Adresář", "addresses"},
                                                     {"Diář", "diary"},
                                                     {"Zápisník", "notebook"}};
        for (const auto& [table, file] : lists) {
            QFile then(fixtures.filePath("velinor-2026-12." + file + ".tsv"));
            QVERIFY(then.open(QIODevice::ReadOnly));
            QCOMPARE(tool({QStringLiteral("SELECT * FROM %1 ORDER BY %1.ID").arg(table)}),
                     then.readAll());
        }
        QCOMPARE(tool({"--append", "Zakázky"},
                      "Předmět_revize\tDatum\tPodnik\n"
                      "Revize rozvaděče\t3.2.2030\tŽelezárny "
                      "Šťastný a.s.\n"),
                 QByteArray("Přidáno záznamů: 1\n"));
        QCOMPARE(tool({"SELECT Zakázky.ID, Zakázky.Převzato FROM Zakázky WHERE Zakázky.ID = 2"}),
                 QByteArray("ID\tPřevzato\n2\t3.2.2030\n"));
        QCOMPARE(tool({"SELECT Zakázky.ID FROM Zakázky WHERE Zakázky.ID > 3"}),
                 QByteArray("ID\n4\n"));
    }

    // The fixtures are of before the numbers: asking their version writes
    // nothing; opening them takes every step, and their schema is then the
    // one a new database has.
    void theFixturesTakeTheStepsToTheSchemaOfANewDatabase() {
        TestDatabase fresh;
        QCOMPARE(runTool(fresh, {"--schema-version"}), versionLine(currentSchemaVersion()));
        TestDatabase db(TestDatabase::Contents::Nothing);
        loadDecember2026(db);
        const QString before = db.schemaFingerprint();
        QCOMPARE(runTool(db, {"--schema-version"}), versionLine(0));
        QCOMPARE(db.schemaFingerprint(), before);
        {
            const auto opened = Database::openUnshared(db.address());
            QCOMPARE(opened->schemaVersion(), currentSchemaVersion());
            QVERIFY(!opened->migrate());
        }
        QCOMPARE(db.schemaFingerprint(), fresh.schemaFingerprint());
        QCOMPARE(runTool(db, {"--schema-version"}), versionLine(currentSchemaVersion()));
    }

    // Each step once, in order, whole or not at all: a step that fails
    // leaves the database at the step before, with that step's work.
    void stepsRunOnceInOrderAndWhole() {
        TestDatabase db;
        const int now = currentSchemaVersion();
        const auto connection = Database::openUnshared(db.address());
        std::vector<int> taken;
        // Through the one connection: another would refuse a version it does not know.
        const auto tried = [&] {
            Statement count = connection->prepare("SELECT count(*) FROM \"Pokus\"");
            return count.step() ? count.columnInt64(0) : -1;
        };
        const auto step = [&](int version, std::vector<std::string> sql) {
            return MigrationStep{version, [&taken, version, sql](const Database&) {
                                     taken.push_back(version);
                                     return sql;
                                 }};
        };
        const std::vector<MigrationStep> steps = {
            step(now, {"CREATE TABLE \"Nikdy\" (\"A\" integer)"}),
            step(now + 1, {"CREATE TABLE \"Pokus\" (\"A\" integer)"}),
            step(now + 2, {"INSERT INTO \"Pokus\" VALUES (1)"}),
            step(now + 3, {"INSERT INTO \"Pokus\" VALUES (2)", "INSERT INTO \"Chybí\" VALUES (3)"}),
        };
        QVERIFY_THROWS_EXCEPTION(DataError, connection->migrate(steps));
        QCOMPARE(taken, (std::vector<int>{now + 1, now + 2, now + 3}));
        QCOMPARE(connection->schemaVersion(), now + 2);
        QCOMPARE(tried(), 1);
        QVERIFY(!connection->findTable("Nikdy"));
        QVERIFY(connection->findTable("Pokus"));

        taken.clear();
        const std::vector<MigrationStep> mended = {
            steps[0], steps[1], steps[2], step(now + 3, {"INSERT INTO \"Pokus\" VALUES (2)"})};
        QVERIFY(connection->migrate(mended));
        QVERIFY(!connection->migrate(mended));
        QCOMPARE(taken, std::vector<int>{now + 3});
        QCOMPARE(connection->schemaVersion(), now + 3);
        QCOMPARE(tried(), 2);
    }

    // A database of a version this program does not know is refused with a
    // Czech message, and nothing in it changes; its number can be asked.
    void aNewerDatabaseIsRefusedUntouched() {
        TestDatabase db;
        db.append("Zápisník", {{"Předmět", "z novější verze"}});
        const int newer = currentSchemaVersion() + 1;
        claimSchemaVersion(db, newer);
        const QString before = db.schemaFingerprint();
        QFile file(velinor::test::onServer() ? QString() : db.path());
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        file.close();
        try {
            Database::openUnshared(db.address());
            QFAIL("a newer database was opened");
        } catch (const DataError& e) {
            QVERIFY2(e.message().contains(
                         QStringLiteral("novější verze programu Velinor (verze schématu ") +
                         QString::number(newer)),
                     qPrintable(e.message()));
            QVERIFY2(e.message().contains(u"nic v ní nebylo změněno"), qPrintable(e.message()));
        }
        const QByteArray refused = runTool(db, {"SELECT Zápisník.Předmět FROM Zápisník"});
        QVERIFY2(refused.startsWith("FAILED") && refused.contains("novější verze"),
                 refused.constData());
        QCOMPARE(runTool(db, {"--schema-version"}), versionLine(newer));
        QCOMPARE(db.schemaFingerprint(), before);
        if (file.open(QIODevice::ReadOnly)) QCOMPARE(file.readAll(), bytes);
        QVERIFY(velinor::test::onServer() || !QFile::exists(db.path() + "-wal"));
    }

    // Two owners' programs open a server database of before the numbers at
    // once: one takes the step, the other waits and finds it taken.
    void twoOpeningAtOnceTakeAStepOnce() {
        VELINOR_SERVER_ENGINE_ONLY();
        TestDatabase db;
        db.execute("DROP FUNCTION \"velinor_oznámit\"() CASCADE");
        db.forgetSchemaVersion();
        std::vector<std::thread> openers;
        std::atomic<int> failed = 0;
        for (int k = 0; k < 2; ++k)
            openers.emplace_back([&] {
                try {
                    Database::openUnshared(db.address());
                } catch (const DataError& e) {
                    qWarning("%s", qPrintable(e.message()));
                    ++failed;
                }
            });
        for (std::thread& opener : openers) opener.join();
        QCOMPARE(failed.load(), 0);
        QCOMPARE(db.value("SELECT count(*) FROM pg_trigger WHERE tgname LIKE '%_oznámení_%'"),
                 QStringLiteral("15"));
        QCOMPARE(Database::openUnshared(db.address())->schemaVersion(), currentSchemaVersion());
    }

    // A technician whose user does not own the tables, on a server its
    // owner has not brought to this version, is told so and changes nothing.
    void aServerNotYetMigratedIsSaidToATechnician() {
        VELINOR_SERVER_ENGINE_ONLY();
        TestDatabase db;
        db.forgetSchemaVersion();
        velinor::test::administerServer(
            "DO $$BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'technik') THEN "
            "CREATE ROLE technik LOGIN; END IF; END$$; "
            "GRANT pg_read_all_data, pg_write_all_data TO technik");
        const QString before = db.schemaFingerprint();
        const DatabaseAddress technician = DatabaseAddress::server(
            velinor::test::testServer() + " dbname=" + db.serverDatabase() + " user=technik");
        try {
            Database::openUnshared(technician);
            QFAIL("a technician opened a database of before the numbers");
        } catch (const DataError& e) {
            QVERIFY2(e.message().contains(u"je starší verze (verze schématu 0)") &&
                         e.message().contains(u"pod účtem vlastníka databáze"),
                     qPrintable(e.message()));
        }
        QCOMPARE(db.schemaFingerprint(), before);
        // Once its owner's program has opened it, the technician's opens too.
        Database::openUnshared(db.address());
        QCOMPARE(Database::openUnshared(technician)->schemaVersion(), currentSchemaVersion());
    }

    void deliveredFileBesideTheProgram() {
        VELINOR_FILE_ENGINE_ONLY();
        const QString delivered = QStringLiteral(VELINOR_APP_DIR "/velinor.mdb");
        QVERIFY2(QFile::exists(delivered), qPrintable(delivered));
        auto db = Database::open(delivered);
        QCOMPARE(describe(*db), kTables);
    }
};

QTEST_GUILESS_MAIN(SchemaTest)
#include "tst_schema.moc"
