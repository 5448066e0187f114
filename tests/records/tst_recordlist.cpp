// A list's rules without any window: what it shows and in which order, the
// step to the next record, the single delete that keeps a record and follows
// another user's delete, and the bulk delete's passes. Both engines.

#include <QtTest>

#include "TestDatabase.h"
#include "data/DataError.h"
#include "data/Database.h"
#include "data/RecordSource.h"
#include "data/Recordset.h"
#include "records/RecordList.h"
#include "records/Records.h"

using namespace velinor;
using records::RecordList;
using velinor::test::TestDatabase;

namespace {
const QString kCompanies =
    QStringLiteral("SELECT Podnik.Podnik, Podnik.Město, Podnik.[E-mail], Podnik.ID\r\nFROM Podnik");
const QString kOwnSort = QStringLiteral(" ORDER BY Podnik.Podnik");
}  // namespace

class RecordListTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db_;
    std::shared_ptr<records::Records> records_;
    std::unique_ptr<data::RecordSource> source_;
    std::unique_ptr<RecordList> list_;

    QStringList shown(int column = 0) const {
        QStringList out;
        const data::Recordset& rs = list_->recordset();
        for (int row = 0; row < rs.RecordCount(); ++row) out << rs.valueAt(row, column).toText();
        return out;
    }
    QString current() const {
        const data::Recordset& rs = list_->recordset();
        return rs.AbsolutePosition() < 0 ? QString()
                                         : rs.valueAt(rs.AbsolutePosition(), 0).toText();
    }
    void moveTo(const QString& name) { list_->recordset().moveTo(int(shown().indexOf(name))); }

  private slots:
    void init() {
        db_ = std::make_unique<TestDatabase>();
        const char* companies[][3] = {{"Alfa", "Brno", "z@alfa.cz"},
                                      {"Beta", "Aš", "a@beta.cz"},
                                      {"Cyril", "Zlín", "m@cyril.cz"},
                                      {"Čeněk", "Cheb", "b@cenek.cz"}};
        for (const auto& c : companies)
            db_->append("Podnik", {{"Podnik", c[0]}, {"Město", c[1]}, {"E-mail", c[2]}});
        records_ = records::Records::open(db_->address());
        source_ = std::make_unique<data::RecordSource>();
        source_->setDatabase(records_->connection());
        list_ = std::make_unique<RecordList>(*source_, kOwnSort);
        list_->showInOwnOrder(kCompanies);
    }
    void cleanup() {
        list_.reset();
        source_.reset();
        records_.reset();
        db_.reset();
    }

    // A selection is what the header sort sorts; a field with a hyphen too.
    void aSelectionIsSortedByTheHeaderAndStaysASelection() {
        QCOMPARE(shown(), QStringList({"Alfa", "Beta", "Cyril", "Čeněk"}));
        list_->show(kCompanies + " WHERE Podnik.Město <> \"Zlín\"", " ORDER BY Podnik.Město");
        QCOMPARE(shown(), QStringList({"Beta", "Alfa", "Čeněk"}));
        QCOMPARE(list_->baseText(), kCompanies + " WHERE Podnik.Město <> \"Zlín\"");
        list_->sortBy("E-mail");
        QCOMPARE(shown(), QStringList({"Beta", "Čeněk", "Alfa"}));
        list_->sortBy("Podnik");
        QCOMPARE(shown(), QStringList({"Alfa", "Beta", "Čeněk"}));
    }

    // The next record after a delete; the one before when the last went; a
    // last record is kept.
    void theSingleDeleteKeepsARecordAndStepsOn() {
        moveTo("Beta");
        QCOMPARE(list_->deleteCurrent(), RecordList::DeleteResult::Deleted);
        QCOMPARE(current(), QStringLiteral("Cyril"));
        moveTo("Čeněk");
        QCOMPARE(list_->deleteCurrent(), RecordList::DeleteResult::Deleted);
        QCOMPARE(current(), QStringLiteral("Cyril"));
        QCOMPARE(list_->deleteCurrent(), RecordList::DeleteResult::Deleted);
        QCOMPARE(list_->deleteCurrent(), RecordList::DeleteResult::TooFewLeft);
        QCOMPARE(shown(), QStringList{"Alfa"});
        QCOMPARE(db_->rows("Podnik").size(), 1);
    }

    // Deleted first by another user: the list follows and says so.
    void aRecordAnotherUserDeletedFirstLeavesAllTheSame() {
        moveTo("Beta");
        data::Database::openUnshared(db_->address())
            ->execute("DELETE FROM \"Podnik\" WHERE \"Podnik\" = 'Beta'");
        try {
            list_->deleteCurrent();
            QFAIL("no conflict");
        } catch (const data::RecordConflict& conflict) {
            QCOMPARE(conflict.kind(), data::RecordConflict::Kind::AlreadyDeleted);
        }
        QCOMPARE(shown(), QStringList({"Alfa", "Cyril", "Čeněk"}));
        QCOMPARE(current(), QStringLiteral("Cyril"));
    }

    // The passes of a bulk delete: which rows go, how often the limit is said.
    void bulkDeletePasses_data() {
        QTest::addColumn<QString>("chosen");  // one letter per record: y chosen, n not
        QTest::addColumn<bool>("beforeLooking");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("limitPasses");
        QTest::newRow("some") << "nyny" << false << QList<int>{1, 3} << 0;
        QTest::newRow("all, stops when selected") << "yyyy" << false << QList<int>{0, 1, 2} << 1;
        QTest::newRow("all but the last, when selected")
            << "yyyn" << false << QList<int>{0, 1, 2} << 0;
        QTest::newRow("all but the last, before looking")
            << "yyyn" << true << QList<int>{0, 1, 2} << 1;
        QTest::newRow("none") << "nnnn" << true << QList<int>{} << 0;
    }
    void bulkDeletePasses() {
        QFETCH(QString, chosen);
        QFETCH(bool, beforeLooking);
        QFETCH(QList<int>, rows);
        QFETCH(int, limitPasses);
        RecordList::BulkDelete plan(int(chosen.size()), beforeLooking
                                                            ? RecordList::LimitCheck::BeforeLooking
                                                            : RecordList::LimitCheck::WhenSelected);
        for (int row = 0; row < chosen.size(); ++row) plan.see(row, chosen[row] == u'y');
        QCOMPARE(QList<int>(plan.rows().begin(), plan.rows().end()), rows);
        QCOMPARE(plan.limitPasses(), limitPasses);
    }

    // What the plan chose goes in one transaction; the last record is current.
    void theBulkDeleteDeletesWhatWasChosen() {
        RecordList::BulkDelete plan = list_->bulkDelete(RecordList::LimitCheck::WhenSelected);
        for (int row = 0; row < 4; ++row) plan.see(row, shown()[row] != "Cyril");
        list_->deleteChosen(plan);
        QCOMPARE(shown(), QStringList{"Cyril"});
        QCOMPARE(current(), QStringLiteral("Cyril"));
        QCOMPARE(db_->rows("Podnik").size(), 1);
        QCOMPARE(plan.limitPasses(), 0);
    }

    // The next-record step stops at the last record.
    void theStepStopsAtTheLast() {
        moveTo("Cyril");
        list_->stepToNext();
        QCOMPARE(current(), QStringLiteral("Čeněk"));
        list_->stepToNext();
        QCOMPARE(current(), QStringLiteral("Čeněk"));
    }
};

QTEST_GUILESS_MAIN(RecordListTest)
#include "tst_recordlist.moc"
