// What only the office server does: connections that fail, a schema made and
// refused, a file copied onto it, a connection that breaks, lists read in few
// round trips, and the same answers as the file for every Czech text.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <thread>

#include "TestDatabase.h"
#include "data/DataError.h"
#include "data/Database.h"
#include "data/RecordSource.h"
#include "data/Recordset.h"
#include "data/Schema.h"
#include "data/Transaction.h"
#include "records/RecordBin.h"

using namespace velinor::data;
using velinor::test::administerServer;
using velinor::test::rowsOf;
using velinor::test::TestDatabase;
using velinor::test::testServer;

namespace {
struct Run {
    int exitCode;
    QString out, err;
};

Run runTool(const QString& program, const QStringList& args, const QString& folder = {}) {
    QProcess p;
    if (!folder.isEmpty()) p.setWorkingDirectory(folder);
    p.start(program, args);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QString failureOf(const DatabaseAddress& address) {
    try {
        Database::openUnshared(address);
    } catch (const DataError& error) {
        return error.message();
    }
    return {};
}

int tableCount(const TestDatabase& db) {
    return administerServer("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'",
                            db.serverDatabase())
        .toInt();
}

}  // namespace

class ServerTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY2(velinor::test::onServer(), "the server's own suite runs against the test server");
    }

    // A server that cannot be used is named in the message, with what to do;
    // nothing is made on it.
    void connectionsThatFailSayWhy_data() {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no server there")
            << "host=/nonexistent-velinor port=5432 dbname=firma"
            << "K serveru /nonexistent-velinor:5432, databáze firma se nelze připojit: "
               "server neodpovídá";
        QTest::newRow("login refused") << testServer() + " user=nikdo dbname=postgres"
                                       << "server odmítl přihlášení";
        QTest::newRow("no such database") << testServer() + " dbname=neni"
                                          << "databáze na serveru neexistuje";
        QTest::newRow("wrong connection string") << "host=/tmp port=abc"
                                                 << "popis spojení je chybný";
        QTest::newRow("a database without the program's tables")
            << testServer() + " dbname=postgres"
            << "není databáze programu Velinor (chybí na něm tabulka";
        // A dbname libpq takes for a name, holding a description with a password.
        QTest::newRow("a password inside the database's name")
            << testServer() + " dbname='dbname=velinor user=petr password=tajne-heslo'"
            << "databáze na serveru neexistuje";
    }
    void connectionsThatFailSayWhy() {
        QFETCH(QString, connection);
        QFETCH(QString, expected);
        const QString message = failureOf(DatabaseAddress::server(connection));
        QVERIFY2(message.contains(expected), qPrintable(message));
        QVERIFY(!message.contains("password") && !message.contains("tajne"));
        QVERIFY(!DatabaseAddress::server(connection).connectionWithoutPassword().contains("tajne"));
    }

    // A password and a key passphrase where they belong (a service file) are
    // never shown: not by a query, a failed connection, a failed request, a
    // backup or the tool's log lines.
    void secretsOfAServiceFileAreNeverShown() {
        TestDatabase db;
        QTemporaryDir folder;
        QFile services(folder.filePath("pg_service.conf"));
        QVERIFY(services.open(QIODevice::WriteOnly));
        services.write(("[kancelar]\n" + testServer().replace(' ', '\n') +
                        "\npassword=tajne-heslo\nsslpassword=klicove-heslo\n[neni]\n" +
                        testServer().replace(' ', '\n') +
                        "\ndbname=neni\npassword=tajne-heslo\nsslpassword=klicove-heslo\n")
                           .toUtf8());
        services.close();
        const QString service = "service=kancelar dbname=" + db.serverDatabase();
        const QList<QStringList> runs = {
            {"--server", service, "SELECT Podnik.Podnik FROM Podnik"},
            {"--server", service, "SELECT Podnik.Nic FROM Podnik"},
            {"--server", "service=neni", "SELECT Podnik.Podnik FROM Podnik"},
            {"--server", service, "--backup", folder.filePath("zaloha.mdb")},
            {"--server", service, "--backup", folder.filePath("zaloha.mdb")},
        };
        for (const QStringList& args : runs) {
            QProcess tool;
            auto environment = QProcessEnvironment::systemEnvironment();
            environment.insert("PGSERVICEFILE", services.fileName());
            tool.setProcessEnvironment(environment);
            tool.start(VELINOR_QUERY, args);
            QVERIFY(tool.waitForFinished(60000));
            const QString said =
                QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
            QVERIFY2(!said.contains("tajne-heslo") && !said.contains("klicove-heslo"),
                     qPrintable(said));
        }
    }

    // A foreign database is refused by its tables before anything is changed.
    void aForeignDatabaseIsLeftAsItWas() {
        TestDatabase foreign(TestDatabase::Contents::Nothing);
        administerServer("CREATE TABLE \"Podnik\" (x int)", foreign.serverDatabase());
        const QString message = failureOf(foreign.address());
        QVERIFY2(message.contains("není databáze programu Velinor (v tabulce Podnik chybí pole "
                                  "Podnik)"),
                 qPrintable(message));
        QCOMPARE(tableCount(foreign), 1);
    }

    // The program itself: a server it cannot use ends it with a message
    // naming the server, before the data folder is made.
    void theProgramDoesNotStartWithoutItsServer() {
        QTemporaryDir home;
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("VELINOR_SERVER", "host=/nonexistent-velinor dbname=firma");
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VELINOR_PROGRAM), {});
        QVERIFY(program.waitForStarted());
        QString said;
        QTRY_VERIFY_WITH_TIMEOUT(
            (said += QString::fromUtf8(program.readAllStandardError()))
                .contains("K serveru /nonexistent-velinor, databáze firma se nelze "
                          "připojit"),
            20000);
        program.kill();
        program.waitForFinished();
        QVERIFY(!QFileInfo::exists(home.filePath("data")));
    }

    // velinor-mkdb makes the tables in an empty database and refuses one that
    // has any; its help makes no file.
    void makingTheSchema() {
        TestDatabase empty(TestDatabase::Contents::Nothing);
        const QString connection = empty.address().location();
        Run made = runTool(VELINOR_MKDB, {"--server", connection});
        QVERIFY2(made.exitCode == 0, qPrintable(made.err));
        // The five of the records, the bin and the one whose rows lock a
        // company's and subject's orders for their writers.
        QCOMPARE(tableCount(empty), 7);
        Database::openUnshared(empty.address());

        Run again = runTool(VELINOR_MKDB, {"--server", connection});
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.err.contains("tabulky"), qPrintable(again.err));
        // The five of the records, the bin and the one whose rows lock a
        // company's and subject's orders for their writers.
        QCOMPARE(tableCount(empty), 7);

        QTemporaryDir folder;
        Run help = runTool(VELINOR_MKDB, {"--help"}, folder.path());
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.contains("--server"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
    }

    // A file moves onto an empty server database whole, its IDs kept, and
    // new records there continue after them; a database with records is
    // refused, and so is a file with a value the server cannot keep: nothing
    // is copied then.
    void copyingAFileOntoTheServer() {
        QTemporaryDir folder;
        const QString file = folder.filePath("velinor.mdb");
        QVERIFY(createDatabaseFile(file));
        auto source = Database::open(DatabaseAddress(file));
        source->execute(
            "INSERT INTO \"Zakázky\" (\"ID\", \"Předmět_revize\", \"Datum\", \"Podnik\", \"Cena\") "
            "VALUES (3, 'Hromosvod', 2460311, 'Elektro Čáp', 123456), "
            "(7, 'Rozvaděč', NULL, 'Ďábel s.r.o.', 5)");
        source->execute("INSERT INTO \"Zápisník\" (\"ID\", \"Předmět\") VALUES (2, 'chata')");
        const QString orders =
            "SELECT Zakázky.ID, Zakázky.Předmět_revize, Zakázky.Datum, Zakázky.Podnik, "
            "Zakázky.Cena FROM Zakázky ORDER BY Zakázky.ID";

        TestDatabase empty(TestDatabase::Contents::Nothing);
        Run copied = runTool(VELINOR_QUERY, {file, "--copy-to", empty.address().location()});
        QVERIFY2(copied.exitCode == 0, qPrintable(copied.err));
        QVERIFY2(copied.out.contains("Zkopírováno záznamů: 3"), qPrintable(copied.out));
        QCOMPARE(rowsOf(empty.address(), orders), rowsOf(file, orders));
        QCOMPARE(rowsOf(empty.address(), orders).first(),
                 QStringLiteral("3|Hromosvod|1.1.2024|Elektro Čáp|1234,56"));
        empty.append("Zakázky", {{"Předmět_revize", "nová"}});
        QCOMPARE(rowsOf(empty.address(), "SELECT Zakázky.ID FROM Zakázky ORDER BY Zakázky.ID"),
                 (QStringList{"3", "7", "8"}));

        Run refused = runTool(VELINOR_QUERY, {file, "--copy-to", empty.address().location()});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains("už obsahuje záznamy"), qPrintable(refused.err));
        QCOMPARE(rowsOf(empty.address(), orders).size(), 3);

        source->execute("UPDATE \"Zápisník\" SET \"Předmět\" = '" + std::string(700, 'x') + "'");
        TestDatabase second;
        Run unfit = runTool(VELINOR_QUERY, {file, "--copy-to", second.address().location()});
        QCOMPARE(unfit.exitCode, 1);
        QVERIFY2(unfit.err.contains("Záznam ID 2 tabulky Zápisník: text pole Předmět je delší") &&
                     unfit.err.contains("600"),
                 qPrintable(unfit.err));
        QCOMPARE(rowsOf(second.address(), orders), QStringList());
    }

    // A sorted text is checked before the server is asked, in characters and
    // in bytes (its index holds the text twice, or two texts): the longest
    // that passes is stored, index and all; a longer one is refused in Czech
    // naming the field, by a save, an append and a copy (with the record's
    // table and ID), and nothing is stored.
    void sortedTextsAreCheckedInBytesBeforeTheServerIsAsked_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        const auto distinct = [](int count, char16_t first) {
            QString text;
            for (int i = 0; i < count; ++i) text += QChar(char16_t(first + i));
            return text;
        };
        QTest::newRow("600 Czech letters, 2 bytes each") << QString(600, u'ž') << true;
        QTest::newRow("601 letters") << QString(601, u'a') << false;
        QTest::newRow("433 different 3-byte signs") << distinct(433, u'\u4E00') << true;
        QTest::newRow("434 different 3-byte signs") << distinct(434, u'\u4E00') << false;
        QTest::newRow("450 quotes and dashes, one repeated")
            << QStringLiteral("„“–…").repeated(112) + QStringLiteral("„“") << false;
    }
    void sortedTextsAreCheckedInBytesBeforeTheServerIsAsked() {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        TestDatabase db(TestDatabase::Contents::Nothing);
        createDatabase(db.address());
        db.append("Podnik", {{"Podnik", "Alfa"}});
        RecordSource orders;
        orders.setDatabase(velinor::data::Database::open(db.address()));
        orders.setRecordSource(
            "SELECT Zakázky.Podnik, Zakázky.Předmět_revize, Zakázky.ID FROM Zakázky");
        orders.Refresh();
        Recordset& rs = orders.recordset();
        rs.AddNew();
        rs.Fields("Podnik").setValue(text);
        rs.Fields("Předmět_revize").setValue(text);  // both in one index entry
        try {
            rs.Update();
            QVERIFY2(fits, "a text too long for the server was stored");
            QCOMPARE(db.value("SELECT \"Předmět_revize\" FROM \"Zakázky\""), text);
            return;
        } catch (const DataError& e) {
            QVERIFY2(!fits, qPrintable(e.message()));
            QCOMPARE(e.problem(), DataError::Problem::Refused);
            QVERIFY2(e.message().startsWith("Text pole Podnik je delší, než server u tohoto pole "
                                            "pojme (nejvýše 600 znaků;"),
                     qPrintable(e.message()));
        }
        QCOMPARE(db.value("SELECT count(*) FROM \"Zakázky\""), QStringLiteral("0"));

        QProcess append;
        append.start(VELINOR_QUERY, {"--server", db.address().location(), "--append", "Zápisník"});
        append.write(("Předmět\nkrátký\n" + text + "\n").toUtf8());
        append.closeWriteChannel();
        QVERIFY(append.waitForFinished(60000));
        QCOMPARE(append.exitCode(), 1);
        const QString said = QString::fromUtf8(append.readAllStandardError());
        QVERIFY2(said.startsWith("velinor-query: řádek 3: text pole Předmět je delší") &&
                     said.trimmed().endsWith("nic nebylo přidáno"),
                 qPrintable(said));
        QCOMPARE(db.value("SELECT count(*) FROM \"Zápisník\""), QStringLiteral("0"));

        QTemporaryDir folder;
        const QString file = folder.filePath("velinor.mdb");
        QVERIFY(createDatabaseFile(file));
        auto source = Database::open(DatabaseAddress(file));
        Statement insert = source->prepare(
            "INSERT INTO \"Zakázky\" (\"ID\", \"Předmět_revize\") VALUES (20, 'krátký'), "
            "(21, ?1)");
        insert.bind(1, text);
        insert.step();
        TestDatabase empty(TestDatabase::Contents::Nothing);
        Run copy = runTool(VELINOR_QUERY, {file, "--copy-to", empty.address().location()});
        QCOMPARE(copy.exitCode, 1);
        QVERIFY2(copy.err.startsWith("velinor-query: Záznam ID 21 tabulky Zakázky: text pole "
                                     "Předmět_revize je delší") &&
                     copy.err.contains("Nic nebylo zkopírováno.") && !copy.err.contains("COPY"),
                 qPrintable(copy.err));
        QCOMPARE(rowsOf(empty.address(), "SELECT Zakázky.ID FROM Zakázky"), QStringList());
    }

    // Two copies onto one empty database at once: one copies, the other is
    // refused in Czech (it finds the first one's records); nothing twice.
    void twoCopiesAtOnce() {
        QTemporaryDir folder;
        const QString file = folder.filePath("velinor.mdb");
        QVERIFY(createDatabaseFile(file));
        Database::open(DatabaseAddress(file))
            ->execute(
                "INSERT INTO \"Zápisník\" (\"ID\", \"Předmět\") VALUES (1, 'a'), "
                "(2, 'b')");
        for (int round = 0; round < 3; ++round) {
            TestDatabase empty(TestDatabase::Contents::Nothing);
            QProcess copies[2];
            for (QProcess& copy : copies)
                copy.start(VELINOR_QUERY, {file, "--copy-to", empty.address().location()});
            int succeeded = 0;
            for (QProcess& copy : copies) {
                QVERIFY(copy.waitForFinished(60000));
                const QString said = QString::fromUtf8(copy.readAllStandardError());
                if (copy.exitCode() == 0) {
                    ++succeeded;
                    continue;
                }
                QVERIFY2(said.contains("už obsahuje") && !said.contains("duplicate") &&
                             !said.contains("ERROR"),
                         qPrintable(said));
            }
            QCOMPARE(succeeded, 1);
            QCOMPARE(
                rowsOf(empty.address(), "SELECT Zápisník.ID FROM Zápisník ORDER BY Zápisník.ID"),
                (QStringList{"1", "2"}));
        }
    }

    // A broken connection: the change under way is absent, the user is told,
    // and the next action connects again.
    void aBrokenConnectionLosesNoHalfChangeAndComesBack() {
        TestDatabase db;
        auto connection = Database::openUnshared(db.address());
        const auto cut = [&] {
            Statement pid = connection->prepare("SELECT pg_backend_pid()");
            QVERIFY(pid.step());
            administerServer(
                QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid.columnInt64(0)));
        };
        const QString insert =
            "INSERT INTO \"Zápisník\" (\"Předmět\") VALUES ('%1'); INSERT INTO \"Zápisník\" "
            "(\"Předmět\") VALUES ('%1 druhý')";
        {
            Transaction transaction(*connection);
            connection->execute(insert.arg("napůl").toStdString());
            cut();
            try {
                transaction.commit();
                QFAIL("a commit over a broken connection succeeded");
            } catch (const DataError& error) {
                QVERIFY2(error.message().contains("spojení se serverem") &&
                             error.message().contains("se přerušilo"),
                         qPrintable(error.message()));
            }
        }
        connection->execute(insert.arg("celý").toStdString());
        QCOMPARE(rowsOf(db.address(),
                        "SELECT Zápisník.Předmět FROM Zápisník ORDER BY "
                        "Zápisník.Předmět"),
                 (QStringList{"celý", "celý druhý"}));

        cut();
        try {
            connection->execute("SELECT 1");
            QFAIL("a statement over a broken connection succeeded");
        } catch (const DataError& error) {
            QVERIFY2(error.message().contains("se přerušilo"), qPrintable(error.message()));
        }
        connection->execute("SELECT 1");
    }

    // A list's first screen comes in one round trip, before its key list,
    // which costs one more; moving down a block of rows costs one more; no
    // transaction stays open while it is shown.
    void aListIsReadInFewRoundTrips() {
        TestDatabase db;
        db.execute(
            "INSERT INTO \"Zápisník\" (\"Předmět\", \"Poznámka\") SELECT 'předmět ' || n, "
            "repeat('poznámka ', 20) FROM generate_series(1, 5000) AS n");
        auto connection = Database::open(db.address());
        RecordSource source;
        source.setDatabase(velinor::data::Database::open(db.address()));
        source.setRecordSource(
            "SELECT Zápisník.Předmět, Zápisník.Poznámka, Zápisník.ID FROM Zápisník ORDER BY "
            "Zápisník.Předmět");
        const qint64 before = connection->roundTrips();
        source.Refresh();
        Recordset& rs = source.recordset();
        for (int row = 0; row < 40; ++row) rs.valueAt(row, 0);
        QCOMPARE(connection->roundTrips() - before, 1);
        QVERIFY(!rs.keysComplete());
        QCOMPARE(rs.RecordCount(), 5000);
        QCOMPARE(connection->roundTrips() - before, 2);
        QVERIFY(!connection->inTransaction());
        for (int row = 40; row < 40 + connection->blockRows(); ++row) rs.valueAt(row, 1);
        QVERIFY(connection->roundTrips() - before <= 3);

        // A walk over every row (a printout, an export) gives every row in
        // its place, a block per round trip.
        const qint64 beforeWalk = connection->roundTrips();
        QStringList walked;
        for (int row = 0; row < rs.RecordCount(); ++row) walked << rs.valueAt(row, 0).toText();
        QVERIFY(connection->roundTrips() - beforeWalk <= 5000 / connection->blockRows());
        QCOMPARE(walked, db.rows("SELECT Předmět FROM Zápisník ORDER BY Předmět"));

        // A Like search reads every record whatever it shows first: its keys
        // come with its first screen, in one round trip.
        RecordSource search;
        search.setDatabase(velinor::data::Database::open(db.address()));
        search.setRecordSource(
            "SELECT Zápisník.Předmět, Zápisník.Poznámka, Zápisník.ID FROM Zápisník WHERE "
            "Zápisník.Předmět Like \"*1?\" ORDER BY Zápisník.Předmět");
        const qint64 beforeSearch = connection->roundTrips();
        search.Refresh();
        Recordset& found = search.recordset();
        QStringList firstRows;
        for (int row = 0; row < 40; ++row) firstRows << found.valueAt(row, 0).toText();
        QCOMPARE(connection->roundTrips() - beforeSearch, 1);
        QCOMPARE(firstRows.mid(0, 3), (QStringList{"předmět 10", "předmět 1010", "předmět 1011"}));
        QCOMPARE(found.valueAt(39, 1).toText(), QStringLiteral("poznámka ").repeated(20));
        QCOMPARE(found.RecordCount(), 500);  // předmět 10 … 19, 110 … 4919, and so on
        QCOMPARE(connection->roundTrips() - beforeSearch, 1);
    }

    // A save sends its check with its write, and the locks the triggers take
    // with them: one round trip after the edit's own read, whatever it
    // changes; Převzato follows a moved date as before.
    void aSaveIsOneRoundTrip() {
        TestDatabase db;
        for (const char* date : {"2024-03-01", "2025-03-01", "2026-03-01"})
            db.execute(QStringLiteral("INSERT INTO \"Zakázky\" (\"Předmět_revize\", "
                                      "\"Podnik\", \"Datum\") VALUES ('hromosvod', 'Elektro', "
                                      "'%1')")
                           .arg(QLatin1String(date)));
        auto connection = Database::open(db.address());
        Recordset rs(connection,
                     translateDialect(QStringLiteral("SELECT Zakázky.Datum, Zakázky.Poznámka, "
                                                     "Zakázky.ID FROM Zakázky ORDER BY "
                                                     "Zakázky.Datum"),
                                      *connection));
        QCOMPARE(rs.RecordCount(), 3);
        const auto saveTrips = [&](int row, const char* field, const Value& value) {
            rs.moveTo(row);
            rs.readForEdit();
            rs.Edit();
            rs.Fields(field).setValue(value);
            const qint64 before = connection->roundTrips();
            rs.Update();
            return connection->roundTrips() - before;
        };
        QCOMPARE(saveTrips(0, "Poznámka", QStringLiteral("zkontrolováno")), 1);
        // The middle revision moves after the last: the first is taken on by
        // the last now, the moved one by none.
        QCOMPARE(saveTrips(1, "Datum", Value(QDate(2026, 6, 1))), 1);
        QVERIFY(!connection->inTransaction());
        QCOMPARE(
            db.rows("SELECT Datum, Převzato, Poznámka FROM Zakázky ORDER BY Datum"),
            (QStringList{"1.3.2024|1.3.2026|zkontrolováno", "1.3.2026|1.6.2026|", "1.6.2026||"}));
    }

    // After a bulk delete, and after an append of many records by the
    // tool, the table's statistics and visibility are renewed at once, not at
    // autovacuum's next round.
    void aBulkChangeRenewsTheTablesStatistics() {
        TestDatabase db;
        auto connection = Database::open(db.address());
        const auto vacuumed = [&] {
            Statement last = connection->prepare(
                "SELECT last_vacuum IS NOT NULL AND last_analyze IS NOT NULL FROM "
                "pg_stat_user_tables WHERE relname = 'Zápisník'");
            return last.step() && last.columnText(0) == "t";
        };
        QVERIFY(!vacuumed());
        QProcess append;
        append.start(VELINOR_QUERY, {"--server", db.address().location(), "--append", "Zápisník"});
        QByteArray lines = "Předmět\n";
        for (int n = 1; n <= 3000; ++n) lines += "předmět " + QByteArray::number(n) + '\n';
        append.write(lines);
        append.closeWriteChannel();
        QVERIFY(append.waitForFinished(60000));
        QCOMPARE(append.exitCode(), 0);
        QVERIFY(vacuumed());

        connection->execute("SELECT pg_stat_reset()");
        QVERIFY(!vacuumed());
        RecordSource source;
        source.setDatabase(connection);
        source.setRecordSource("Zápisník");
        source.Refresh();
        std::vector<int> rows;
        for (int row = 0; row < 2000; ++row) rows.push_back(row);
        source.recordset().deleteRows(rows);
        QTRY_VERIFY_WITH_TIMEOUT(vacuumed(), 30000);
    }

    // A restore from the bin beside an import of the same companies' and
    // subjects' orders: both take the groups' locks in one order, so neither
    // waits for the other while holding what the other waits for; both land.
    void aBinRestoreBesideAnImportBothLand() {
        TestDatabase db;
        const int groups = 12, perGroup = 2;
        for (int g = 0; g < groups; ++g) {
            db.append("Podnik", {{"Podnik", QStringLiteral("Firma %1").arg(g)}});
            for (int k = 0; k < perGroup; ++k)
                db.append("Zakázky", {{"Podnik", QStringLiteral("Firma %1").arg(g)},
                                      {"Předmět_revize", QStringLiteral("Revize %1").arg(g)},
                                      {"Datum", QDate(2026, 1, 1 + k)}});
        }
        auto connection = Database::openUnshared(db.address());
        for (int round = 0; round < 4; ++round) {
            {
                // Deleted one by one, latest group first, so that the bin
                // gives them back in an order of its own.
                RecordSource source;
                source.setDatabase(connection);
                source.setRecordSource(
                    "SELECT * FROM Zakázky WHERE Zakázky.Datum < #3/1/2026# "
                    "ORDER BY Zakázky.ID DESC");
                source.Refresh();
                std::vector<int> rows;
                for (int row = 0; row < source.recordset().RecordCount(); ++row)
                    rows.push_back(row);
                source.recordset().deleteRows(rows);
            }
            QProcess append;
            append.start(VELINOR_QUERY,
                         {"--server", db.address().location(), "--append", "Zakázky"});
            QByteArray lines = "Podnik\tPředmět_revize\tDatum\n";
            for (int n = 0; n < 30000; ++n)
                lines += QStringLiteral("Firma %1\tRevize %1\t%2.3.2026\n")
                             .arg(n % groups)
                             .arg(1 + n % 28)
                             .toUtf8();
            append.write(lines);
            append.closeWriteChannel();
            QTest::qWait(300 + 150 * round);
            velinor::records::RecordBin bin(connection);
            std::vector<qint64> entries;
            for (const auto& kept : bin.deleted("Zakázky")) entries.push_back(kept.entry);
            QString failure;
            try {
                QCOMPARE(bin.restore(entries).records, int(entries.size()));
            } catch (const DataError& e) {
                failure = e.message();
            }
            QVERIFY(append.waitForFinished(120000));
            const QString said = QString::fromUtf8(append.readAllStandardError());
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            QVERIFY2(append.exitCode() == 0, qPrintable(said));
        }
        QCOMPARE(db.value("SELECT count(*) FROM \"Zakázky\""),
                 QString::number(groups * perGroup + 4 * 30000));
    }

    // A writer holding one group and then wanting another (an import's rules
    // take theirs in one order) never meets a restore holding the second and
    // wanting the first: the restore takes all of its groups at once, in the
    // same order.
    void aBinRestoreTakesItsGroupsInTheOneOrder() {
        TestDatabase db;
        const QStringList companies = {"Alfa", "Beta"};
        for (const QString& company : companies) {
            db.append("Podnik", {{"Podnik", company}});
            db.append("Zakázky", {{"Podnik", company},
                                  {"Předmět_revize", QStringLiteral("Hromosvod")},
                                  {"Datum", QDate(2026, 1, 5)}});
        }
        const auto groupOf = [&](const QString& company) {
            return db
                .value(QStringLiteral("SELECT \"Zakázky_skupina\"('%1', 'Hromosvod')").arg(company))
                .toLongLong();
        };
        // The lower group in the locks' order, and the higher.
        QString lower = companies[0], higher = companies[1];
        if (groupOf(lower) > groupOf(higher)) std::swap(lower, higher);
        auto restoring = Database::openUnshared(db.address());
        {
            RecordSource source;
            source.setDatabase(restoring);
            source.setRecordSource("SELECT * FROM Zakázky");
            source.Refresh();
            source.recordset().deleteRows({0, 1});
        }
        velinor::records::RecordBin bin(restoring);
        std::vector<qint64> entries;
        for (const auto& kept : bin.deleted("Zakázky"))
            entries.insert(
                kept.field("Podnik").toText() == higher ? entries.begin() : entries.end(),
                kept.entry);
        QCOMPARE(entries.size(), size_t(2));

        const auto lock = [](Database& writer, const QString& company) {
            Statement statement = writer.prepare(
                "SELECT \"Zakázky_zamknout\"(ARRAY[\"Zakázky_skupina\"($1, 'Hromosvod')])");
            statement.bind(1, Value(company));
            statement.step();
        };
        auto other = Database::openUnshared(db.address());
        Transaction holding(*other);
        lock(*other, lower);
        QString failure;
        int restored = 0;
        std::thread restore([&] {
            try {
                restored = bin.restore(entries).records;
            } catch (const DataError& e) {
                failure = e.message();
            }
        });
        // Until the restore waits for the lower group.
        for (int k = 0; k < 200 && db.value("SELECT count(*) FROM pg_stat_activity WHERE "
                                            "wait_event_type = 'Lock'") == "0";
             ++k)
            QTest::qWait(20);
        QString otherFailure;
        try {
            lock(*other, higher);
            holding.commit();
        } catch (const DataError& e) {
            otherFailure = e.message();
        }
        restore.join();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY2(otherFailure.isEmpty(), qPrintable(otherFailure));
        QCOMPARE(restored, 2);
        QCOMPARE(db.value("SELECT count(*) FROM \"Zakázky\""), QStringLiteral("2"));
    }

    // An upload the server refuses at its end (here a key taken) is read to
    // its end: the connection goes on, its refusal is in Czech, and nothing
    // of the upload stays.
    void aRefusedUploadLeavesTheConnectionUsable() {
        TestDatabase db;
        db.append("Zakázky", {{"Podnik", QStringLiteral("Alfa")}, {"Datum", QDate(2026, 1, 5)}});
        auto connection = Database::openUnshared(db.address());
        const TableInfo* orders = connection->findTable(QStringLiteral("Zakázky"));
        QVERIFY(orders);
        const std::vector<int> columns{orders->keyColumn(),
                                       orders->findColumn(QStringLiteral("Podnik"))};
        const qint64 taken = db.value("SELECT max(\"ID\") FROM \"Zakázky\"").toLongLong();
        QString message;
        try {
            Transaction transaction(*connection);
            connection->writeRows(*orders, columns, [&](const Database::RowSink& write) {
                write({Value(taken + 1), Value(QStringLiteral("Beta"))});
                write({Value(taken), Value(QStringLiteral("Gama"))});
            });
            transaction.commit();
        } catch (const DataError& e) {
            message = e.message();
        }
        QVERIFY(message.startsWith(QStringLiteral("Záznamy nelze zapsat")));
        Statement count = connection->prepare("SELECT count(*) FROM \"Zakázky\"");
        QVERIFY(count.step());
        QCOMPARE(count.columnInt64(0), qint64(1));
        // And the next upload on it lands.
        Transaction again(*connection);
        connection->writeRows(*orders, columns, [&](const Database::RowSink& write) {
            write({Value(taken + 5), Value(QStringLiteral("Delta"))});
        });
        again.commit();
        QCOMPARE(db.value("SELECT count(*) FROM \"Zakázky\""), QStringLiteral("2"));
    }

    // The same words and queries in a file and on the server give the same
    // records in the same order: Czech order, equality without letter case
    // and trailing blanks, Like with its wildcards and Czech ranges.
    void theServerAnswersAsTheFileDoes() {
        const QStringList words = {
            "chata",   "Chata",  "CHATA", "hrad",  "Hrad ", "cibule", "čaj",  "Čaj", "cukr",
            "ďábel",   "dům",    "Dub",   "ech",   "echo",  "ex",     "h",    "ch",  "i",
            "Ír",      "jablko", "řeka",  "Řeka",  "rak",   "sníh",   "šum",  "Šum", "tchoř",
            "zebra",   "žába",   "Žába",  "12 ks", "1a",    "a*b",    "a?b",  "a#b", "[x]",
            "!pozor",  "áčko",   "Áčko",  "e",     "é",     "ě",      "ú",    "ů",   "ý",
            "abc",     "abc  ",  "ABC",   "Ab c",  "c",     "č",      "d",    "ď",   "hch",
            "Chrudim", "ß",      "ñ",     "ö",     "x-y",   "x_y",    "100%", "a.b", "a^b",
            "a$b",     "a(b)",   "a|b",   "a\\b",  "a{2}",  "a+b"};
        const QStringList patterns = {
            "*",      "ch*",     "CH*",     "*ch*",  "c*",    "C*",    "h*",       "[a-c]*",
            "[c-h]*", "[č-h]*",  "[!a-h]*", "?",     "??",    "???*",  "*#*",      "#*",
            "[*]*",   "a[*]b",   "a[?]b",   "a[#]b", "[[]*",  "ř*",    "Ř*",       "r*",
            "[r-ř]*", "[ř-s]*",  "[s-ž]*",  "*a",    "*A",    "é",     "e",        "[eé]",
            "[ú-ý]",  "*ba",     "d?b",     "abc",   "abc ",  "ABC*",  "[!c]*",    "[a-z]*",
            "[A-Z]*", "*[0-9]*", "a?b",     "x-y",   "x_y",   "100%",  "a.b",      "a^b",
            "a$b",    "a(b)",    "a|b",     "a\\b",  "a{2}",  "a+b",   "*[!a-ž]*", "[c-d]*",
            "[ch]*",  "?h*",     "[h-i]*",  "*ch",   "[d-ď]", "[ě-é]", "s*",       "[š]*"};

        QTemporaryDir folder;
        const QString file = folder.filePath("velinor.mdb");
        QVERIFY(createDatabaseFile(file));
        TestDatabase server;
        for (const DatabaseAddress& address : {DatabaseAddress(file), server.address()}) {
            auto db = Database::open(address);
            Transaction transaction(*db);
            const TableInfo& notes = *db->findTable("Zápisník");
            for (const QString& word : words)
                db->insert(notes, {notes.findColumn("Předmět")}, {Value(word)});
            transaction.commit();
        }
        const auto answer = [](const DatabaseAddress& address, const QString& query) {
            try {
                return rowsOf(address, query);
            } catch (const DataError&) {
                return QStringList{"chyba"};
            }
        };
        int answered = 0;  // queries with records, so that agreement means something
        const auto compare = [&](const QString& query) {
            const QStringList fromFile = answer(file, query);
            const QStringList fromServer = answer(server.address(), query);
            if (!fromFile.isEmpty() && fromFile != QStringList{"chyba"}) ++answered;
            QVERIFY2(fromFile == fromServer,
                     qPrintable(QStringLiteral("%1\n  file:   %2\n  server: %3")
                                    .arg(query, fromFile.join(u','), fromServer.join(u','))));
        };
        const QString select = QStringLiteral("SELECT Zápisník.Předmět FROM Zápisník ");
        const QString order = QStringLiteral(" ORDER BY Zápisník.Předmět, Zápisník.ID");
        compare(select + order);
        compare(select + "ORDER BY Zápisník.Předmět DESC, Zápisník.ID");
        for (QString pattern : patterns)
            compare(select + "WHERE Zápisník.Předmět Like \"" + pattern.replace("\"", "\"\"") +
                    "\"" + order);
        for (const char* word : {"abc", "ABC ", "chata", "Hrad", "čaj", "ŽÁBA", "a*b"}) {
            compare(select + "WHERE Zápisník.Předmět = \"" + word + "\"" + order);
            compare(select + "WHERE Zápisník.Předmět > \"" + word + "\"" + order);
            compare(select + "WHERE Zápisník.Předmět <= \"" + word + "\"" + order);
        }
        QVERIFY2(answered > int(patterns.size()) / 2, qPrintable(QString::number(answered)));
    }
};

QTEST_GUILESS_MAIN(ServerTest)
#include "tst_server.moc"
