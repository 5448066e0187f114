// The bin: every delete (one record, many at once) keeps what it deleted with
// who and when, a restore puts records back with their IDs or refuses as a
// whole, an order comes back only with its company, and what is older than
// 30 days goes at start. Both engines.

#include <QtTest>

#include "TestDatabase.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/Database.h"
#include "data/DatabaseCopy.h"
#include "data/RecordSource.h"
#include "data/Recordset.h"
#include "records/RecordBin.h"

using namespace velinor;
using records::RecordBin;
using velinor::test::rowsOf;
using velinor::test::TestDatabase;

class RecordBinTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db_;
    std::shared_ptr<data::Database> connection_;

    void addOrder(const QString& company, const QString& subject, QDate date, qint64 halere) {
        db_->append("Zakázky", {{"Podnik", company},
                                {"Předmět_revize", subject},
                                {"Datum", date},
                                {"Cena", data::Money{halere}},
                                {"Poznámka", QStringLiteral("řádek\ndruhý „x“")}});
    }
    // Deletes the rows of the table's records in key order, as a list does.
    void deleteRows(const QString& table, std::vector<int> rows) {
        data::RecordSource source;
        source.setDatabase(connection_);
        source.setRecordSource(QStringLiteral("SELECT * FROM %1 ORDER BY %1.ID").arg(table));
        source.Refresh();
        if (rows.size() == 1) {
            source.recordset().moveTo(rows.front());
            source.recordset().Delete();
        } else {
            source.recordset().deleteRows(std::move(rows));
        }
    }
    std::vector<qint64> entries(const QString& table) const {
        std::vector<qint64> out;
        for (const auto& r : RecordBin(connection_).deleted(table)) out.push_back(r.entry);
        return out;
    }

  private slots:
    void init() {
        db_ = std::make_unique<TestDatabase>();
        for (const char* name : {"Alfa", "Beta", "Gama"})
            db_->append("Podnik", {{"Podnik", name}, {"Město", "Brno"}});
        addOrder("Alfa", "Hromosvod", QDate(2026, 3, 5), 150050);
        addOrder("Beta", "Rozvaděč", QDate(2025, 11, 12), -305);
        addOrder("Gama", "Kotelna", QDate(2026, 1, 7), 0);
        addOrder("Alfa", "Hromosvod", QDate(2026, 6, 1), 99);
        connection_ = data::Database::openUnshared(db_->address());
    }
    void cleanup() {
        connection_.reset();
        db_.reset();
    }

    void deletesKeepTheRecordsAsTheyWere() {
        const data::ScopedToday today(QDate(2026, 12, 14));
        deleteRows("Zakázky", {0});
        deleteRows("Zakázky", {0, 1});
        RecordBin bin(connection_);
        const auto kept = bin.deleted("Zakázky");
        QCOMPARE(kept.size(), size_t(3));
        QCOMPARE(bin.count("Zakázky"), 3);
        QCOMPARE(bin.count("Podnik"), 0);
        // Newest first: the bulk delete's two after the single one.
        QCOMPARE(kept.back().key, 1);
        QCOMPARE(kept.back().field("Podnik").toText(), QStringLiteral("Alfa"));
        QCOMPARE(kept.back().field("Datum").date(), QDate(2026, 3, 5));
        QCOMPARE(kept.back().field("Cena").money().halere, 150050);
        QCOMPARE(kept.back().field("Poznámka").toText(), QStringLiteral("řádek\ndruhý „x“"));
        QVERIFY(kept.back().field("Příští_revize").isNull());
        const auto beta =
            std::find_if(kept.begin(), kept.end(), [](auto& r) { return r.key == 2; });
        QVERIFY(beta != kept.end());
        QCOMPARE(beta->field("Cena").money().halere, -305);
        for (const auto& r : kept) {
            QCOMPARE(r.deletedAt.date(), QDate(2026, 12, 14));
            QCOMPARE(r.deletedBy, connection_->userName());
            QVERIFY(!r.deletedBy.isEmpty());
        }
        QCOMPARE(db_->rows("SELECT Zakázky.ID FROM Zakázky"), QStringList{"4"});
    }

    // A delete that fails keeps nothing in the bin: both are one transaction.
    void aFailedDeleteKeepsNothing() {
        db_->refuseWrites("Zakázky", "DELETE", "OLD.\"ID\" = 3", "smazání odmítnuto");
        QVERIFY_THROWS_EXCEPTION(data::DataError, deleteRows("Zakázky", {1, 2}));
        QCOMPARE(RecordBin(connection_).count("Zakázky"), 0);
        QCOMPARE(db_->rows("SELECT Zakázky.ID FROM Zakázky ORDER BY Zakázky.ID"),
                 (QStringList{"1", "2", "3", "4"}));
    }

    void restorePutsRecordsBackWithTheirIds() {
        const QString all =
            "SELECT Zakázky.ID, Zakázky.Podnik, Zakázky.Datum, Zakázky.Cena, "
            "Zakázky.Převzato FROM Zakázky ORDER BY Zakázky.ID";
        const QStringList before = db_->rows(all);
        deleteRows("Zakázky", {0, 3});
        QCOMPARE(db_->rows(all).size(), 2);
        const auto restored = RecordBin(connection_).restore(entries("Zakázky"));
        QCOMPARE(restored.records, 2);
        QVERIFY(restored.broughtAlong.empty());
        // The same records, and the first order again taken on by the later one.
        QCOMPARE(db_->rows(all), before);
        QVERIFY(before.first().endsWith("|1.6.2026"));
        QCOMPARE(RecordBin(connection_).count("Zakázky"), 0);
    }

    void anIdTakenSinceIsRefusedAndNothingRestored() {
        db_->append("Zápisník", {{"Předmět", "první"}});
        db_->append("Zápisník", {{"Předmět", "druhý"}});
        deleteRows("Zápisník", {0, 1});
        // Another record takes the first one's ID (a copy, another tool).
        db_->execute("INSERT INTO \"Zápisník\" (\"ID\", \"Předmět\") VALUES (1, 'jiný')");
        try {
            RecordBin(connection_).restore(entries("Zápisník"));
            QFAIL("restored over a taken ID");
        } catch (const data::DataError& e) {
            QCOMPARE(e.problem(), data::DataError::Problem::Refused);
            QVERIFY2(e.message().contains("ID 1") && e.message().contains("Nic nebylo obnoveno"),
                     qPrintable(e.message()));
        }
        QCOMPARE(db_->rows("SELECT Zápisník.ID, Zápisník.Předmět FROM Zápisník"),
                 QStringList{"1|jiný"});
        QCOMPARE(RecordBin(connection_).count("Zápisník"), 2);
    }

    // An order whose company is gone comes back with it from the bin; with
    // no company there it stays in the bin.
    void anOrderComesBackOnlyWithItsCompany() {
        deleteRows("Zakázky", {1});  // Beta's order
        deleteRows("Podnik", {1});   // Beta
        deleteRows("Zakázky", {1});  // Gama's order (now the second)
        deleteRows("Podnik", {1});   // Gama
        RecordBin bin(connection_);
        const auto orders = bin.deleted("Zakázky");
        QCOMPARE(orders.size(), size_t(2));
        const auto gama = orders.front(), beta = orders.back();
        QCOMPARE(beta.field("Podnik").toText(), QStringLiteral("Beta"));
        // Gama's company entry is gone from the bin (cleaned by hand).
        db_->execute("DELETE FROM \"Koš\" WHERE \"Tabulka\" = 'Podnik' AND \"Klíč\" = 3");
        try {
            bin.restore({gama.entry});
            QFAIL("an order restored without its company");
        } catch (const data::DataError& e) {
            QVERIFY2(e.message().contains("Gama"), qPrintable(e.message()));
        }
        const auto restored = bin.restore({beta.entry});
        QCOMPARE(restored.records, 2);
        QCOMPARE(restored.broughtAlong,
                 (std::vector<std::pair<QString, QString>>{{"Podnik", "Beta"}}));
        QCOMPARE(db_->rows("SELECT Podnik.ID, Podnik.Podnik FROM Podnik ORDER BY Podnik.ID"),
                 (QStringList{"1|Alfa", "2|Beta"}));
        QCOMPARE(db_->rows("SELECT Zakázky.ID FROM Zakázky WHERE Zakázky.Podnik = \"beta\""),
                 QStringList{"2"});
        // A company whose name was taken since stays in the bin.
        deleteRows("Podnik", {0});
        db_->append("Podnik", {{"Podnik", "ALFA "}});
        QVERIFY_THROWS_EXCEPTION(data::DataError, bin.restore(entries("Podnik")));
    }

    void entriesOlderThanThirtyDaysGo() {
        {
            const data::ScopedToday today(QDate(2026, 1, 10));
            deleteRows("Zakázky", {0});
        }
        {
            const data::ScopedToday today(QDate(2026, 1, 20));
            deleteRows("Zakázky", {0});
        }
        RecordBin bin(connection_);
        const struct {
            QDate today;
            qint64 dropped, left;
        } days[] = {{QDate(2026, 2, 9), 0, 2},  // 30 days after the first
                    {QDate(2026, 2, 10), 1, 1},
                    {QDate(2026, 2, 19), 0, 1},
                    {QDate(2026, 2, 20), 1, 0}};
        for (const auto& day : days) {
            const data::ScopedToday today(day.today);
            QCOMPARE(bin.dropExpired(), day.dropped);
            QCOMPARE(bin.count("Zakázky"), day.left);
        }
    }

    // A wrong clock drops nothing: one run far ahead (13 months) or put
    // back before the newest entry; a record deleted while the clock said
    // 2020 counts as recent as the entries deleted before it.
    void aWrongClockDropsNothing() {
        for (const QDate day : {QDate(2026, 12, 1), QDate(2026, 12, 10)}) {
            const data::ScopedToday today(day);
            deleteRows("Zakázky", {0});
        }
        {
            const data::ScopedToday setBack(QDate(2020, 3, 1));
            deleteRows("Zakázky", {0});
        }
        RecordBin bin(connection_);
        for (const QDate wrong : {QDate(2028, 1, 14), QDate(2026, 11, 30)}) {
            const data::ScopedToday today(wrong);
            QCOMPARE(bin.dropExpired(), 0);
            QCOMPARE(bin.count("Zakázky"), 3);
        }
        // Right again: the entry stamped 2020 stays with those around it.
        {
            const data::ScopedToday today(QDate(2026, 12, 20));
            QCOMPARE(bin.dropExpired(), 0);
            QCOMPARE(bin.count("Zakázky"), 3);
        }
        {
            const data::ScopedToday today(QDate(2027, 1, 5));  // past 1 December's 30 days
            QCOMPARE(bin.dropExpired(), 1);
            QCOMPARE(bin.count("Zakázky"), 2);
        }
        // One entry stamped by a clock that ran ahead stops nothing.
        {
            const data::ScopedToday ahead(QDate(2027, 6, 1));
            deleteRows("Zakázky", {0});
        }
        {
            const data::ScopedToday today(QDate(2027, 1, 25));
            QCOMPARE(bin.dropExpired(), 2);
            QCOMPARE(bin.count("Zakázky"), 1);
        }
        // Far past the newest entry only a date the user confirmed drops.
        const data::ScopedToday today(QDate(2029, 1, 1));
        QCOMPARE(bin.dropExpired(), 0);
        QCOMPARE(bin.dropExpired(true), 1);
        QCOMPARE(bin.count("Zakázky"), 0);
    }

    // A backup keeps the bin, and so does a copy of a file to a server; a
    // record comes back from either as it was.
    void theBinGoesWithBackupsAndCopies() {
        deleteRows("Zakázky", {1});
        QTemporaryDir folder;
        const QString backup = folder.filePath("zaloha.mdb");
        connection_->backupTo(backup);
        const auto check = [](const std::shared_ptr<data::Database>& copy) {
            RecordBin bin(copy);
            const auto kept = bin.deleted("Zakázky");
            QCOMPARE(kept.size(), size_t(1));
            QCOMPARE(kept.front().key, 2);
            QCOMPARE(kept.front().field("Cena").money().halere, -305);
            QCOMPARE(bin.restore({kept.front().entry}).records, 1);
            QCOMPARE(rowsOf(copy->address(),
                            "SELECT Zakázky.Datum FROM Zakázky WHERE "
                            "Zakázky.ID = 2"),
                     QStringList{"12.11.2025"});
        };
        if (db_->address().isServer()) {
            TestDatabase empty(TestDatabase::Contents::Nothing);
            data::copyFileToServer(backup, empty.address());
            check(data::Database::openUnshared(empty.address()));
        }
        check(data::Database::openUnshared(data::DatabaseAddress(backup)));
    }

    // A database of an older version gets the bin when opened.
    void anOlderDatabaseGetsTheBin() {
        connection_.reset();
        db_->execute("DROP TABLE \"Koš\"");
        db_->forgetSchemaVersion();
        connection_ = data::Database::openUnshared(db_->address());
        QVERIFY(connection_->findTable("Koš"));
        deleteRows("Zakázky", {0});
        QCOMPARE(RecordBin(connection_).count("Zakázky"), 1);
    }
};

QTEST_GUILESS_MAIN(RecordBinTest)
#include "tst_recordbin.moc"
