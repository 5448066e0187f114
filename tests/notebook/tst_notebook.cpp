// The list-window framework through the notebook: reload, position caption,
// counter, header sort after a search, delete, add and edit, search.

#include <sqlite3.h>

#include <QHeaderView>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include "TestDatabase.h"
#include "WindowTestHelpers.h"
#include "data/Database.h"
#include "data/RecordSource.h"
#include "notebook/NoteDialog.h"
#include "notebook/NoteSearch.h"
#include "notebook/NotebookQueries.h"
#include "notebook/NotebookWindow.h"
#include "ui/lists/DeletedRecordsDialog.h"
#include "ui/services/ErrorBox.h"
#include "ui/services/MessageBox.h"

using namespace velinor;
using notebook::NotebookWindow;
using notebook::NoteDialog;
using notebook::NoteSearch;
using velinor::test::TestDatabase;

// Each test starts with five notes and an open list. IDs follow the order of insertion: Hora 1,
// Auto 2, Chata 3, Byt 4, O'Neil 5. The list goes by subject in Czech order, where "Ch" follows
// "H": Auto, Byt, Hora, Chata, O'Neil. So moveTo(2) is Hora with ID 1, and the tests that change
// the table by ID rely on that.
class NotebookTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db_;
    // Answers the questions and records the boxes; it has to outlive the window, which shows its
    // boxes through it.
    std::unique_ptr<ui::DialogSeam> seam_;
    std::unique_ptr<NotebookWindow> list_;

    // Column 0 is the subject and 1 the note, read from the grid as the user sees it.
    QStringList column(int c) const { return test::columnTexts(list_->grid(), c); }
    QString caption() const { return list_->bar().caption(); }
    QString counter() const { return test::text(*list_, "lblPočet"); }
    QStringList shownBoxes() const { return test::shownBoxes(*seam_); }
    // Opens the edit dialog through the list's command and lets `work` fill it.
    void withEditDialog(void (NotebookWindow::*command)(),
                        const std::function<void(NoteDialog&)>& work) {
        // unique_ptr has no ->* of its own, so the member pointer is applied to the plain pointer.
        test::withDialog<NoteDialog>(
            *seam_, [&] { (list_.get()->*command)(); }, work);
    }
    // Runs a whole search: opens the dialog, types the text and presses the search button. What
    // the list then shows is for the caller to check.
    void search(const QString& typed) {
        test::withDialog<NoteSearch>(
            *seam_, [this] { list_->search(); },
            [&](NoteSearch& find) {
                test::setText(find, "txtretez", typed);
                test::click(find, "Command1");
            });
    }

  private slots:
    void initTestCase() {
        test::speedUpWindowTests();
        // A writer gives up on another one sooner than the program's 30 s.
        data::Database::setBusyWait(300);
    }

    // The notes run from z down to v, so the order by note differs both from the order by subject
    // and from that of insertion. Two subjects carry quotes, a bracket and a star for the tests of
    // search strings.
    void init() {
        db_ = std::make_unique<TestDatabase>();
        for (const auto& [subject, note] :
             std::vector<std::pair<const char*, const char*>>{{"Hora", "z"},
                                                              {"Auto", "y"},
                                                              {"Chata", "x"},
                                                              {"Byt \"U lípy\"", "w"},
                                                              {"O'Neil [1] *", "v"}})
            db_->append("Zápisník", {{"Předmět", subject}, {"Poznámka", note}});
        seam_ = std::make_unique<ui::DialogSeam>();
        // The window opens the database by its address, apart from db_, so db_ can change or read
        // the table beside it.
        list_ = std::make_unique<NotebookWindow>(
            ui::ListContext{.records = velinor::records::Records::open(db_->address())});
        list_->load();
        list_->show();
    }

    // The window closes before the seam goes. The database stays until the next init replaces it.
    void cleanup() {
        list_.reset();
        seam_.reset();
    }

    void loadShowsAllBySubject() {
        QCOMPARE(list_->windowTitle(), QStringLiteral("Zápisník"));
        QCOMPARE(column(0),
                 (QStringList{"Auto", "Byt \"U lípy\"", "Hora", "Chata", "O'Neil [1] *"}));
        QCOMPARE(caption(), QStringLiteral("1"));
        QCOMPARE(test::text(*list_, "Text1"), QStringLiteral("y"));
        // Without a search the base text is the plain query, with no condition added.
        QCOMPARE(list_->currentBaseText(), notebook::queries::baseQuery);
        // Compared without waiting: the count is scheduled and has not run yet, so the label has
        // its text but no number. The next line waits for the number, and after it no count may be
        // left pending.
        QCOMPARE(counter(), QStringLiteral("Počet záznamů = "));
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 5"));
        QVERIFY(!list_->isRecordCountScheduled());
    }

    void positionCaptionFollowsEveryMove() {
        // Item views take mouse events on their viewport, so the click goes there, to the middle
        // of the third row.
        const QRect cell = list_->grid().visualRect(list_->grid().model()->index(2, 0));
        QTest::mouseClick(list_->grid().viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(caption(), QStringLiteral("3"));
        // Button 2 of the bar is the step to the next record.
        list_->bar().button(2)->click();
        QCOMPARE(caption(), QStringLiteral("4"));
        list_->recordset().MoveLast();
        QCOMPARE(caption(), QStringLiteral("5"));
        list_->stepToNextRecord();  // at the end it stays on the last record
        QCOMPARE(caption(), QStringLiteral("5"));
        list_->recordset().MoveFirst();
        QCOMPARE(caption(), QStringLiteral("1"));
    }

    // A sort by a header works on the search result, while a reload goes back to the whole table.
    void searchThenHeaderSortKeepsTheSearch() {
        search("a");
        // The search ignores case: "a" finds the capital in "Auto" as well as the endings of
        // "Hora" and "Chata".
        QCOMPARE(column(0), (QStringList{"Auto", "Hora", "Chata"}));
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 3"));
        const QString condition = list_->currentBaseText();
        QVERIFY(condition.contains("Like"));
        list_->grid().headerClicked(1);  // by note
        // By note: x, y, z.
        QCOMPARE(column(0), (QStringList{"Chata", "Auto", "Hora"}));
        // The sort is kept apart from the base text; otherwise it would pile up in the condition
        // with each click.
        QCOMPARE(list_->currentBaseText(), condition);
        list_->reload();
        QCOMPARE(column(0).size(), 5);
    }

    // The typed text ends up in a query, so quotes must not break it. The star acts as a wildcard,
    // a star in brackets stands for itself, and an unmatched bracket is taken literally.
    void searchStringsWithQuotesAndWildcards_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("double quote") << "\"" << QStringList{"Byt \"U lípy\""};
        QTest::newRow("single quote") << "'" << QStringList{"O'Neil [1] *"};
        QTest::newRow("star is a wildcard")
            << "*" << QStringList{"Auto", "Byt \"U lípy\"", "Hora", "Chata", "O'Neil [1] *"};
        QTest::newRow("bracketed star is a star") << "[*]" << QStringList{"O'Neil [1] *"};
        QTest::newRow("unmatched bracket") << "[" << QStringList{"O'Neil [1] *"};
        QTest::newRow("nothing found") << "qq" << QStringList{};
    }

    void searchStringsWithQuotesAndWildcards() {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        search(typed);
        QCOMPARE(column(0), found);
        // Neither an odd text nor an empty result may bring up a box.
        QVERIFY(shownBoxes().isEmpty());
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = %1").arg(found.size()));
    }

    // Esc closes the dialog without changing the list; the next opening starts afresh.
    void escapeClosesAndUnloads() {
        // Starts as "?" so that the empty text checked below is known to come from the reopened
        // dialog.
        QString textAtReopening = "?";
        int opening = 0;
        // One handler serves both openings: the first types and leaves by Esc, the second reads
        // what the box holds and cancels.
        seam_->onModal([&](QDialog& dialog) {
            auto& find = test::dialogAs<NoteSearch>(dialog);
            if (opening++ == 0) {
                test::setText(find, "txtretez", "Auto");
                QTest::keyClick(&find, Qt::Key_Escape);
            } else {
                textAtReopening = test::text(find, "txtretez");
                test::click(find, "Command2");
            }
            return 0;
        });
        list_->search();
        list_->search();
        QCOMPARE(textAtReopening, QString());
        QCOMPARE(column(0).size(), 5);
    }

    void emptySearchStringIsRefused() {
        search("");
        QCOMPARE(shownBoxes(),
                 QStringList{"Informace: Není zadán řetězec podle kterého se má hledat!"});
        QCOMPARE(column(0).size(), 5);
    }

    // Refused first, then confirmed on the same record, so the No is seen to leave both the rows
    // and the position alone.
    void deleteAsksAndStepsOn() {
        list_->recordset().moveTo(1);
        seam_->answer(ui::Answer::No);
        list_->deleteRecord();
        QCOMPARE(column(0).size(), 5);
        seam_->answer(ui::Answer::Yes);
        list_->deleteRecord();
        // The question names the note, as the list shows it.
        QCOMPARE(seam_->shown().back().text,
                 QStringLiteral("Chcete opravdu smazat tuto větu ?\n\nByt \"U lípy\", w, 4"));
        QCOMPARE(column(0), (QStringList{"Auto", "Hora", "Chata", "O'Neil [1] *"}));
        // Hora has moved up to the place of the deleted note, so the position stays the same.
        QCOMPARE(caption(), QStringLiteral("2"));  // the next record became current
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 4"));
    }

    // A deleted note waits in the bin, and "Obnovit smazané…" puts it back
    // with its ID; the list shows it again.
    void aDeletedNoteComesBackFromTheBin() {
        // Row 1 is the note with ID 4; the quotes in its subject have to survive the way into the
        // bin and back.
        list_->recordset().moveTo(1);
        seam_->answer(ui::Answer::Yes);
        list_->deleteRecord();
        QCOMPARE(column(0).size(), 4);
        test::withDialog<ui::DeletedRecordsDialog>(
            *seam_, [this] { TRIGGER_MENU(*list_, "mnuobnovsmazané"); },
            [&](ui::DeletedRecordsDialog& bin) {
                QCOMPARE(bin.grid().rowCount(), 1);
                QStringList cells;
                for (int c = 0; c < bin.grid().columnCount(); ++c)
                    cells << bin.grid().item(0, c)->text();
                // Looked for among the cells, so the check does not depend on the order of the
                // bin's columns.
                QVERIFY2(cells.contains("Byt \"U lípy\"") && cells.contains("4"),
                         qPrintable(cells.join("|")));
                test::click(bin, "cmdobnovit");
                QCOMPARE(bin.grid().rowCount(), 0);
                // With the bin empty there is nothing to restore, and the button has to say so.
                QVERIFY(!test::child<QAbstractButton>(bin, "cmdobnovit").isEnabled());
            });
        QCOMPARE(shownBoxes().last(), QStringLiteral("Obnovit smazané: Obnoveno záznamů: 1."));
        // The note returns under its old ID and not as a new record with the next number.
        QCOMPARE(db_->rows("SELECT Zápisník.ID, Zápisník.Předmět FROM Zápisník WHERE "
                           "Zápisník.ID = 4"),
                 QStringList{"4|Byt \"U lípy\""});
        QTRY_COMPARE(column(0).size(), 5);
    }

    // No next record exists after the fifth, so the fourth, Chata with the note x, becomes
    // current.
    void deletingTheLastRowMakesThePreviousCurrent() {
        list_->recordset().MoveLast();
        seam_->answer(ui::Answer::Yes);
        list_->deleteRecord();
        QCOMPARE(caption(), QStringLiteral("4"));
        QCOMPARE(test::text(*list_, "Text1"), QStringLiteral("x"));
    }

    // The limit counts the records shown, not those in the table: the search leaves one, and it is
    // refused although the table has five.
    void theLastShownRecordIsNeverDeleted() {
        search("Hora");
        seam_->answer(ui::Answer::Yes);
        list_->deleteRecord();
        QCOMPARE(
            shownBoxes().last(),
            QStringLiteral("Informace: V databázi zápisníku musí zůstat alespoň jeden záznam!"));
        QCOMPARE(seam_->shown().back().icon, ui::BoxIcon::Warning);
        QCOMPARE(db_->rows("Zápisník").size(), 5);
    }

    void addAppendsAtTheEnd() {
        withEditDialog(&NotebookWindow::addRecord, [](NoteDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Editace nového záznamu zápisníku"));
            QVERIFY(test::text(d, "txtPředmět").isEmpty());
            test::setText(d, "txtPředmět", "Anténa");
            test::click(d, "cmdOK");
        });
        QCOMPARE(column(0).last(), QStringLiteral("Anténa"));  // at the end, though it sorts first
        // The new note is current at once, without a reload that would sort it to the front.
        QCOMPARE(caption(), QStringLiteral("6"));
        QCOMPARE(test::text(*list_, "Text1"), QStringLiteral("***"));  // empty text stored as ***
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 6"));
        // A row reads subject, note, ID; the sixth insertion got ID 6.
        QVERIFY(db_->rows("Zápisník").contains("Anténa|***|6"));
    }

    void addThenStornoAppendsNothing() {
        withEditDialog(&NotebookWindow::addRecord, [](NoteDialog& d) {
            test::setText(d, "txtPředmět", "Nic");
            test::click(d, "cmdStorno");
        });
        QCOMPARE(db_->rows("Zápisník").size(), 5);
        QCOMPARE(column(0).size(), 5);
    }

    void emptySubjectIsRefused() {
        bool stillOpen = false;
        withEditDialog(&NotebookWindow::addRecord, [&](NoteDialog& d) {
            test::setText(d, "txtzáznam", "jen text");
            test::click(d, "cmdOK");
            // Taken while the dialog is still in hand, because it is gone when the helper returns.
            stillOpen = d.isVisible();
        });
        QVERIFY(stillOpen);
        QCOMPARE(shownBoxes(), QStringList{"Chyba!: Není zadán PŘEDMĚT !!!"});
        QCOMPARE(db_->rows("Zápisník").size(), 5);
    }

    void editRewritesTheCurrentNote() {
        list_->recordset().moveTo(2);
        withEditDialog(&NotebookWindow::editRecord, [](NoteDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Editace záznamu zápisníku"));
            QCOMPARE(test::text(d, "txtPředmět"), QStringLiteral("Hora"));
            QCOMPARE(test::text(d, "txtzáznam"), QStringLiteral("z"));
            // Typed with CR LF; the list's text box shows the break as a plain LF.
            test::setText(d, "txtzáznam", "první\r\ndruhý");
            test::click(d, "cmdOK");
        });
        QCOMPARE(caption(), QStringLiteral("3"));  // an edited note keeps its place
        QCOMPARE(test::text(*list_, "Text1"), QStringLiteral("první\ndruhý"));
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 5"));
    }

    // Without a current record the command still opens an empty dialog. Loading it gives the first
    // error and OK the second, and nothing is written.
    void editOnAnEmptyListFails() {
        search("qq");
        seam_->clearShown();
        withEditDialog(&NotebookWindow::editRecord, [](NoteDialog& d) {
            QVERIFY(test::text(d, "txtPředmět").isEmpty());
            test::setText(d, "txtPředmět", "x");
            test::click(d, "cmdOK");
        });
        QCOMPARE(seam_->shown().size(), size_t(2));
        QVERIFY(shownBoxes()[0].startsWith("Chyba!: Došlo k neočekávané chybě!!!"));
        QVERIFY(shownBoxes()[1].startsWith("Chyba!: Došlo k neočekávané chybě!!!"));
        QCOMPARE(db_->rows("Zápisník").size(), 5);
    }

    // Esc closes the list, as it closes its dialogs.
    void escapeClosesTheList() {
        QTest::keyClick(list_.get(), Qt::Key_Escape);
        QVERIFY(!list_->isVisible());
    }

    // The keys a user presses in the list reach their commands.
    void shortcutsReachTheirCommands() {
        // Shortcuts are delivered in an active window, so the test waits for it before pressing
        // keys.
        QApplication::setActiveWindow(list_.get());
        QVERIFY(QTest::qWaitForWindowActive(list_.get()));
        QStringList opened;
        // Notes the title and closes the dialog at once, which lets the next shortcut reach the
        // list again.
        seam_->onModal([&](QDialog& dialog) {
            opened << dialog.windowTitle();
            dialog.close();
            return 0;
        });
        QTest::keyClick(list_.get(), Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(list_.get(), Qt::Key_E, Qt::ControlModifier);
        seam_->onModal({});
        QCOMPARE(opened,
                 (QStringList{"Editace nového záznamu zápisníku", "Editace záznamu zápisníku"}));
        seam_->answer(ui::Answer::Yes);
        QTest::keyClick(list_.get(), Qt::Key_X, Qt::ControlModifier);
        // Ctrl+X asks about the first row, which is still current: Auto, its note and its ID.
        QCOMPARE(shownBoxes(),
                 QStringList{"Dotaz: Chcete opravdu smazat tuto větu ?\n\nAuto, y, 2"});
        QCOMPARE(column(0).size(), 4);
    }

    // The file refuses the note's values: nothing of the add stays behind, not
    // even an empty note, and the dialog stays open with what was typed.
    void addWhoseFillFailsLeavesTheTableUnchanged() {
        // Both kinds of write are refused, so the test holds whether the note's text is stored
        // with the insert or by an update after it.
        for (const char* when : {"INSERT", "UPDATE"})
            db_->refuseWrites("Zápisník", when, "NEW.\"Poznámka\" = 'odmítnout'", "ne");
        // Compared as a whole below, so even a half-filled row left behind would be noticed.
        const QStringList before = db_->rows("Zápisník");
        bool stillOpen = false;
        withEditDialog(&NotebookWindow::addRecord, [&](NoteDialog& d) {
            test::setText(d, "txtPředmět", "Anténa");
            test::setText(d, "txtzáznam", "odmítnout");
            test::click(d, "cmdOK");
            stillOpen = d.isVisible() && test::text(d, "txtPředmět") == "Anténa";
        });
        QVERIFY(stillOpen);
        QVERIFY(shownBoxes().last().startsWith("Chyba!: Došlo k neočekávané chybě!!!"));
        QCOMPARE(db_->rows("Zápisník"), before);
        QCOMPARE(column(0).size(), 5);
    }

    // A save that fails says why, so that the user can act on it: another
    // program holds the file, or the disk is full. The note stays as it was
    // and the dialog keeps what was typed.
    void failedSaveNamesTheReason_data() {
        QTest::addColumn<bool>("diskFull");
        // The wait set in initTestCase is shorter than a second, and the box gives it as 1 s.
        QTest::addColumn<QString>("box");
        // Another writer is no fault of the program: a box of its own.
        QTest::newRow("another writer holds the file")
            << false
            << "Upozornění: Databázi právě zapisuje jiný program a ani za 1 s ji neuvolnil; "
               "zkuste to prosím znovu.";
        QTest::newRow("full disk") << true
                                   << "Chyba!: Došlo k neočekávané chybě!!! Při setrvávajících "
                                      "problémech se poraďte s výrobcem programu. (" +
                                          ui::kMakerContact +
                                          ")\n\nPříčina: disk je plný; rozdělaná změna nebyla "
                                          "uložena.";
    }
    void failedSaveNamesTheReason() {
        VELINOR_FILE_ENGINE_ONLY();
        QFETCH(bool, diskFull);
        QFETCH(QString, box);
        // SQLite keeps max_page_count for each connection, so a limit set on db_ would not touch
        // the list's saves.
        const auto& db = list_->database();  // the list's own connection
        sqlite3* other = nullptr;
        if (diskFull) {
            // The limit is the present size of the file: it cannot grow by a single page, which
            // acts like a full disk.
            db->execute("PRAGMA max_page_count = " + db_->value("PRAGMA page_count").toStdString());
        } else {
            QCOMPARE(sqlite3_open(db_->path().toUtf8().constData(), &other), SQLITE_OK);
            // BEGIN IMMEDIATE takes the write lock at once. The list can still read, but its save
            // waits and then gives up.
            QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        list_->recordset().moveTo(2);  // Hora
        // For the full disk the text has 19 × 20000 = 380 000 characters, more than the pages
        // already there can take. Against the lock a single phrase is enough.
        const QString typed = QStringLiteral("nový text poznámky ").repeated(diskFull ? 20000 : 1);
        bool keptWhatWasTyped = false;
        withEditDialog(&NotebookWindow::editRecord, [&](NoteDialog& d) {
            test::setText(d, "txtzáznam", typed);
            test::click(d, "cmdOK");
            keptWhatWasTyped = d.isVisible() && test::text(d, "txtzáznam") == typed;
        });
        // The lock is released before the first check that could end the test, so a failure does
        // not leave it held.
        if (other) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        // Lifts the limit of the full disk again; after the lock it changes nothing.
        db->execute("PRAGMA max_page_count = 1073741823");
        QVERIFY(keptWhatWasTyped);
        QCOMPARE(shownBoxes().size(), 1);
        QCOMPARE(shownBoxes().last(), box);
        QVERIFY(db_->rows("Zápisník").contains("Hora|z|1"));
    }

    // A box without a limit takes any length: nothing is cut at Qt's 32 767.
    // A server keeps a sorted text to 600 characters: it says so, stores
    // nothing, and the dialog keeps what was typed.
    void aBoxWithoutALimitTakesAnyLength() {
        const QString subject = QStringLiteral("Dlouhý předmět ").repeated(10000);  // 150 000
        bool keptWhatWasTyped = false;
        withEditDialog(&NotebookWindow::addRecord, [&](NoteDialog& d) {
            test::setText(d, "txtPředmět", subject);
            // Checked before saving, so a cut made by the box is told apart from one made by the
            // database.
            QCOMPARE(test::text(d, "txtPředmět").size(), subject.size());
            test::click(d, "cmdOK");
            keptWhatWasTyped = d.isVisible() && test::text(d, "txtPředmět") == subject;
            // On a file the OK has stored the note and closed the dialog; on a server it is still
            // open and has to be cancelled.
            if (keptWhatWasTyped) test::click(d, "cmdStorno");
        });
        if (!velinor::test::onServer()) {
            // The file engine keeps the full text, and the server's limit checked below does not
            // apply to it.
            QCOMPARE(db_->rows("SELECT Zápisník.Předmět FROM Zápisník WHERE Zápisník.ID = 6"),
                     QStringList{subject});
            return;
        }
        QVERIFY(keptWhatWasTyped);
        QCOMPARE(shownBoxes().last(),
                 "Upozornění: Text pole Předmět je delší, než server u tohoto pole pojme "
                 "(nejvýše 600 znaků; znaků mimo českou abecedu, jako „ “ – …, méně: nejvýše "
                 "1300 bajtů v UTF-8); záznam nebyl uložen.");
        QCOMPARE(db_->rows("Zápisník").size(), 5);
    }

    // A note written by another tool without a text opens with an empty box.
    // Another copy of the program changes the note while this one's dialog is
    // open: OK saves nothing, says why, keeps what was typed to copy and
    // cannot save it over the other's work; the list shows the stored note.
    void editOfARecordAnotherUserChangedIsRefused() {
        list_->recordset().moveTo(2);  // Hora
        bool keptWhatWasTyped = false, okDisabled = false;
        withEditDialog(&NotebookWindow::editRecord, [&](NoteDialog& d) {
            // Written from inside the dialog's work, after the old values were loaded, and over a
            // connection of its own, as another copy of the program would do it.
            data::Database::openUnshared(db_->address())
                ->execute("UPDATE \"Zápisník\" SET \"Poznámka\" = 'od kolegy' WHERE \"ID\" = 1");
            test::setText(d, "txtPředmět", "Hora nová");
            test::click(d, "cmdOK");
            keptWhatWasTyped = d.isVisible() && test::text(d, "txtPředmět") == "Hora nová";
            // With OK disabled, a second press cannot save over the other user's text.
            okDisabled = !d.findChild<QWidget*>("cmdOK")->isEnabled();
        });
        QVERIFY(keptWhatWasTyped);
        QVERIFY(okDisabled);
        QCOMPARE(shownBoxes().size(), 1);
        QVERIFY2(shownBoxes()[0].startsWith("Upozornění: Záznam mezitím změnil jiný uživatel"),
                 qPrintable(shownBoxes()[0]));
        QVERIFY(db_->rows("Zápisník").contains("Hora|od kolegy|1"));
        // The list has read the record again and shows the stored note, not the one it had loaded.
        QCOMPARE(test::text(*list_, "Text1"), QStringLiteral("od kolegy"));
    }

    // A record another copy deleted is not opened for editing; the list and
    // its counter drop it.
    void editOfARecordAnotherUserDeletedSaysSo() {
        list_->recordset().moveTo(2);  // Hora
        // Deleted before the command runs: the list still shows Hora, and the edit has to notice
        // that the record is gone.
        data::Database::openUnshared(db_->address())
            ->execute("DELETE FROM \"Zápisník\" WHERE \"ID\" = 1");
        bool opened = false;
        // The work merely notes that a dialog came up; here it must not run.
        withEditDialog(&NotebookWindow::editRecord, [&](NoteDialog&) { opened = true; });
        QVERIFY(!opened);
        QCOMPARE(shownBoxes().size(), 1);
        QVERIFY2(shownBoxes()[0].startsWith("Upozornění: Záznam už smazal jiný uživatel"),
                 qPrintable(shownBoxes()[0]));
        QVERIFY(!column(0).contains("Hora"));
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 4"));
    }

    // A delete of a record another copy deleted first says so, and the list
    // and counter agree with the database.
    void deleteOfARecordAnotherUserDeletedSaysSo() {
        list_->recordset().moveTo(2);  // Hora
        data::Database::openUnshared(db_->address())
            ->execute("DELETE FROM \"Zápisník\" WHERE \"ID\" = 1");
        // The question still comes, as the list does not know yet that the record is gone. The
        // notice follows it and is therefore the last box.
        seam_->answer(ui::Answer::Yes);
        list_->deleteRecord();
        QVERIFY2(shownBoxes().last().startsWith("Upozornění: Záznam už smazal jiný uživatel"),
                 qPrintable(shownBoxes().join("\n")));
        QCOMPARE(db_->rows("Zápisník").size(), 4);
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 4"));
    }

    // A reload that fails (the file gone from under the program) shows no
    // rows and a counter that agrees; the next reload shows them again.
    void aFailedReloadShowsNothingAndCountsNothing() {
        VELINOR_FILE_ENGINE_ONLY();
        // Lets the first count finish, so the 0 below cannot be mixed up with a count still on its
        // way.
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 5"));
        QVERIFY(QFile::rename(db_->path(), db_->path() + ".pryč"));
        list_->reload();
        // The file goes back before the checks, since a failing check ends the test, and the
        // second reload needs it in place.
        QVERIFY(QFile::rename(db_->path() + ".pryč", db_->path()));
        QCOMPARE(shownBoxes().size(), 1);
        QVERIFY2(shownBoxes()[0].contains("nebyl nalezen"), qPrintable(shownBoxes()[0]));
        QCOMPARE(column(0), QStringList());
        // Compared without waiting: the failed reload itself sets the count to 0, and there is
        // nothing left to count.
        QCOMPARE(counter(), QStringLiteral("Počet záznamů = 0"));
        list_->reload();
        QCOMPARE(column(0).size(), 5);
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 5"));
    }

    void fieldWithoutValueOpensEmpty() {
        // Written past the program, which stores "***" for an empty note and so does not leave
        // NULL here itself.
        db_->execute("UPDATE \"Zápisník\" SET \"Poznámka\" = NULL WHERE \"Předmět\" = 'Hora'");
        list_->reload();
        list_->recordset().moveTo(2);
        withEditDialog(&NotebookWindow::editRecord, [](NoteDialog& d) {
            QCOMPARE(test::text(d, "txtPředmět"), QStringLiteral("Hora"));
            QCOMPARE(test::text(d, "txtzáznam"), QString());
            test::click(d, "cmdOK");
        });
        QVERIFY(shownBoxes().isEmpty());
        // OK on the empty box writes "***" in place of NULL, under the same ID.
        QVERIFY(db_->rows("Zápisník").contains("Hora|***|1"));
    }
};

// Makes the QApplication for the windows and runs the slots; the .moc after it belongs to the
// Q_OBJECT class in this file.
QTEST_MAIN(NotebookTest)
#include "tst_notebook.moc"
