// An edit session without any window: an add saved whole, an edit saved, and
// what is not saved (a refusal of the database, another user's change, a
// session left early) given up, so the recordset never keeps a half-made
// edit. Both engines.

#include <QtTest>

#include "TestDatabase.h"
#include "data/DataError.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "records/EditSession.h"
#include "records/Records.h"

using namespace velinor;
using records::EditSession;
using velinor::test::TestDatabase;

class EditSessionTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db_;
    std::shared_ptr<records::Records> records_;
    std::unique_ptr<data::Recordset> notes_;

    QStringList stored() const { return db_->rows("SELECT Zápisník.Předmět FROM Zápisník"); }

  private slots:
    void init() {
        db_ = std::make_unique<TestDatabase>();
        db_->append("Zápisník", {{"Předmět", "První"}});
        records_ = records::Records::open(db_->address());
        notes_ = records_->recordset("SELECT Zápisník.Předmět, Zápisník.Poznámka FROM Zápisník");
    }
    void cleanup() {
        notes_.reset();
        records_.reset();
        db_.reset();
    }

    void anAddAndAnEditAreSaved() {
        {
            EditSession add(*notes_, EditSession::Kind::Add);
            add.set("Předmět", QStringLiteral("Druhý"));
            add.set("Poznámka", QStringLiteral("text"));
            add.save();
            QVERIFY(add.isSaved());
        }
        notes_->MoveFirst();
        {
            EditSession edit(*notes_, EditSession::Kind::Edit);
            edit.set("Předmět", QStringLiteral("Prvý"));
            edit.save();
        }
        QCOMPARE(stored(), QStringList({"Prvý", "Druhý"}));
    }

    // Left early (a failure while the values were set, a refusal of the
    // database): nothing stored, and the recordset takes a new edit.
    void whatIsNotSavedIsGivenUp() {
        notes_->MoveFirst();
        try {
            EditSession edit(*notes_, EditSession::Kind::Edit);
            edit.set("Předmět", QStringLiteral("Změněný"));
            edit.set("Neznámé pole", QStringLiteral("x"));
            QFAIL("an unknown field was set");
        } catch (const data::DataError&) {
        }
        QVERIFY_THROWS_EXCEPTION(data::DataError, notes_->Update());  // no edit under way
        db_->refuseWrites("Zápisník", "INSERT", "", "zakázáno");
        {
            EditSession add(*notes_, EditSession::Kind::Add);
            add.set("Předmět", QStringLiteral("Odmítnutý"));
            QVERIFY_THROWS_EXCEPTION(data::DataError, add.save());
            QVERIFY(!add.isSaved());
        }
        QVERIFY_THROWS_EXCEPTION(data::DataError, notes_->Update());
        QCOMPARE(stored(), QStringList{"První"});
        EditSession edit(*notes_, EditSession::Kind::Edit);
        edit.set("Předmět", QStringLiteral("Po odmítnutí"));
        edit.save();
        QCOMPARE(stored(), QStringList{"Po odmítnutí"});
    }

    // Another user changed the record since it was read: not saved, and the
    // other's change stays.
    void anotherUsersChangeIsNotOverwritten() {
        notes_->MoveFirst();
        notes_->readForEdit();
        EditSession edit(*notes_, EditSession::Kind::Edit);
        data::Database::openUnshared(db_->address())
            ->execute("UPDATE \"Zápisník\" SET \"Předmět\" = 'Cizí'");
        edit.set("Předmět", QStringLiteral("Moje"));
        QVERIFY_THROWS_EXCEPTION(data::RecordConflict, edit.save());
        QCOMPARE(stored(), QStringList{"Cizí"});
    }
};

QTEST_GUILESS_MAIN(EditSessionTest)
#include "tst_editsession.moc"
