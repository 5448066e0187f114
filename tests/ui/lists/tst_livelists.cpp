// Live lists: an open list follows what another connection (another copy of
// the program, another user) adds, changes and deletes, without a key press,
// keeping its current record, its text (a search stays a search) and its
// counter; an edit dialog over it says at once that its record was changed
// or deleted, and the list waits for it to close. Both engines.

#include <QScrollBar>
#include <QtTest>
#include <cstdio>

#include "FixtureOrders.h"
#include "TestDatabase.h"
#include "WindowTestHelpers.h"
#include "data/DataError.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "records/Records.h"
#include "ui/lists/EditDialog.h"
#include "ui/lists/ListWalk.h"
#include "ui/lists/ListWindow.h"
#include "ui/services/MessageBox.h"

using namespace velinor;
using velinor::test::TestDatabase;

namespace {

const QString& kOrders = test::kFixtureOrders;

class LiveList : public ui::ListWindow {
    Q_OBJECT
  public:
    explicit LiveList(ui::ListContext context)
        : ListWindow(test::fixtureOrdersList(" ORDER BY Zakázky.Předmět_revize"),
                     std::move(context)) {
        setContent(&grid());
        addMenus({{.menu = "Příkaz", .menuName = "mnupříkaz", .handler = [this] {
                       if (command) command();
                   }}});
    }
    std::function<void()> command;
};

class OrderEdit : public ui::EditDialog {
    Q_OBJECT
  public:
    explicit OrderEdit(ui::ListWindow& list)
        : EditDialog({.dialog = "frmEditaceLive",
                      .caption = "Editace",
                      .twipsSize = QSize(6000, 3000),
                      .boxes = {{.box = "txtPředmět",
                                 .label = "Label1(0)",
                                 .caption = "Předmět :",
                                 .field = "Předmět_revize"}}},
                     list, ui::EditPurpose::Edit) {}
};

// Another user: a connection of its own, writing through the program's
// recordsets as another copy of the program would.
class OtherUser {
  public:
    explicit OtherUser(const data::DatabaseAddress& address)
        : records_(records::Records::open(address)) {}

    void add(const QString& subject, const QString& company) {
        auto rs = records_->recordset(QStringLiteral("Zakázky"));
        rs->AddNew();
        rs->Fields(QStringLiteral("Předmět_revize")).setValue(subject);
        rs->Fields(QStringLiteral("Datum")).setValue(QDate(2026, 5, 1));
        rs->Fields(QStringLiteral("Podnik")).setValue(company);
        rs->Update();
    }
    void rename(const QString& subject, const QString& to) {
        auto rs = at(subject);
        rs->Edit();
        rs->Fields(QStringLiteral("Předmět_revize")).setValue(to);
        rs->Update();
    }
    void remove(const QString& subject) { at(subject)->Delete(); }
    // A bulk delete of every order, but one, in one statement.
    void removeAllBut(const QString& subject) {
        auto rs = records_->recordset(QStringLiteral("Zakázky"));
        std::vector<int> rows;
        for (int row = 0; row < rs->RecordCount(); ++row)
            if (rs->valueAt(row, 0).toText() != subject) rows.push_back(row);
        rs->deleteRows(rows);
    }

  private:
    std::unique_ptr<data::Recordset> at(const QString& subject) {
        auto rs = records_->recordset(QStringLiteral("Zakázky"));
        for (int row = 0; row < rs->RecordCount(); ++row)
            if (rs->valueAt(row, 0).toText() == subject) {
                rs->moveTo(row);
                return rs;
            }
        throw std::runtime_error("no order " + subject.toStdString());
    }

    std::shared_ptr<records::Records> records_;
};

}  // namespace

class LiveListsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db_;
    std::shared_ptr<records::Records> records_;
    std::unique_ptr<LiveList> list_;
    std::unique_ptr<OtherUser> other_;

    QStringList subjects() const { return test::columnTexts(list_->grid(), 0); }
    QString current() const {
        const data::Recordset& rs = list_->recordset();
        return rs.AbsolutePosition() < 0 ? QString()
                                         : rs.valueAt(rs.AbsolutePosition(), 0).toText();
    }
    QString counter() const { return test::text(*list_, "lblPočet"); }
    void moveTo(const QString& subject) {
        const int row = int(subjects().indexOf(subject));
        QVERIFY(row >= 0);
        list_->recordset().moveTo(row);
    }

  private slots:
    void initTestCase() {
        test::speedUpWindowTests();
        // A file looked at often, so that the tests wait little (the program
        // looks once a second; bench_livelists measures it). A server's
        // notices must arrive on their socket alone: the timer waits an hour.
        records::Records::setLookInterval(test::onServer() ? 3600 * 1000 : 50);
    }

    void init() {
        db_ = std::make_unique<TestDatabase>();
        for (const char* subject : {"Hromosvod", "Kotelna", "Rozvaděč", "Trafostanice"})
            db_->append("Zakázky",
                        {{"Předmět_revize", subject},
                         {"Datum", QDate(2025, 1, 1)},
                         {"Podnik", subject == QByteArray("Kotelna") ? "Zámek" : "ABC"}});
        records_ = records::Records::open(db_->address());
        list_ = std::make_unique<LiveList>(ui::ListContext{.records = records_});
        list_->load();
        list_->show();
        other_ = std::make_unique<OtherUser>(db_->address());
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 4"));
    }

    void cleanup() {
        list_.reset();
        other_.reset();
        records_.reset();
        db_.reset();
    }

    // Added, changed, deleted by another user: the list shows it by itself,
    // in its order, the same record current, the counter following.
    void anotherUsersChangesAppearWithoutAKeyPress() {
        moveTo("Rozvaděč");
        other_->add("Elektroinstalace", "ABC");
        QTRY_COMPARE(subjects(), QStringList({"Elektroinstalace", "Hromosvod", "Kotelna",
                                              "Rozvaděč", "Trafostanice"}));
        QCOMPARE(current(), QStringLiteral("Rozvaděč"));
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 5"));

        other_->rename("Hromosvod", "Bleskosvod");
        QTRY_COMPARE(subjects().first(), QStringLiteral("Bleskosvod"));
        QCOMPARE(current(), QStringLiteral("Rozvaděč"));

        other_->remove("Kotelna");
        QTRY_VERIFY(!subjects().contains("Kotelna"));
        QCOMPARE(current(), QStringLiteral("Rozvaděč"));
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 4"));
        QCOMPARE(list_->bar().caption(), QString::number(subjects().indexOf("Rozvaděč") + 1));
    }

    // A long list keeps where it was scrolled to and its current record
    // when another user adds at its end.
    void theScrollPositionStays() {
        db_->execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
            "300) INSERT INTO \"Zakázky\" (\"Předmět_revize\") SELECT 'Oprava ' || "
            "(1000 + i) FROM n");
        list_->reload();
        QCOMPARE(list_->recordset().RecordCount(), 304);
        list_->resize(list_->width(), 400);
        QScrollBar* bar = list_->grid().verticalScrollBar();
        bar->setValue(150);
        const int top = list_->grid().rowAt(0);
        list_->recordset().moveTo(top + 2);
        const QString currentBefore = current();
        bar->setValue(150);
        QApplication::processEvents();
        other_->add("Žárovky", "ABC");  // sorts last
        QTRY_COMPARE(list_->recordset().RecordCount(), 305);
        QCOMPARE(current(), currentBefore);
        QCOMPARE(bar->value(), 150);
        QCOMPARE(list_->grid().rowAt(0), top);
    }

    // The current record deleted elsewhere: the next one is current (the
    // one before, when it was the last); a bulk delete leaves what is left.
    void aDeletedCurrentRecordGivesWayToItsNeighbour() {
        moveTo("Kotelna");
        other_->remove("Kotelna");
        QTRY_COMPARE(current(), QStringLiteral("Rozvaděč"));
        moveTo("Trafostanice");
        other_->remove("Trafostanice");
        QTRY_COMPARE(current(), QStringLiteral("Rozvaděč"));
        other_->removeAllBut("Hromosvod");
        QTRY_COMPARE(subjects(), QStringList{"Hromosvod"});
        QCOMPARE(current(), QStringLiteral("Hromosvod"));
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 1"));
    }

    // A search result stays one: a new record that matches appears, others
    // do not, and a record changed so that it no longer matches leaves.
    void aSearchResultStaysASearchResult() {
        list_->showSelection(kOrders + " WHERE (((Zakázky.Podnik) = \"ABC\"))",
                             " ORDER BY Zakázky.Předmět_revize");
        QCOMPARE(subjects(), QStringList({"Hromosvod", "Rozvaděč", "Trafostanice"}));
        other_->add("Bleskosvod", "ABC");
        other_->add("Výměník", "Zámek");
        QTRY_COMPARE(subjects(),
                     QStringList({"Bleskosvod", "Hromosvod", "Rozvaděč", "Trafostanice"}));
        other_->rename("Kotelna", "Kotelna 2");  // outside the result
        other_->rename("Rozvaděč", "Rozvodna");  // inside it
        QTRY_COMPARE(subjects(),
                     QStringList({"Bleskosvod", "Hromosvod", "Rozvodna", "Trafostanice"}));
    }

    // An edit dialog over the list is told at once, in a line of its own;
    // the list does not move under it and follows when it closes.
    void anEditDialogIsToldAndTheListWaitsForIt() {
        moveTo("Kotelna");
        OrderEdit dialog(*list_);
        dialog.load();
        dialog.setModal(true);
        dialog.show();
        QCOMPARE(dialog.othersChangeText(), QString());
        other_->add("Bleskosvod", "ABC");  // not its record: nothing said
        other_->rename("Kotelna", "Kotelna 2");
        QTRY_VERIFY2(dialog.othersChangeText().contains("změnil jiný uživatel"),
                     qPrintable(dialog.othersChangeText()));
        QTest::qWait(200);
        QCOMPARE(subjects(), QStringList({"Hromosvod", "Kotelna", "Rozvaděč", "Trafostanice"}));
        other_->remove("Kotelna 2");
        QTRY_VERIFY2(dialog.othersChangeText().contains("smazal jiný uživatel"),
                     qPrintable(dialog.othersChangeText()));
        dialog.reject();
        QTRY_COMPARE(subjects(),
                     QStringList({"Bleskosvod", "Hromosvod", "Rozvaděč", "Trafostanice"}));
        QCOMPARE(current(), QStringLiteral("Rozvaděč"));
    }

    // What this list saves itself stays where the list put it (an added
    // record last, until a reload); another list on the same connection
    // follows it.
    void aListsOwnChangesAreNotReadAgain() {
        LiveList second(ui::ListContext{.records = records_});
        second.load();
        second.show();
        data::Recordset& rs = list_->recordset();
        rs.AddNew();
        rs.Fields(QStringLiteral("Předmět_revize")).setValue(QStringLiteral("Alarm"));
        rs.Update();
        QTRY_COMPARE(test::columnTexts(second.grid(), 0).first(), QStringLiteral("Alarm"));
        QCOMPARE(subjects().last(), QStringLiteral("Alarm"));
    }

    // A file put in place of the one open (a backup restored by hand while
    // the program runs): nothing is written into the one no longer in place,
    // and a save says why; what was saved before is in the file that went.
    void aFileReplacedUnderTheProgramTakesNoSaves() {
        VELINOR_FILE_ENGINE_ONLY();
        const QString saved = db_->folder() + "/zaloha.mdb";
        data::Database::openUnshared(db_->address())->backupTo(saved);
        QVERIFY(std::rename(saved.toUtf8().constData(), db_->path().toUtf8().constData()) == 0);
        data::Recordset& rs = list_->recordset();
        rs.AddNew();
        rs.Fields("Předmět_revize").setValue(QStringLiteral("Ztracený"));
        try {
            rs.Update();
            QFAIL("saved into a file no longer in place");
        } catch (const data::DataError& e) {
            QVERIFY2(e.message().contains("nahrazen"), qPrintable(e.message()));
        }
        rs.CancelUpdate();
        QCOMPARE(subjects().size(), 4);
        QCOMPARE(db_->rows("Zakázky").size(), 4);
    }

    // A command of the list (here a walk, and a menu command) works on the
    // rows it started with, also where it lets events run: others' changes
    // wait until it ends.
    void aCommandUnderWayHoldsChangesBack() {
        int seenDuringWalk = 0;
        ui::walkShownRecords(*list_, [&](const ui::RecordView& record) {
            if (record.row() != 0) return;
            other_->add("Bleskosvod", "ABC");
            QTest::qWait(300);
            seenDuringWalk = list_->recordset().RecordCount();
        });
        QCOMPARE(seenDuringWalk, 4);
        QTRY_COMPARE(subjects().size(), 5);
        int seenDuringCommand = 0;
        list_->command = [&] {
            other_->remove("Bleskosvod");
            QTest::qWait(300);
            seenDuringCommand = list_->recordset().RecordCount();
        };
        list_->menuAction("mnupříkaz")->trigger();
        QCOMPARE(seenDuringCommand, 5);
        QTRY_COMPARE(subjects().size(), 4);
    }

    // The server ends the list's connection (a restart, an administrator):
    // the window says so, and once the server takes connections again the
    // list is live by itself and shows what was added meanwhile.
    void aCutConnectionIsSaidAndMendsItself() {
        VELINOR_SERVER_ENGINE_ONLY();
        records::Records::setReconnectInterval(100);
        QWidget* line = list_->findChild<QWidget*>(QStringLiteral("lblSpojení"));
        QVERIFY(line);
        QVERIFY(!line->isVisible());
        data::Database& db = records_->database();
        data::Statement pid = db.prepare("SELECT pg_backend_pid()");
        QVERIFY(pid.step());
        const qint64 listPid = pid.columnInt64(0);
        // Refused while cut: the database lets nobody in.
        const QString database = db_->serverDatabase();
        test::administerServer(
            QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(database));
        test::administerServer(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(listPid));
        QTRY_VERIFY(line->isVisible());
        QVERIFY(records_->isCut());
        QTest::qWait(300);  // tried again, and refused
        QVERIFY(line->isVisible());
        test::administerServer(
            QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(database));
        other_->add("Bleskosvod", "ABC");
        QTRY_VERIFY(!line->isVisible());
        QTRY_COMPARE(subjects().first(), QStringLiteral("Bleskosvod"));
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 5"));
        // Live again: the next change arrives by itself.
        other_->remove("Kotelna");
        QTRY_VERIFY(!subjects().contains("Kotelna"));
    }

    // While nothing changes, a watching program asks the server nothing.
    void anIdleListSendsNothing() {
        data::Database& db = records_->database();
        QTest::qWait(100);
        const qint64 before = db.roundTrips();
        QTest::qWait(500);
        QCOMPARE(db.roundTrips(), before);
        other_->add("Bleskosvod", "ABC");
        QTRY_COMPARE(subjects().first(), QStringLiteral("Bleskosvod"));
    }
};

QTEST_MAIN(LiveListsTest)
#include "tst_livelists.moc"
