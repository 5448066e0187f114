// A company renamed: its record, every order that names it (letter case and
// trailing blanks making no other name), the orders of the bin, in one
// transaction; a name another company has, an empty one, and a company
// another user changed or deleted meanwhile change nothing. Both engines.

#include <QtTest>

#include "TestDatabase.h"
#include "data/DataError.h"
#include "data/Database.h"
#include "data/RecordSource.h"
#include "data/Recordset.h"
#include "records/CompanyRename.h"
#include "records/RecordBin.h"

using namespace velinor;
using velinor::test::TestDatabase;

// Each test function, and each data row of one, runs between its own init and cleanup, so every
// case starts from the same two companies and five orders, the last of them deleted.
class CompanyRenameTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db_;
    // Declared after the database it is opened on, so it is also destroyed first if cleanup has
    // not released it.
    std::shared_ptr<data::Database> connection_;

    // Gives 0 when no company has the name, as the missing row reads as an empty text. The name is
    // put between double quotes in the statement, so it must not contain one.
    qint64 keyOf(const QString& company) const {
        return db_->rows("SELECT Podnik.ID FROM Podnik WHERE Podnik.Podnik = \"" + company + "\"")
            .value(0)
            .toLongLong();
    }
    // The rows come in the order of their keys, each with its columns joined by "|", so a test can
    // compare the whole table at once and by position.
    QStringList orders() const {
        return db_->rows(
            "SELECT Zakázky.Podnik, Zakázky.Předmět_revize, Zakázky.Převzato FROM Zakázky "
            "ORDER BY Zakázky.ID");
    }
    QStringList companies() const {
        return db_->rows("SELECT Podnik.Podnik FROM Podnik ORDER BY Podnik.ID");
    }
    // A refusal: what it says, and that nothing changed.
    QString refusal(qint64 key, const QString& read, const QString& wanted) {
        // Both tables are read before the attempt and compared after it, so a rename that fails
        // halfway is noticed as well as one that goes through.
        const QStringList ordersBefore = orders(), companiesBefore = companies();
        QString said;
        try {
            records::renameCompany(connection_, key, read, wanted);
            said = "renamed";
        } catch (const data::RecordConflict& conflict) {
            said = conflict.kind() == data::RecordConflict::Kind::Changed ? "changed meanwhile"
                                                                          : "deleted meanwhile";
        } catch (const data::DataError& error) {
            // Only a refusal passes on its own message; another kind of error becomes a text that
            // no case expects.
            said = error.problem() == data::DataError::Problem::Refused ? error.message()
                                                                        : "unexpected";
        }
        // The added words make the comparison with the expected text fail, even where the refusal
        // itself was the right one.
        if (orders() != ordersBefore || companies() != companiesBefore) said += " (and changed)";
        return said;
    }

  private slots:
    void init() {
        db_ = std::make_unique<TestDatabase>();
        for (const char* name : {"Msto Kutná Hora", "Beta"})
            db_->append("Podnik", {{"Podnik", QString::fromUtf8(name)}});
        // The taken-on date is not given here: the tests look at what the database holds in it
        // after later orders are added.
        const auto order = [&](const QString& company, const QString& subject, QDate date) {
            db_->append("Zakázky",
                        {{"Podnik", company}, {"Předmět_revize", subject}, {"Datum", date}});
        };
        // The first and fourth orders share company and subject, so the first ends with the date
        // of the fourth, 5.3.2026. The order of Beta has the same subject but another company, and
        // its field stays empty.
        order("Msto Kutná Hora", "Hromosvod", QDate(2024, 3, 5));
        order("Beta", "Hromosvod", QDate(2025, 1, 1));
        // Lower case and a trailing blank: the rename must still find this order as one of the
        // company's.
        order("msto kutná hora ", "Kotelna", QDate(2025, 6, 1));
        order("Msto Kutná Hora", "Hromosvod", QDate(2026, 3, 5));
        order("Msto Kutná Hora", "Rozvaděč", QDate(2026, 4, 1));
        connection_ = data::Database::openUnshared(db_->address());
        // One order of the company in the bin.
        data::RecordSource source;
        source.setDatabase(connection_);
        source.setRecordSource("SELECT * FROM Zakázky ORDER BY Zakázky.ID");
        source.Refresh();
        // Positions count from zero, so 4 is the fifth order by key, the one for "Rozvaděč".
        source.recordset().moveTo(4);
        source.recordset().Delete();
    }
    void cleanup() {
        // The connection is let go before the database it uses.
        connection_.reset();
        db_.reset();
    }

    void aRenameReachesEveryOrderAndTheBin() {
        const QString before =
            db_->rows("SELECT Zakázky.Převzato FROM Zakázky WHERE Zakázky.ID = 1").value(0);
        QCOMPARE(before, QStringLiteral("5.3.2026"));  // taken on by the later revision
        const auto done = records::renameCompany(connection_, keyOf("Msto Kutná Hora"),
                                                 "Msto Kutná Hora", "Město Kutná Hora");
        // The first, third and fourth orders are counted; the one in the bin is renamed too, but
        // is not part of this number.
        QCOMPARE(done.orders, 3);
        QCOMPARE(companies(), (QStringList{"Město Kutná Hora", "Beta"}));
        QCOMPARE(orders(),
                 (QStringList{"Město Kutná Hora|Hromosvod|5.3.2026", "Beta|Hromosvod|",
                              "Město Kutná Hora|Kotelna|", "Město Kutná Hora|Hromosvod|"}));
        // The order in the bin comes back to the company by its new name.
        records::RecordBin bin(connection_);
        const auto kept = bin.deleted("Zakázky");
        QCOMPARE(kept.size(), size_t(1));
        QCOMPARE(kept.front().field("Podnik").toText(), QStringLiteral("Město Kutná Hora"));
        // Restoring goes by the bin's entry, not by the key of the order.
        QCOMPARE(bin.restore({kept.front().entry}).records, 1);
        QCOMPARE(orders().last(), QStringLiteral("Město Kutná Hora|Rozvaděč|"));
        // Letter case alone corrected: no other company's name.
        records::renameCompany(connection_, keyOf("Město Kutná Hora"), "Město Kutná Hora",
                               "MĚSTO KUTNÁ HORA");
        // The second rename passes the name the first one stored as the name read, since an
        // outdated one would count as a change by another user.
        QCOMPARE(companies().first(), QStringLiteral("MĚSTO KUTNÁ HORA"));
        QCOMPARE(orders().first(), QStringLiteral("MĚSTO KUTNÁ HORA|Hromosvod|5.3.2026"));
    }

    // The column read is the name the caller believes the record has, wanted the new one, and said
    // the text that refusal() must return.
    void refusalsChangeNothing_data() {
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("said");
        // "beta " differs from "Beta" in letter case and a trailing blank only, so it must be
        // taken as the same name.
        QTest::newRow("another company's name")
            << "Msto Kutná Hora"
            << "beta " << false << "Stejný název podniku již existuje!";
        QTest::newRow("no name") << "Msto Kutná Hora"
                                 << "" << false << "Nebyl zadán název podniku!";
        // No second user is needed: a name read that differs from the stored one looks the same to
        // the rename as a change made since.
        QTest::newRow("changed by another user") << "Misto Kutná Hora"
                                                 << "Město" << false << "changed meanwhile";
        QTest::newRow("deleted by another user") << "Msto Kutná Hora"
                                                 << "Město" << true << "deleted meanwhile";
    }
    void refusalsChangeNothing() {
        QFETCH(QString, read);
        QFETCH(QString, wanted);
        QFETCH(bool, deleted);
        QFETCH(QString, said);
        // The key is looked up while the record exists; after the deletion the lookup would give 0
        // instead of the key of a deleted company.
        qint64 key = keyOf("Msto Kutná Hora");
        if (deleted) {
            // Done before refusal() takes its first reading, so this deletion is not mistaken for
            // a change made by the rename.
            db_->execute("DELETE FROM \"Podnik\" WHERE \"ID\" = " + QString::number(key));
        }
        QCOMPARE(refusal(key, read, wanted), said);
    }
};

QTEST_MAIN(CompanyRenameTest)
#include "tst_companyrename.moc"
