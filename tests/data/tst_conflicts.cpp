// Two users on one database, each with a connection of its own, as two copies
// of the program on two computers: no edit of one is ever silently lost.

#include <QtTest>

#include "TestDatabase.h"
#include "data/DataError.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "data/Transaction.h"

using namespace velinor::data;
using velinor::test::TestDatabase;

namespace {
const QString kNotes = QStringLiteral(
    "SELECT Zápisník.Předmět, Zápisník.Poznámka, Zápisník.ID\r\nFROM Zápisník ORDER BY "
    "Zápisník.Předmět");

// One user's list of the notebook on a connection of its own.
struct User {
    std::shared_ptr<Database> db;
    std::unique_ptr<Recordset> list;

    explicit User(const DatabaseAddress& address) : db(Database::openUnshared(address)) {
        list = std::make_unique<Recordset>(db, translateDialect(kNotes, *db));
    }
    // Makes the record with this subject current, as a click in the list does.
    void select(const QString& subject) {
        for (int row = 0; row < list->RecordCount(); ++row) {
            list->moveTo(row);
            if (field("Předmět") == subject) return;
        }
        QFAIL(qPrintable(QStringLiteral("no record %1").arg(subject)));
    }
    QString field(const char* name) { return list->Fields(name).value().toText(); }
    // An edit dialog: reads the record, the user types, OK saves.
    void save(const char* name, const QString& value) {
        list->readForEdit();
        list->Edit();
        list->Fields(name).setValue(value);
        list->Update();
    }
};

// Runs `action` and gives the conflict it was refused with.
template <typename Action>
std::optional<RecordConflict::Kind> conflictOf(Action action) {
    try {
        action();
    } catch (const RecordConflict& conflict) {
        return conflict.kind();
    }
    return std::nullopt;
}
}  // namespace

class ConflictsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<User> a_, b_;

  private slots:
    void init() {
        db_ = std::make_unique<TestDatabase>();
        for (const char* s : {"Alfa", "Beta", "Gama", "Delta"})
            db_->append("Zápisník",
                        {{"Předmět", s}, {"Poznámka", QStringLiteral("pozn %1").arg(s)}});
        a_ = std::make_unique<User>(db_->address());
        b_ = std::make_unique<User>(db_->address());
    }

    void cleanup() {
        a_.reset();
        b_.reset();
        db_.reset();
    }

    // B saves a new note; A, who read the record before, saves a new subject:
    // A is refused and told, nothing of A's is written, B's note stays; A's
    // list shows the record as stored and A's redone edit keeps both.
    void laterEditOfAChangedRecordIsRefusedAndBothChangesEndUpStored() {
        a_->select("Beta");
        a_->list->readForEdit();  // A opens the dialog
        b_->select("Beta");
        b_->save("Poznámka", "B píše");

        a_->list->Edit();
        a_->list->Fields("Předmět").setValue(QStringLiteral("Beta od A"));
        QCOMPARE(conflictOf([&] { a_->list->Update(); }), RecordConflict::Kind::Changed);
        QCOMPARE(db_->rows("SELECT Předmět, Poznámka FROM Zápisník WHERE ID = 2"),
                 QStringList{"Beta|B píše"});
        QCOMPARE(a_->field("Poznámka"), QStringLiteral("B píše"));
        QCOMPARE(a_->field("Předmět"), QStringLiteral("Beta"));

        a_->save("Předmět", "Beta od A");
        QCOMPARE(db_->rows("SELECT Předmět, Poznámka FROM Zápisník WHERE ID = 2"),
                 QStringList{"Beta od A|B píše"});
    }

    // A change of letter case alone is another user's change too, though the
    // engines' comparisons call the two values equal.
    void changeOfLetterCaseAloneCountsAsAChange() {
        a_->select("Gama");
        a_->list->readForEdit();
        b_->select("Gama");
        b_->save("Předmět", "GAMA");
        a_->list->Edit();
        a_->list->Fields("Poznámka").setValue(QStringLiteral("od A"));
        QCOMPARE(conflictOf([&] { a_->list->Update(); }), RecordConflict::Kind::Changed);
        QCOMPARE(db_->rows("SELECT Předmět, Poznámka FROM Zápisník WHERE ID = 3"),
                 QStringList{"GAMA|pozn Gama"});
    }

    // A save of the same values another user read does not conflict with a
    // reader: only a change does.
    void readingByAnotherUserDoesNotStopASave() {
        a_->select("Alfa");
        b_->select("Alfa");
        b_->list->readForEdit();
        a_->save("Poznámka", "A píše");
        b_->save("Předmět", "Alfa od B");
        QCOMPARE(db_->rows("SELECT Předmět, Poznámka FROM Zápisník WHERE ID = 1"),
                 QStringList{"Alfa od B|A píše"});
    }

    // B edits a record A deletes: B's save is refused and says so, and B's
    // list drops the record, so B's counter agrees with the database.
    void editOfADeletedRecordIsRefusedAndLeavesTheList() {
        b_->select("Delta");
        b_->list->readForEdit();
        a_->select("Delta");
        a_->list->Delete();

        b_->list->Edit();
        b_->list->Fields("Poznámka").setValue(QStringLiteral("B píše"));
        QCOMPARE(conflictOf([&] { b_->list->Update(); }), RecordConflict::Kind::Deleted);
        QCOMPARE(b_->list->RecordCount(), 3);
        QCOMPARE(db_->rows("SELECT ID FROM Zápisník").size(), 3);
        QCOMPARE(db_->rows("SELECT Předmět FROM Zápisník WHERE Poznámka = \"B píše\""),
                 QStringList{});
    }

    // Opening a record another user deleted since the list was read says so
    // before anything is typed.
    void openingADeletedRecordSaysSo() {
        b_->select("Delta");
        a_->select("Delta");
        a_->list->Delete();
        QCOMPARE(conflictOf([&] { b_->list->readForEdit(); }),
                 RecordConflict::Kind::AlreadyDeleted);
        QCOMPARE(b_->list->RecordCount(), 3);
    }

    void deleteOfARecordAlreadyDeletedSaysSo() {
        a_->select("Beta");
        b_->select("Beta");
        a_->list->Delete();
        QCOMPARE(conflictOf([&] { b_->list->Delete(); }), RecordConflict::Kind::AlreadyDeleted);
        QCOMPARE(b_->list->RecordCount(), 3);
        QCOMPARE(db_->rows("SELECT ID FROM Zápisník").size(), 3);
        // A delete of several, some gone already, deletes the rest.
        b_->list->deleteRows({0, 1, 2});
        QCOMPARE(b_->list->RecordCount(), 0);
        QCOMPARE(db_->rows("SELECT ID FROM Zápisník").size(), 0);
    }

    // A delete of a record another user changed since the list showed it
    // deletes nothing and shows the record as it now is; a second delete,
    // of what the user now sees, deletes it.
    void deleteOfAChangedRecordIsRefusedAndShowsIt() {
        a_->select("Beta");
        QCOMPARE(a_->field("Poznámka"), QStringLiteral("pozn Beta"));
        b_->select("Beta");
        b_->save("Poznámka", "změnil B");
        QCOMPARE(conflictOf([&] { a_->list->Delete(); }), RecordConflict::Kind::ChangedNotDeleted);
        QCOMPARE(db_->rows("SELECT ID FROM Zápisník").size(), 4);
        QCOMPARE(a_->list->RecordCount(), 4);
        QCOMPARE(a_->field("Poznámka"), QStringLiteral("změnil B"));
        a_->list->Delete();
        QCOMPARE(db_->rows("SELECT Předmět FROM Zápisník WHERE Předmět = 'Beta'").size(), 0);
    }

    // Reopening a list shows what others saved and added meanwhile.
    void reopenedListShowsOthersWork() {
        b_->select("Alfa");
        b_->save("Předmět", "Aleš");
        b_->list->AddNew();
        b_->list->Fields("Předmět").setValue(QStringLiteral("Epsilon"));
        b_->list->Update();
        User again(db_->address());
        QCOMPARE(again.list->RecordCount(), 5);
        again.select("Aleš");
        again.select("Epsilon");
    }

    // A writer holding the records makes a save wait as long as the program
    // waits for a busy database, then say so; nothing is written.
    void saveWaitingForAnotherWriterGivesUpAndSaysSo() {
        Database::setBusyWait(300);
        User waiting(db_->address());
        Database::setBusyWait(30000);
        waiting.select("Gama");
        waiting.list->readForEdit();
        {
            Transaction holding(*b_->db);
            b_->select("Gama");
            b_->list->Edit();
            b_->list->Fields("Poznámka").setValue(QStringLiteral("B drží"));
            b_->list->Update();
            waiting.list->Edit();
            waiting.list->Fields("Poznámka").setValue(QStringLiteral("čeká"));
            try {
                waiting.list->Update();
                QFAIL("the save did not wait for the other writer");
            } catch (const RecordConflict&) {
                QFAIL("a writer still holding the record is not a conflict");
            } catch (const DataError& error) {
                QVERIFY2(error.reason().contains(QStringLiteral("zkuste to prosím znovu")),
                         qPrintable(error.message()));
            }
            holding.commit();
        }
        QCOMPARE(db_->rows("SELECT Poznámka FROM Zápisník WHERE ID = 3"), QStringList{"B drží"});
        // Once the other writer is done, the record counts as changed.
        QCOMPARE(conflictOf([&] { waiting.list->Update(); }), RecordConflict::Kind::Changed);
    }
};

QTEST_GUILESS_MAIN(ConflictsTest)
#include "tst_conflicts.moc"
