// Zakázky.Převzato, the date of the next order of the same company and
// subject, kept by the database: after every kind of write (the program's add,
// single and bulk statements, company and subject changed, dates emptied,
// thousands of companies in one statement),
// when two writers add to one group at once, when set for every record at
// once, and carried by a copy in either direction. Checked against a direct
// search for the next order, on either engine.

#include <QtTest>
#include <latch>
#include <thread>

#include "TestDatabase.h"
#include "data/DataError.h"
#include "data/Database.h"
#include "data/DatabaseCopy.h"
#include "data/DialectTranslator.h"
#include "data/Recordset.h"
#include "data/Schema.h"
#include "data/Transaction.h"

using namespace velinor;
using velinor::test::TestDatabase;

namespace {

// The records whose Převzato is not the first later date of their company
// and subject (names letter for letter; on a server trailing blanks aside).
QString mismatchesSql(bool server) {
    const QString same = server ? "rtrim(l.\"%1\") COLLATE \"C\" = rtrim(z.\"%1\") COLLATE \"C\""
                                : "l.\"%1\" COLLATE BINARY = z.\"%1\"";
    return "SELECT count(*) FROM \"Zakázky\" z WHERE z.\"Převzato\" " +
           QString(server ? "IS DISTINCT FROM" : "IS NOT") +
           " (SELECT min(l.\"Datum\") FROM \"Zakázky\" l WHERE " + same.arg("Podnik") + " AND " +
           same.arg("Předmět_revize") + " AND l.\"Datum\" > z.\"Datum\")";
}

int mismatches(const data::DatabaseAddress& address) {
    auto db = data::Database::open(address);
    data::Statement count = db->prepare(mismatchesSql(address.isServer()).toStdString());
    count.step();
    return int(count.columnInt64(0));
}

int takenOn(const TestDatabase& db) {
    return db.value("SELECT count(*) FROM \"Zakázky\" WHERE \"Převzato\" IS NOT NULL").toInt();
}

const qint64 kFirstDay = QDate(2020, 1, 1).toJulianDay();

// A company or subject of a few, with names that differ in letter case only
// or by a trailing blank, and no name at all.
QString nameOrNull(QRandomGenerator& random, const QStringList& names) {
    const int k = int(random.bounded(names.size() + 1));
    return k == names.size() ? QStringLiteral("NULL") : "'" + names[k] + "'";
}

}  // namespace

class TakenOnTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { data::Database::setDurableCommits(false); }

    // A long random run of writes of every kind, each checked.
    void keptThroughEveryWrite() {
        TestDatabase db;
        const auto connection = data::Database::open(db.address());  // one for all the steps
        QRandomGenerator random(21);
        const QStringList companies{"Alfa", "alfa", "Alfa ", "Beta"};
        const QStringList subjects{"Hromosvod", "Rozvaděč"};
        const auto someDate = [&] {
            // A few days over a few years: many ties.
            return random.bounded(8) == 0
                       ? QStringLiteral("NULL")
                       : db.dateSql(QString::number(kFirstDay + random.bounded(12) * 200));
        };
        const auto someRecord = [&] { return QString::number(random.bounded(1, 60)); };
        for (int i = 0; i < 40; ++i)
            db.append("Zakázky", {{"Podnik", companies[i % 4]},
                                  {"Předmět_revize", subjects[i % 2]},
                                  {"Datum", QDate::fromJulianDay(kFirstDay + (i * 7 % 12) * 200)}});
        QCOMPARE(mismatches(db.address()), 0);
        for (int step = 0; step < 160; ++step) {
            QString sql;
            switch (random.bounded(8)) {
                case 0:
                    sql =
                        "INSERT INTO \"Zakázky\" (\"Podnik\", \"Předmět_revize\", \"Datum\") "
                        "VALUES (" +
                        nameOrNull(random, companies) + ", " + nameOrNull(random, subjects) + ", " +
                        someDate() + ")";
                    break;
                case 1:
                    db.append("Zakázky",
                              {{"Podnik", companies[random.bounded(companies.size())]},
                               {"Předmět_revize", subjects[random.bounded(subjects.size())]},
                               {"Datum", QDate::fromJulianDay(kFirstDay + random.bounded(2400))}});
                    break;
                case 2:
                    sql = "UPDATE \"Zakázky\" SET \"Datum\" = " + someDate() +
                          " WHERE \"ID\" = " + someRecord();
                    break;
                case 3:
                    sql = "UPDATE \"Zakázky\" SET \"Podnik\" = " + nameOrNull(random, companies) +
                          " WHERE \"ID\" = " + someRecord();
                    break;
                case 4:
                    sql = "UPDATE \"Zakázky\" SET \"Předmět_revize\" = " +
                          nameOrNull(random, subjects) + ", \"Datum\" = " + someDate() +
                          " WHERE \"ID\" = " + someRecord();
                    break;
                case 5:
                    // Many records of many groups in one statement.
                    sql = "UPDATE \"Zakázky\" SET \"Datum\" = \"Datum\" + " +
                          QString::number(random.bounded(1, 400)) +
                          " WHERE \"ID\" % 3 = " + QString::number(random.bounded(3));
                    break;
                case 6:
                    sql = "DELETE FROM \"Zakázky\" WHERE \"ID\" = " + someRecord();
                    break;
                case 7:
                    sql = "DELETE FROM \"Zakázky\" WHERE \"ID\" % 11 = " +
                          QString::number(random.bounded(11));
                    break;
            }
            if (!sql.isEmpty()) db.execute(sql);
            if (mismatches(db.address()) != 0)
                QFAIL(qPrintable(QStringLiteral("step %1: %2").arg(step).arg(sql)));
        }
        QVERIFY2(takenOn(db) > 10, "the run should leave many orders taken on");
    }

    // One statement over thousands of companies and subjects (more than a
    // server's lock table takes locks of a transaction), in one transaction.
    void bulkWritesOverManyGroups() {
        TestDatabase db;
        const auto connection = data::Database::open(db.address());
        const QString rows =
            "WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g "
            "WHERE n < 30000) ";
        db.execute(rows +
                   "INSERT INTO \"Zakázky\" (\"Podnik\", \"Předmět_revize\", \"Datum\") "
                   "SELECT 'Firma ' || (n % 15000), 'Revize', " +
                   db.dateSql(QString::number(kFirstDay) + " + n % 97") + " FROM g");
        QCOMPARE(mismatches(db.address()), 0);
        // Two orders of each company on different days: one takes the other on.
        QCOMPARE(takenOn(db), 15000);
        db.execute("UPDATE \"Zakázky\" SET \"Datum\" = \"Datum\" + 50 WHERE \"ID\" % 2 = 0");
        QCOMPARE(mismatches(db.address()), 0);
        db.execute("DELETE FROM \"Zakázky\" WHERE \"ID\" % 3 <> 0");
        QCOMPARE(mismatches(db.address()), 0);
        QVERIFY(takenOn(db) > 0);
    }

    // Every record set at once, as a copy and an upgrade do it.
    void setForEveryRecordAtOnce() {
        TestDatabase db;
        const auto connection = data::Database::open(db.address());
        for (int i = 0; i < 30; ++i)
            db.append("Zakázky", {{"Podnik", QStringLiteral("Firma %1").arg(i % 4)},
                                  {"Předmět_revize", i % 5 == 0 ? QString() : "Revize"},
                                  {"Datum", QDate::fromJulianDay(kFirstDay + (i * 13 % 9) * 30)}});
        // Wrong in every record (a write of the field itself is not watched).
        db.execute("UPDATE \"Zakázky\" SET \"Převzato\" = " + db.dateSql("2460000"));
        QCOMPARE(mismatches(db.address()), 30);
        db.execute(QString::fromStdString(
            (db.address().isServer() ? data::serverSchema() : data::fileSchema())
                .recomputeTakenOnSql()));
        QCOMPARE(mismatches(db.address()), 0);
        QVERIFY(takenOn(db) > 0);
    }

    // Two writers add a later order of one company and subject at once; each
    // must see the other's (the second waits for the first to finish).
    void twoWritersInOneGroup_data() {
        QTest::addColumn<int>("firstDay");
        QTest::addColumn<int>("secondDay");
        QTest::newRow("the later one second") << 100 << 200;
        QTest::newRow("the later one first") << 200 << 100;
    }
    void twoWritersInOneGroup() {
        QFETCH(int, firstDay);
        QFETCH(int, secondDay);
        TestDatabase db;
        db.append("Zakázky", {{"Podnik", "Alfa"},
                              {"Předmět_revize", "Hromosvod"},
                              {"Datum", QDate::fromJulianDay(kFirstDay)}});
        std::latch firstInserted(1);
        const auto insert = [&](int day, int holdMs) {
            auto own = data::Database::openUnshared(db.address());
            data::Transaction transaction(*own);
            own->execute(("INSERT INTO \"Zakázky\" (\"Podnik\", \"Předmět_revize\", \"Datum\") "
                          "VALUES ('Alfa', 'Hromosvod', " +
                          db.dateSql(QString::number(kFirstDay + day)) + ")")
                             .toStdString());
            if (holdMs > 0) {
                firstInserted.count_down();
                // The first writer's order stays uncommitted while the second writes.
                std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            }
            transaction.commit();
        };
        std::thread first(insert, firstDay, 400);
        firstInserted.wait();
        std::thread second(insert, secondDay, 0);
        first.join();
        second.join();
        QCOMPARE(mismatches(db.address()), 0);
        QCOMPARE(takenOn(db), 2);
    }

    // On a server, a writer holding thousands of companies' orders (an import
    // under way) keeps waiting only those who write orders of the same company
    // and subject; the others write at once.
    void writersOfOtherGroupsDoNotWait() {
        if (!test::onServer()) QSKIP("one writer at a time in a file: the run on the server");
        TestDatabase db;
        data::Database::setBusyWait(1000);
        const auto importer = data::Database::openUnshared(db.address());
        const auto other = data::Database::openUnshared(db.address());
        data::Database::setBusyWait(30000);
        const auto insert = [&](const char* company, int day) {
            return QStringLiteral(
                       "INSERT INTO \"Zakázky\" (\"Podnik\", \"Předmět_revize\", "
                       "\"Datum\") VALUES ('%1', 'Revize', %2)")
                .arg(company, db.dateSql(QString::number(kFirstDay + day)))
                .toStdString();
        };
        {
            data::Transaction import(*importer);
            importer->execute(
                "INSERT INTO \"Zakázky\" (\"Podnik\", \"Předmět_revize\", \"Datum\") "
                "SELECT 'Firma ' || n, 'Revize', " +
                db.dateSql(QString::number(kFirstDay) + " + n % 97").toStdString() +
                " FROM generate_series(1, 3000) AS n");
            other->execute(insert("Jiná firma", 10));
            other->execute(insert("Jiná firma", 5));
            try {
                other->execute(insert("Firma 7", 200));
                QFAIL("a writer of the import's company and subject did not wait");
            } catch (const data::DataError& e) {
                QVERIFY2(e.reason().contains(QStringLiteral("zkuste to prosím znovu")),
                         qPrintable(e.message()));
            }
            import.commit();
        }
        other->execute(insert("Firma 7", 200));
        QCOMPARE(mismatches(db.address()), 0);
        QCOMPARE(takenOn(db), 2);
    }

    // A save locks the company's and subject's orders before its record, as
    // the triggers do: a writer holding the group and then writing the
    // record's Převzato goes on, and neither is stopped as a deadlock.
    void aSaveWaitingForItsGroupHoldsNoRecord() {
        if (!test::onServer()) QSKIP("one writer at a time in a file: the run on the server");
        TestDatabase db;
        const auto order = [&](int day) {
            db.append("Zakázky", {{"Podnik", "Alfa"},
                                  {"Předmět_revize", "Hromosvod"},
                                  {"Datum", QDate::fromJulianDay(kFirstDay + day)}});
            return db.value("SELECT max(\"ID\") FROM \"Zakázky\"");
        };
        const QString saved = order(100);
        order(300);
        const auto insert = [&](int day) {
            return QStringLiteral(
                       "INSERT INTO \"Zakázky\" (\"Podnik\", \"Předmět_revize\", "
                       "\"Datum\") VALUES ('Alfa', 'Hromosvod', %1)")
                .arg(db.dateSql(QString::number(kFirstDay + day)))
                .toStdString();
        };
        const auto holder = data::Database::openUnshared(db.address());
        data::Transaction holding(*holder);
        holder->execute(insert(400));  // the group is the holder's now

        std::exception_ptr saveFailed;
        // Joined however this test ends (a failed check returns at once).
        std::jthread save([&] {
            try {
                auto own = data::Database::openUnshared(db.address());
                data::Recordset rs(
                    own, data::translateDialect(
                             "SELECT Zakázky.Datum, Zakázky.Podnik, Zakázky.ID FROM Zakázky "
                             "WHERE Zakázky.ID = " +
                                 saved,
                             *own));
                rs.readForEdit();
                rs.Edit();
                rs.Fields("Datum").setValue(QDate::fromJulianDay(kFirstDay + 150));
                rs.Update();
            } catch (...) {
                saveFailed = std::current_exception();
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(
            db.value("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                     "AND datname = current_database()")
                    .toInt() > 0,
            10000);
        // The order just before this one's date is the saved one.
        holder->execute(insert(200));
        holding.commit();
        save.join();
        if (saveFailed) std::rethrow_exception(saveFailed);
        QCOMPARE(db.value("SELECT \"Datum\" - " + db.dateSql(QString::number(kFirstDay)) +
                          " FROM \"Zakázky\" WHERE \"ID\" = " + saved),
                 QStringLiteral("150"));
        QCOMPARE(mismatches(db.address()), 0);
    }

    // A server database of the first version (one row trigger, every writer
    // after another; texts limited in characters only) is given the group
    // locks and the byte limit when the program opens it.
    void anOlderServerDatabaseIsUpgraded() {
        if (!test::onServer()) QSKIP("the server's triggers: the run on the server");
        TestDatabase db;
        {
            // In one request: one transaction, as the lock of the table needs.
            std::string drops;
            for (const std::string& drop : data::serverSchema().dropTakenOnTriggersSql())
                drops += drop + ";";
            db.execute(QString::fromStdString(drops));
        }
        db.execute(
            "DROP FUNCTION \"velinor_oznámit\"() CASCADE; "
            "DROP TABLE \"Zakázky_skupiny\"; "
            "CREATE FUNCTION \"Zakázky_převzetí\"() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN PERFORM pg_advisory_xact_lock(1); RETURN NULL; END $$; "
            "CREATE TRIGGER \"Zakázky_převzetí\" AFTER INSERT OR DELETE ON \"Zakázky\" FOR "
            "EACH ROW EXECUTE FUNCTION \"Zakázky_převzetí\"(); "
            "ALTER TABLE \"Zápisník\" DROP CONSTRAINT \"Zápisník_Předmět_délka\", ADD "
            "CONSTRAINT \"Zápisník_Předmět_délka\" CHECK (char_length(\"Předmět\") <= 600)");
        db.forgetSchemaVersion();
        const auto opened = data::Database::openUnshared(db.address());
        QCOMPARE(db.value("SELECT count(*) FROM pg_trigger WHERE tgname LIKE 'Zakázky_převzetí%'"),
                 QStringLiteral("3"));
        QCOMPARE(db.value("SELECT count(*) FROM pg_proc WHERE proname = 'Zakázky_převzetí'"),
                 QStringLiteral("0"));
        // Every table tells the open lists of its changes again.
        QCOMPARE(db.value("SELECT count(*) FROM pg_trigger WHERE tgname LIKE '%_oznámení_%'"),
                 QStringLiteral("15"));
        QVERIFY(db.value("SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE conname = "
                         "'Zápisník_Předmět_délka'")
                    .contains("octet_length"));
        for (int i = 0; i < 6; ++i)
            opened->execute(("INSERT INTO \"Zakázky\" (\"Podnik\", \"Předmět_revize\", "
                             "\"Datum\") VALUES ('Alfa', 'Revize', " +
                             db.dateSql(QString::number(kFirstDay + (i * 7 % 5) * 10)) + ")")
                                .toStdString());
        QCOMPARE(mismatches(db.address()), 0);
        QVERIFY(takenOn(db) > 0);
    }

    // A copy onto the server and a backup into a file carry the field, and
    // the copies keep it afterwards.
    void carriedByACopy() {
        if (!test::onServer()) QSKIP("a copy between the engines: the run on the server");
        TestDatabase server;
        for (int i = 0; i < 12; ++i)
            server.append("Zakázky",
                          {{"Podnik", QStringLiteral("Firma %1").arg(i % 3)},
                           {"Předmět_revize", "Revize"},
                           {"Datum", QDate::fromJulianDay(kFirstDay + (i * 5 % 7) * 100)}});
        const int taken = takenOn(server);
        QVERIFY(taken > 0);
        QTemporaryDir dir;
        const QString file = dir.filePath("velinor.mdb");
        data::Database::open(server.address())->backupTo(file);
        const data::DatabaseAddress fileAddress(file);
        QCOMPARE(mismatches(fileAddress), 0);

        TestDatabase empty(TestDatabase::Contents::Nothing);
        data::copyFileToServer(file, empty.address());
        QCOMPARE(mismatches(empty.address()), 0);
        QCOMPARE(takenOn(empty), taken);

        // Both copies go on keeping it.
        for (const data::DatabaseAddress& copy : {fileAddress, empty.address()}) {
            auto db = data::Database::openUnshared(copy);
            db->execute(("INSERT INTO \"Zakázky\" (\"Podnik\", \"Předmět_revize\", \"Datum\") "
                         "VALUES ('Firma 1', 'Revize', " +
                         (copy.isServer() ? empty.dateSql("2470000") : QString("2470000")) + ")")
                            .toStdString());
            QCOMPARE(mismatches(copy), 0);
        }
        QCOMPARE(takenOn(empty), taken + 1);
    }
};

QTEST_GUILESS_MAIN(TakenOnTest)
#include "tst_takenon.moc"
