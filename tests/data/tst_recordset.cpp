// Recordset and record source semantics the windows rely on.

#include <sqlite3.h>

#include <QSignalSpy>
#include <QtTest>
#include <chrono>
#include <latch>
#include <thread>

#include "TestDatabase.h"
#include "data/DataError.h"
#include "data/Database.h"
#include "data/RecordSource.h"
#include "data/SqlFunctions.h"
#include "data/Transaction.h"

using namespace velinor::data;
using velinor::test::TestDatabase;

namespace {
const QString kNotes = QStringLiteral(
    "SELECT Zápisník.Předmět, Zápisník.Poznámka, Zápisník.ID\r\nFROM Zápisník ORDER BY "
    "Zápisník.Předmět");

QString subject(Recordset& rs) {
    return rs.Fields("Předmět").value().toText();
}
}  // namespace

class RecordsetTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<RecordSource> source_;

    Recordset& rs() { return source_->recordset(); }

    // n0000 … n(count-1), after the fixture's records in the notes' order.
    void fillNotes(int count) {
        const QString last = QString::number(count - 1);
        db_->execute(
            db_->address().isServer()
                ? "INSERT INTO \"Zápisník\" (\"Předmět\") SELECT 'n' || lpad(i::text, 4, "
                  "'0') FROM generate_series(0, " +
                      last + ") AS i"
                : "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                      last +
                      ") INSERT INTO \"Zápisník\" (\"Předmět\") SELECT printf('n%04d', i) "
                      "FROM n");
    }

  private slots:
    void init() {
        db_ = std::make_unique<TestDatabase>();
        for (const char* s : {"C", "A", "D", "B"}) db_->append("Zápisník", {{"Předmět", s}});
        source_ = std::make_unique<RecordSource>();
        source_->setDatabase(velinor::data::Database::open(db_->address()));
        source_->setRecordSource(kNotes);
        source_->Refresh();
    }

    void refreshMakesFirstCurrentWithFullCount() {
        QCOMPARE(rs().RecordCount(), 4);
        QCOMPARE(rs().AbsolutePosition(), 0);
        QCOMPARE(subject(rs()), QStringLiteral("A"));
        QVERIFY(!rs().isEOF());
        QVERIFY(!rs().isBOF());
    }

    void movesAndEnds() {
        rs().MoveLast();
        QCOMPARE(subject(rs()), QStringLiteral("D"));
        QCOMPARE(rs().AbsolutePosition(), 3);
        rs().MoveNext();
        QVERIFY(rs().isEOF());
        QCOMPARE(rs().AbsolutePosition(), -1);
        QVERIFY_THROWS_EXCEPTION(DataError, rs().Fields("Předmět").value());
        QVERIFY_THROWS_EXCEPTION(DataError, rs().MoveNext());
        rs().MovePrevious();
        QCOMPARE(subject(rs()), QStringLiteral("D"));
        rs().MoveFirst();
        rs().MovePrevious();
        QVERIFY(rs().isBOF());
        QVERIFY_THROWS_EXCEPTION(DataError, rs().MovePrevious());
        rs().MoveNext();
        QCOMPARE(subject(rs()), QStringLiteral("A"));
    }

    void emptyResultIsBothEnds() {
        source_->setRecordSource(kNotes.left(kNotes.indexOf("ORDER")) +
                                 "WHERE Zápisník.Předmět = \"Z\"");
        source_->Refresh();
        QCOMPARE(rs().RecordCount(), 0);
        QVERIFY(rs().isEOF() && rs().isBOF());
        QCOMPARE(rs().AbsolutePosition(), -1);
        QVERIFY_THROWS_EXCEPTION(DataError, rs().MoveFirst());
        QVERIFY_THROWS_EXCEPTION(DataError, rs().MoveNext());
    }

    void fieldsByNameAndIndex() {
        QCOMPARE(rs().Fields(0).name(), QStringLiteral("Předmět"));
        QCOMPARE(rs().Fields(2).name(), QStringLiteral("ID"));
        QCOMPARE(rs().Fields("předmět").value(), Value("A"));
        QCOMPARE(rs().Fields(2).value(), Value(qint64(2)));
        QVERIFY_THROWS_EXCEPTION(DataError, rs().Fields("Nic"));
        QVERIFY_THROWS_EXCEPTION(DataError, rs().Fields(3));
    }

    void deleteLeavesNoCurrentUntilNextMove() {
        rs().MoveFirst();
        rs().MoveNext();  // B
        rs().Delete();
        QCOMPARE(rs().RecordCount(), 3);
        QCOMPARE(rs().AbsolutePosition(), -1);
        QVERIFY_THROWS_EXCEPTION(DataError, rs().Fields("Předmět").value());
        rs().MoveNext();
        QCOMPARE(subject(rs()), QStringLiteral("C"));
        QCOMPARE(rs().AbsolutePosition(), 1);
        rs().Delete();
        rs().MovePrevious();
        QCOMPARE(subject(rs()), QStringLiteral("A"));
        QCOMPARE(db_->rows(kNotes), (QStringList{"A||2", "D||3"}));
    }

    // The list's next-record step after deleting its last row lands on the new last one.
    void deletingTheLastRowThenStepping() {
        rs().MoveLast();
        rs().Delete();
        rs().MoveNext();
        QVERIFY(rs().isEOF());
        rs().MoveLast();
        QCOMPARE(subject(rs()), QStringLiteral("C"));
        QCOMPARE(rs().AbsolutePosition(), 2);
    }

    void addNewAppendsAtTheEndUntilRefresh() {
        rs().MoveFirst();
        rs().AddNew();
        rs().Update();
        QCOMPARE(rs().RecordCount(), 5);
        QCOMPARE(subject(rs()), QStringLiteral("A"));  // the record current before stays current
        rs().MoveLast();
        QVERIFY(rs().Fields("Předmět").value().isNull());
        rs().Edit();
        rs().Fields("Předmět").setValue("AA");
        rs().Fields("Poznámka").setValue("text\r\nřádek");
        rs().Update();
        QCOMPARE(rs().AbsolutePosition(), 4);
        QCOMPARE(subject(rs()), QStringLiteral("AA"));  // still last although it sorts second
        QCOMPARE(rs().Fields("ID").value(), Value(qint64(5)));
        source_->Refresh();
        rs().MoveNext();
        QCOMPARE(subject(rs()), QStringLiteral("AA"));
        QCOMPARE(rs().Fields("Poznámka").value(), Value("text\r\nřádek"));
    }

    void addNewWithValuesAndFromEmpty() {
        source_->setRecordSource(kNotes.left(kNotes.indexOf("ORDER")) +
                                 "WHERE Zápisník.Předmět = \"Z\"");
        source_->Refresh();
        rs().AddNew();
        rs().Fields("Předmět").setValue("Z");
        rs().Update();
        QCOMPARE(rs().RecordCount(), 1);
        QCOMPARE(rs().AbsolutePosition(), -1);  // still no record current
        rs().MoveLast();
        QCOMPARE(subject(rs()), QStringLiteral("Z"));
    }

    void editRules() {
        QVERIFY_THROWS_EXCEPTION(DataError, rs().Fields("Předmět").setValue("x"));  // no Edit
        QVERIFY_THROWS_EXCEPTION(DataError, rs().Update());
        rs().Edit();
        QVERIFY_THROWS_EXCEPTION(DataError, rs().Fields("ID").setValue(99));
        rs().Fields("Předmět").setValue("");  // an empty text is no value
        rs().Update();
        QVERIFY(rs().Fields("Předmět").value().isNull());
        // A move drops an edit that was not saved.
        rs().Edit();
        rs().Fields("Předmět").setValue("ztraceno");
        rs().MoveNext();
        rs().MovePrevious();
        QVERIFY(rs().Fields("Předmět").value().isNull());
    }

    void typesConvertOnAssignment() {
        source_->setRecordSource("Zakázky");
        source_->Refresh();
        rs().AddNew();
        rs().Fields("Datum").setValue("24.11.2003");
        rs().Fields("Cena").setValue("1 234,567");
        QVERIFY_THROWS_EXCEPTION(DataError, rs().Fields("Předchozí").setValue("2003-11-24"));
        QVERIFY_THROWS_EXCEPTION(DataError, rs().Fields("Cena").setValue("12.50"));
        rs().Update();
        rs().MoveLast();
        QCOMPARE(rs().Fields("Datum").value(), Value(QDate(2003, 11, 24)));
        QCOMPARE(rs().Fields("Cena").value(), Value(Money{123457}));
        QVERIFY(rs().Fields("Předchozí").value().isNull());
    }

    void repositionFollowsEveryMove() {
        QSignalSpy spy(source_.get(), &RecordSource::Reposition);
        rs().MoveNext();
        rs().MoveLast();
        rs().MoveNext();  // to the end: no record current
        rs().moveTo(1);
        QCOMPARE(spy.count(), 4);
        source_->Refresh();
        QCOMPARE(spy.count(), 5);
        rs().Edit();
        rs().Fields("Předmět").setValue("x");
        rs().Update();
        QCOMPARE(spy.count(), 5);
    }

    void changesAreSignalled() {
        QSignalSpy inserted(source_.get(), &RecordSource::rowInserted);
        QSignalSpy removed(source_.get(), &RecordSource::rowRemoved);
        QSignalSpy changed(source_.get(), &RecordSource::rowChanged);
        rs().AddNew();
        rs().Update();
        rs().MoveFirst();
        rs().Edit();
        rs().Fields(0).setValue("x");
        rs().Update();
        rs().Delete();
        QCOMPARE(inserted.takeFirst().at(0).toInt(), 4);
        QCOMPARE(changed.takeFirst().at(0).toInt(), 0);
        QCOMPARE(removed.takeFirst().at(0).toInt(), 0);
    }

    void valuesOfAnyRowWithoutMoving() {
        QCOMPARE(rs().valueAt(3, 0), Value("D"));
        QCOMPARE(rs().AbsolutePosition(), 0);
        QVERIFY_THROWS_EXCEPTION(DataError, rs().valueAt(4, 0));
    }

    void largeResultsReadInBlocks() {
        source_->setRecordSource("Zápisník");
        source_->Refresh();
        Recordset& r = rs();
        for (int i = 0; i < 300; ++i) {
            r.AddNew();
            r.Fields(0).setValue(QString::number(i));
            r.Update();
        }
        QCOMPARE(r.RecordCount(), 304);
        // Backwards across block borders, then edits in the middle.
        r.MoveLast();
        for (int i = 299; i >= 0; --i, r.MovePrevious()) QCOMPARE(subject(r), QString::number(i));
        r.moveTo(150);
        r.Delete();
        r.MoveNext();
        QCOMPARE(subject(r), QStringLiteral("147"));
        QCOMPARE(r.valueAt(303 - 1, 0), Value("299"));
    }

    // A list longer than its first screen shows that screen before its key
    // list is in; wherever the whole list counts it waits for it, and
    // afterwards it is the list as a whole read would give it.
    void aListStillComingInActsAsAWhole() {
        struct Case {
            const char* name;
            std::function<void(Recordset&)> act;
            std::function<void(Recordset&)> check;
        };
        // The fixture's A, B, C, D, then n0000 … n0599.
        const auto subjectAt = [](int row) {
            return row < 4 ? QString(QChar(u'A' + row))
                           : QStringLiteral("n%1").arg(row - 4, 4, 10, QChar(u'0'));
        };
        const std::vector<Case> cases = {
            {"count", [](Recordset&) {}, [](Recordset& r) { QCOMPARE(r.RecordCount(), 604); }},
            {"last", [](Recordset& r) { r.MoveLast(); },
             [&](Recordset& r) {
                 QCOMPARE(subject(r), subjectAt(603));
                 QCOMPARE(r.AbsolutePosition(), 603);
             }},
            {"a step past the first screen",
             [](Recordset& r) {
                 r.moveTo(r.knownCount() - 1);
                 r.MoveNext();
             },
             [&](Recordset& r) { QCOMPARE(subject(r), subjectAt(r.AbsolutePosition())); }},
            {"delete",
             [](Recordset& r) {
                 r.moveTo(10);
                 r.Delete();
             },
             [&](Recordset& r) {
                 QCOMPARE(r.RecordCount(), 603);
                 r.MoveNext();
                 QCOMPARE(subject(r), subjectAt(11));
             }},
            {"edit",
             [](Recordset& r) {
                 r.moveTo(5);
                 r.readForEdit();
                 r.Edit();
                 r.Fields("Poznámka").setValue(QStringLiteral("upraveno"));
                 r.Update();
             },
             [&](Recordset& r) {
                 QCOMPARE(r.RecordCount(), 604);
                 QCOMPARE(r.valueAt(5, r.fieldIndex("Poznámka")), Value("upraveno"));
             }},
            {"add",
             [](Recordset& r) {
                 r.AddNew();
                 r.Fields("Předmět").setValue(QStringLiteral("nový"));
                 r.Update();
             },
             [](Recordset& r) {
                 QCOMPARE(r.RecordCount(), 605);
                 QCOMPARE(r.valueAt(604, 0), Value("nový"));  // appended last until a refresh
             }},
            {"walk", [](Recordset&) {},
             [&](Recordset& r) {
                 QStringList seen;
                 r.scanShown({0}, [&](const std::vector<Value>& v) { seen << v[0].toText(); });
                 QCOMPARE(seen.size(), 604);
             }},
            {"requery", [](Recordset& r) { QVERIFY(r.requery()); },
             [&](Recordset& r) {
                 QCOMPARE(r.knownCount(), 604);
                 QCOMPARE(subject(r), subjectAt(0));
             }},
        };
        fillNotes(600);
        for (const Case& c : cases) {
            source_->setRecordSource(kNotes);
            source_->Refresh();
            Recordset& r = rs();
            QVERIFY2(!r.keysComplete() && r.knownCount() < 604, c.name);
            QCOMPARE(subject(r), QStringLiteral("A"));
            c.act(r);
            c.check(r);
            QVERIFY2(r.keysComplete(), c.name);
            if (QTest::currentTestFailed()) QFAIL(c.name);
            // Back to the 604 records for the next case.
            db_->execute("DELETE FROM \"Zápisník\"");
            for (const char* subject : {"C", "A", "D", "B"})
                db_->append("Zápisník", {{"Předmět", subject}});
            fillNotes(600);
        }
    }

    // Another user's change between the first screen and the key list: the
    // list becomes the list as it stands, the current record stays current.
    void aFirstScreenOvertakenByAnotherUser() {
        fillNotes(600);
        source_->setRecordSource(kNotes);
        source_->Refresh();
        Recordset& r = rs();
        r.MoveNext();  // B
        auto other = Database::openUnshared(db_->address());
        other->execute("INSERT INTO \"Zápisník\" (\"Předmět\") VALUES ('0 první')");
        other->execute("DELETE FROM \"Zápisník\" WHERE \"Předmět\" = 'A'");
        QSignalSpy resets(source_.get(), &RecordSource::rowsReset);
        QCOMPARE(r.RecordCount(), 604);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(r.valueAt(0, 0), Value("0 první"));
        QCOMPARE(subject(r), QStringLiteral("B"));
        QCOMPARE(r.AbsolutePosition(), 1);
    }

    // Left to itself the key list comes in while the program waits, and the
    // rows it adds are announced as they come.
    void theKeyListComesInByItself() {
        fillNotes(600);
        QSignalSpy arrived(source_.get(), &RecordSource::rowsArrived);
        QSignalSpy complete(source_.get(), &RecordSource::keysComplete);
        source_->setRecordSource(kNotes);
        source_->Refresh();
        QVERIFY(!rs().keysComplete());
        QTRY_VERIFY(rs().keysComplete());
        QCOMPARE(rs().knownCount(), 604);
        QVERIFY(arrived.count() >= 1);
        QCOMPARE(complete.count(), 1);
    }

    // A write through the connection while a list's key list is still open
    // part-way: the list is read to its end first and stays whole.
    void aWriteFinishesAListComingIn() {
        fillNotes(600);
        source_->setRecordSource(kNotes);
        source_->Refresh();
        rs().readMoreKeys(10);  // a file's key list now stands open part-way
        RecordSource writer;
        writer.setDatabase(source_->database());
        writer.setRecordSource(QStringLiteral("Zápisník"));
        writer.Refresh();
        writer.recordset().AddNew();
        writer.recordset().Fields("Předmět").setValue(QStringLiteral("zapsáno"));
        writer.recordset().Update();
        QVERIFY(rs().keysComplete());
        QCOMPARE(rs().knownCount(), 604);  // read before the write
    }

    // A walk in order reads the statement itself and only the fields asked
    // for; it must give the same values as reading each row by key.
    void walkingAgreesWithReadingByKey() {
        source_->setRecordSource("Zakázky");
        source_->Refresh();
        for (int i = 0; i < 500; ++i) {
            rs().AddNew();
            rs().Fields("Předmět_revize").setValue(QString::number(i % 37));
            rs().Fields("Cena").setValue(i);
            rs().Fields("Datum").setValue(QDate(2020, 1, 1).addDays(i % 10));
            rs().Update();
        }
        const QString sorted =
            "SELECT Zakázky.Datum, Zakázky.Předmět_revize, Zakázky.Cena, Zakázky.ID "
            "FROM Zakázky ORDER BY Zakázky.Datum";
        RecordSource bykey;
        bykey.setDatabase(velinor::data::Database::open(db_->address()));
        bykey.setRecordSource(sorted);
        bykey.Refresh();
        QStringList expected;
        for (int row = bykey.recordset().RecordCount() - 1; row >= 0; --row)
            expected.prepend(bykey.recordset().valueAt(row, 0).toText() + "|" +
                             bykey.recordset().valueAt(row, 1).toText() + "|" +
                             bykey.recordset().valueAt(row, 2).toText());

        source_->setRecordSource(sorted);
        source_->Refresh();
        Recordset& r = rs();
        qint64 sum = 0;
        for (r.MoveFirst(); !r.isEOF(); r.MoveNext())
            sum += r.Fields("Cena").value().money().halere;
        QCOMPARE(sum, qint64(499 * 500 / 2 * 100));
        // Fields the walk did not read, then an edit in the middle of a second walk.
        for (int row = 0; row < r.RecordCount(); ++row) {
            QCOMPARE(r.valueAt(row, 0).toText() + "|" + r.valueAt(row, 1).toText() + "|" +
                         r.valueAt(row, 2).toText(),
                     expected[row]);
            if (row == 250) {
                r.moveTo(300);
                r.Edit();
                r.Fields("Cena").setValue("7");
                r.Update();
                expected[300] = expected[300].section('|', 0, 1) + "|7";
            }
        }
    }

    void sameFileSharedBetweenSources() {
        RecordSource other;
        other.setDatabase(velinor::data::Database::open(db_->address()));
        other.setRecordSource(kNotes);
        other.Refresh();
        rs().Edit();
        rs().Fields(0).setValue("změněno");
        rs().Update();  // one source's open result does not block another's write
        other.recordset().MoveLast();
        other.recordset().Delete();
        QCOMPARE(db_->rows(kNotes).size(), 3);
    }

    void aStatementMadeAgainStartsAfresh() {
        // A connection may hand out a compiled statement again for the same
        // text; one left part-way with a value bound must come back from its
        // first row, with nothing bound.
        auto db = Database::open(db_->address());
        const std::string sql =
            "SELECT \"Předmět\" FROM \"Zápisník\" WHERE \"ID\" > $1 ORDER BY \"ID\"";
        {
            Statement partWay = db->prepare(sql);
            partWay.bind(1, Value(qint64(0)));
            QVERIFY(partWay.step());
            QCOMPARE(partWay.columnText(0), std::string_view("C"));
        }
        Statement again = db->prepare(sql);
        if (!db_->address().isServer()) {
            // The file's statement comes back bound to nothing: no key is
            // greater than that (a server is sent the values with each run).
            QVERIFY(!again.step());
            again.reset();
        }
        again.bind(1, Value(qint64(0)));
        QStringList read;
        while (again.step()) read << QString::fromUtf8(again.columnText(0));
        QCOMPARE(read, QStringList({"C", "A", "D", "B"}));
    }

    void failuresReachTheCaller() {
        QSignalSpy refreshed(source_.get(), &RecordSource::refreshed);
        source_->setRecordSource("SELECT Zápisník.Nic FROM Zápisník");
        QVERIFY_THROWS_EXCEPTION(DataError, source_->Refresh());
        QVERIFY(!source_->hasRecordset());  // the list shows nothing rather than stale rows
        QCOMPARE(refreshed.count(), 1);
        QVERIFY_THROWS_EXCEPTION(DataError, source_->recordset());
    }

    void missingAndForeignFiles() {
        VELINOR_FILE_ENGINE_ONLY();
        QTemporaryDir dir;
        const QString missing = dir.filePath("velinor.mdb");
        QVERIFY_THROWS_EXCEPTION(DataError, velinor::data::Database::open(missing));
        QVERIFY(!QFile::exists(missing));  // never created

        QFile text(dir.filePath("text.mdb"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write(QByteArray("Toto není databáze.\n").repeated(500));
        text.close();
        try {
            velinor::data::Database::open(text.fileName());
            QFAIL("a text file opened as a database");
        } catch (const DataError& e) {
            QVERIFY2(e.message().contains("text.mdb"), qPrintable(e.message()));
            QVERIFY2(e.message().contains("není databáze programu Velinor"),
                     qPrintable(e.message()));
        }
    }

    void damagedFile() {
        VELINOR_FILE_ENGINE_ONLY();
        // Overwrite the pages of a real file after its header.
        source_.reset();
        QFile file(db_->path());
        QVERIFY(file.open(QIODevice::ReadWrite));
        const qint64 size = file.size();
        QVERIFY(size > 4096);
        file.seek(100);
        file.write(QByteArray(int(size - 100), '\x5a'));
        file.close();
        try {
            RecordSource source;
            source.setDatabase(velinor::data::Database::open(db_->address()));
            source.setRecordSource(kNotes);
            source.Refresh();
            QFAIL("a damaged file opened");
        } catch (const DataError& e) {
            QVERIFY2(e.message().contains("poškozen"), qPrintable(e.message()));
        }
    }

    // What a transaction covers reaches the file whole or not at all; inner ones
    // are savepoints of the outer.
    void transactionsCommitOrRollBack() {
        auto db = Database::open(db_->address());
        const auto insert = [&](const char* subject) {
            RecordSource other;
            other.setDatabase(velinor::data::Database::open(db_->address()));
            other.setRecordSource("Zápisník");
            other.Refresh();
            other.recordset().AddNew();
            other.recordset().Fields("Předmět").setValue(subject);
            other.recordset().Update();
        };
        {
            Transaction outer(*db);
            insert("E");
            {
                Transaction inner(*db);
                insert("F");
            }  // not committed: F goes
            {
                Transaction inner(*db);
                insert("G");
                inner.commit();
            }
            outer.commit();
        }
        QCOMPARE(db_->rows("SELECT Zápisník.Předmět FROM Zápisník WHERE Zápisník.ID > 4"),
                 (QStringList{"E", "G"}));
        try {
            Transaction failing(*db);
            insert("H");
            throw DataError("midway");
        } catch (const DataError&) {
        }
        QCOMPARE(db_->rows("Zápisník").size(), 6);
        QVERIFY_THROWS_EXCEPTION(DataError, [&] {
            Transaction once(*db);
            once.commit();
            once.commit();
        }());
    }

    void bulkDeleteInOneGo() {
        QSignalSpy reset(source_.get(), &RecordSource::rowsReset);
        QSignalSpy moved(source_.get(), &RecordSource::Reposition);
        rs().moveTo(1);  // B stays current
        rs().deleteRows({0, 2, 0});
        QCOMPARE(db_->rows("SELECT Zápisník.Předmět FROM Zápisník ORDER BY Zápisník.Předmět"),
                 (QStringList{"B", "D"}));
        QCOMPARE(rs().RecordCount(), 2);
        QCOMPARE(rs().AbsolutePosition(), 0);
        QCOMPARE(subject(rs()), QStringLiteral("B"));
        QCOMPARE(reset.count(), 1);
        QCOMPARE(rs().valueAt(1, 0).toText(), QStringLiteral("D"));
        // A deleted current record leaves none current; the next move finds the follower.
        rs().MoveFirst();
        rs().deleteRows({0});
        QCOMPARE(rs().AbsolutePosition(), -1);
        rs().MoveNext();
        QCOMPARE(subject(rs()), QStringLiteral("D"));
        QVERIFY(moved.count() >= 3);
    }

    // A record the file refuses to delete midway: none of the set is deleted.
    void bulkDeleteIsAllOrNothing() {
        db_->refuseWrites("Zápisník", "DELETE", "OLD.\"Předmět\" = 'C'", "kept");
        rs().moveTo(3);
        QVERIFY_THROWS_EXCEPTION(DataError, rs().deleteRows({0, 1, 2, 3}));
        QCOMPARE(db_->rows("Zápisník").size(), 4);
        QCOMPARE(rs().RecordCount(), 4);
        QCOMPARE(subject(rs()), QStringLiteral("D"));
        QVERIFY_THROWS_EXCEPTION(DataError, rs().deleteRows({4}));
    }

    // A pending record stands at the end of the result but reaches the file only when saved.
    void pendingAppendReachesTheFileOnlyWhenSaved() {
        QSignalSpy inserted(source_.get(), &RecordSource::rowInserted);
        rs().appendPending();
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(rs().RecordCount(), 5);
        QCOMPARE(rs().AbsolutePosition(), 4);
        QVERIFY(rs().isPending(4));
        QVERIFY(rs().Fields("Předmět").value().isNull());
        QCOMPARE(db_->rows("Zápisník").size(), 4);
        rs().Delete();  // Storno
        QCOMPARE(rs().RecordCount(), 4);
        QCOMPARE(db_->rows("Zápisník").size(), 4);
        // Given up, a pending record goes and the record current before is current again.
        rs().moveTo(1);
        rs().appendPending();
        rs().discardPending();
        QCOMPARE(rs().RecordCount(), 4);
        QCOMPARE(rs().AbsolutePosition(), 1);

        rs().appendPending();
        rs().Edit();
        rs().Fields("Předmět").setValue("E");
        rs().Update();
        QVERIFY(!rs().isPending(4));
        QCOMPARE(subject(rs()), QStringLiteral("E"));
        QCOMPARE(db_->rows("Zápisník").last(), QStringLiteral("E||5"));
        rs().Edit();  // a saved pending record is an ordinary one
        rs().Fields("Poznámka").setValue("x");
        rs().Update();
        QCOMPARE(db_->rows("Zápisník").size(), 5);
        QCOMPARE(db_->rows("Zápisník").last(), QStringLiteral("E|x|5"));

        rs().appendPending();
        source_->Refresh();  // a refresh forgets what was never saved
        QCOMPARE(rs().RecordCount(), 5);
        QCOMPARE(db_->rows("Zápisník").size(), 5);
    }

    // A disk that fills up midway: the transaction is rolled back whole, the
    // file keeps what it had and stays sound, and the message says why.
    void fullDiskLosesNothing() {
        VELINOR_FILE_ENGINE_ONLY();
        auto db = Database::open(db_->address());
        const QString pages = db_->value("PRAGMA page_count");
        db->execute("PRAGMA max_page_count = " + pages.toStdString());
        try {
            Transaction transaction(*db);
            rs().MoveLast();
            for (int i = 0; i < 5000; ++i) {
                rs().AddNew();
                rs().Fields("Předmět").setValue(QString("dlouhý záznam %1 ").arg(i).repeated(20));
                rs().Update();
            }
            transaction.commit();
            QFAIL("the disk never filled up");
        } catch (const DataError& e) {
            QVERIFY2(e.message().contains("disk je plný"), qPrintable(e.message()));
        }
        db->execute("PRAGMA max_page_count = 1073741823");
        QCOMPARE(db_->rows("Zápisník").size(), 4);
        QCOMPARE(db_->value("PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // Another process's connection reading part-way, or writing.
    void readersNeverBlockWritersAndWritersWait() {
        VELINOR_FILE_ENGINE_ONLY();
        source_.reset();
        const int wait = Database::busyWait();
        Database::setBusyWait(300);
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(db_->path().toUtf8().constData(), &other), SQLITE_OK);
        sqlite3_busy_timeout(other, 5000);
        registerSqlFunctions(other);  // the Czech collation of the indexes
        const auto run = [&](const char* sql) {
            sqlite3_exec(other, sql, nullptr, nullptr, nullptr);
        };

        // A read left open part-way does not hold back a commit.
        sqlite3_stmt* reading = nullptr;
        sqlite3_prepare_v2(other, "SELECT rowid FROM \"Zápisník\"", -1, &reading, nullptr);
        QCOMPARE(sqlite3_step(reading), SQLITE_ROW);
        db_->append("Zápisník", {{"Předmět", "E"}});
        sqlite3_finalize(reading);

        // A writer that keeps the file longer than the wait: a clear message, nothing written.
        run("BEGIN IMMEDIATE");
        try {
            db_->append("Zápisník", {{"Předmět", "F"}});
            QFAIL("wrote past another writer");
        } catch (const DataError& e) {
            QVERIFY2(e.message().contains("jiný program"), qPrintable(e.message()));
        }
        run("ROLLBACK");

        // A writer that finishes within the wait is waited for.
        Database::setBusyWait(10000);
        std::latch holding(1);
        std::thread holder([&] {
            run("BEGIN IMMEDIATE");
            run("INSERT INTO \"Zápisník\" (\"Předmět\") VALUES ('G')");
            holding.count_down();
            // Half a second: well within the wait.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            run("COMMIT");
        });
        holding.wait();
        db_->append("Zápisník", {{"Předmět", "H"}});
        holder.join();
        sqlite3_close(other);
        Database::setBusyWait(wait);
        QCOMPARE(db_->rows("SELECT Zápisník.Předmět FROM Zápisník WHERE Zápisník.ID > 4"),
                 (QStringList{"E", "G", "H"}));
    }

    // An empty file, a file of another program, and one with the program's
    // five table names but other fields: refused before anything is changed,
    // so each stays byte for byte as it was, without companion files.
    void filesThatAreNoVelinorDatabase_data() {
        QTest::addColumn<QString>("sql");  // what makes the file; empty: a file of no bytes
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QString() << "chybí v něm tabulka Podnik";
        QTest::newRow("another program's") << "CREATE TABLE Zakázky (a, b)"
                                           << "chybí v něm tabulka Podnik";
        QTest::newRow("the five names, other fields")
            << "CREATE TABLE Podnik (a); CREATE TABLE Zakázky (a); CREATE TABLE Adresář (a); "
               "CREATE TABLE Diář (a); CREATE TABLE Zápisník (a)"
            << "v tabulce Podnik chybí pole Podnik";
    }
    void filesThatAreNoVelinorDatabase() {
        VELINOR_FILE_ENGINE_ONLY();
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath("cizí.mdb");
        QFile(path).open(QIODevice::WriteOnly);
        if (!sql.isEmpty()) {
            sqlite3* other = nullptr;
            sqlite3_open(path.toUtf8().constData(), &other);
            sqlite3_exec(other, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        try {
            velinor::data::Database::open(path);
            QFAIL("opened as a Velinor database");
        } catch (const DataError& e) {
            QVERIFY2(e.message().contains("není databáze programu Velinor") &&
                         e.message().contains(message),
                     qPrintable(e.message()));
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"cizí.mdb"});
    }
};

QTEST_GUILESS_MAIN(RecordsetTest)
#include "tst_recordset.moc"
