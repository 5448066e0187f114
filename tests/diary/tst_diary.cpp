// The diary through its window and dialogs: the done flag and its colour,
// the delete of done entries, the filters, the edit dialog, the searches and
// the printout, with today's date fixed.

#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "PrintedPdf.h"
#include "TestDatabase.h"
#include "WindowTestHelpers.h"
#include "data/Clock.h"
#include "data/RecordSource.h"
#include "diary/DiaryDateSearch.h"
#include "diary/DiaryEntryDialog.h"
#include "diary/DiarySubjectSearch.h"
#include "diary/DiaryWindow.h"
#include "ui/controls/DatePicker.h"
#include "ui/controls/MaskedEdit.h"
#include "ui/printing/Printer.h"
#include "ui/services/MessageBox.h"

using namespace velinor;
using diary::DiaryDateSearch;
using diary::DiaryEntryDialog;
using diary::DiarySubjectSearch;
using diary::DiaryWindow;
using velinor::test::TestDatabase;

namespace {
// The entries made in init lie around this day: one before 2000, one earlier in the same month,
// two on the day itself and two later, so a filter that ends today has something to leave out on
// both sides.
const QDate kToday(2031, 3, 5);  // after 2030: two-digit years would mislead
// RGB as 0xRRGGBB. The tests expect yellow for "NE" and for a list without entries, white for
// other values of the flag.
const quint32 kYellow = 0xFFFF00, kWhite = 0xFFFFFF;
const QString kLimit = QStringLiteral("Informace: V databázi musí zůstat alespoň jeden záznam!");
}  // namespace

// The fixture is built anew for each test: init fills a fresh database with six entries and opens
// the window on it, the test drives menus and dialogs, and cleanup takes the window down first.
// Checks read either the grid (subjects) or the table itself (tableSubjects), since the two differ
// while a filter is on.
class DiaryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db_;
    // Supplies the answers to question boxes and records the boxes shown, so that no test waits
    // for a user.
    std::unique_ptr<ui::DialogSeam> seam_;
    // Holds the fixed date for the whole test; a test that needs another day puts a second
    // ScopedToday on top in its own scope.
    std::unique_ptr<data::ScopedToday> today_;
    std::unique_ptr<DiaryWindow> list_;
    // Shared with the printers the factory makes, so the recorded operations can still be read
    // when a printer is gone.
    std::shared_ptr<std::vector<QString>> printed_;

    // Column 3 of the grid is the subject; 0 is the done flag and 2 the time.
    QStringList subjects() const { return test::columnTexts(list_->grid(), 3); }
    QStringList shownBoxes() const { return test::shownBoxes(*seam_); }
    quint32 colour() const { return list_->bar().backColour(); }
    // The count is written to the label some time after the list has changed, so the tests wait
    // for it with QTRY_COMPARE.
    QString counter() const { return test::text(*list_, "lblPočet"); }
    // Writes straight to the table, past the window: an open list shows the entry after its next
    // reload. The note is derived from the subject, "Staré" giving "text Staré", so a test can
    // tell whose note it sees.
    void entry(const char* done, QDate date, const char* time, const QString& subject) {
        db_->append("Diář", {{"Vyřízeno", done},
                             {"Datum", date},
                             {"Čas", time},
                             {"Předmět", subject},
                             {"Poznámka", "text " + subject}});
    }
    // Reads the table and not the grid, so entries hidden by a filter are seen too. The order is
    // the one the list opens with.
    QStringList tableSubjects() const {
        return db_->rows("SELECT Diář.Předmět FROM Diář ORDER BY Diář.Datum, Diář.Čas");
    }
    // Runs `work` on the dialog that the menu command opens. Dialog cannot be deduced from a
    // lambda, so callers name it: withDialog<DiaryEntryDialog>(…).
    template <class Dialog>
    void withDialog(const char* command, const std::function<void(Dialog&)>& work) {
        test::withDialog<Dialog>(
            *seam_, [&] { TRIGGER_MENU(*list_, command); }, work);
    }
    // The answer is set before the command is triggered, because the question comes up inside the
    // command.
    void deleteDone(ui::Answer answer = ui::Answer::Yes) {
        seam_->answer(answer);
        TRIGGER_MENU(*list_, "mnusmažvyřiz");
    }
    // Removes the entries not named and reloads, so the list and the table agree again. The
    // subjects go between apostrophes unescaped: {"Hotovo", "Ráno"} becomes NOT IN
    // ('Hotovo','Ráno'), and a subject holding an apostrophe would break the statement.
    void keep(const QStringList& subjectsToKeep) {
        QStringList quoted;
        for (const QString& s : subjectsToKeep) quoted << "'" + s + "'";
        db_->execute("DELETE FROM \"Diář\" WHERE \"Předmět\" NOT IN (" + quoted.join(',') + ")");
        list_->reload();
    }

  private slots:
    void initTestCase() { test::speedUpWindowTests(); }

    // The rows have to be in the table before the window loads, and the date, the seam and the
    // printer factory stand before the window exists, so that nothing it does meets the real ones.
    void init() {
        db_ = std::make_unique<TestDatabase>();
        today_ = std::make_unique<data::ScopedToday>(kToday);
        // One day before 1 January 2000, where the filter up to today begins.
        entry("NE", QDate(1999, 12, 31), "10:00", "Staré");
        entry("ANO", QDate(2031, 3, 1), "09:00", "Hotovo");
        // Added before "Ráno" though later in the day, so a list in order of insertion would fail
        // the checks of order.
        entry("NE", QDate(2031, 3, 5), "14:00", "Odpoledne");
        entry("NE", QDate(2031, 3, 5), "08:30", "Ráno");
        entry("NE", QDate(2031, 4, 1), "10:00", "Příští měsíc");
        // A flag that is neither "ANO" nor "NE": the undone filter, the toggle, the delete and the
        // printout each have to pass it by.
        entry("jiný", QDate(2031, 5, 1), "10:00", "Divný");
        seam_ = std::make_unique<ui::DialogSeam>();
        printed_ = std::make_shared<std::vector<QString>>();
        // The lambda runs at each printout and uses printed_ through `this`, so cleanup has to
        // take the factory away again.
        ui::setPrinterFactory([this] { return std::make_unique<ui::RecordingPrinter>(printed_); });
        list_ = std::make_unique<DiaryWindow>(
            ui::ListContext{.records = velinor::records::Records::open(db_->address())});
        list_->load();
        list_->show();
    }

    // The window goes first, while the seam, the printer factory and the fixed date it may use are
    // still there. db_ is left alone: the assignment in the next init builds the new database
    // before it drops this one.
    void cleanup() {
        list_.reset();
        ui::setPrinterFactory({});
        seam_.reset();
        today_.reset();
    }

    void opensByDateAndTime() {
        QCOMPARE(list_->windowTitle(), QStringLiteral("Diář"));
        // "Ráno" at 08:30 stands before "Odpoledne" at 14:00 on the same day: the date decides
        // first, then the time.
        QCOMPARE(subjects(),
                 (QStringList{"Staré", "Hotovo", "Ráno", "Odpoledne", "Příští měsíc", "Divný"}));
        QCOMPARE(list_->grid().model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Vyřízeno ?"));
        QCOMPARE(test::child<QTabWidget>(*list_, "SSTab1").tabText(1), QStringLiteral("Zápis"));
        // The first row is current after loading, so the note box shows the note of "Staré".
        QCOMPARE(test::text(*list_, "Text1"), QStringLiteral("text Staré"));
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 6"));
    }

    // Walks over rows 0, 1, 2 and 5 in three ways, by the recordset, by the bar's button and by a
    // jump to the end; the colour has to follow each of them.
    void colourFollowsTheDoneFlag() {
        QCOMPARE(colour(), kYellow);  // NE
        list_->recordset().MoveNext();
        QCOMPARE(colour(), kWhite);  // ANO
        // Button 2 of the bar steps forward by one: from "Hotovo" to "Ráno".
        list_->bar().button(2)->click();
        QCOMPARE(colour(), kYellow);
        list_->recordset().MoveLast();
        QCOMPARE(colour(), kWhite);  // neither ANO nor NE
        // The caption counts from 1 while AbsolutePosition counts from 0, so the sixth entry reads
        // "6" here and is at position 5.
        QCOMPARE(list_->bar().caption(), QStringLiteral("6"));
    }

    void toggleFlipsAndKeepsTheColour() {
        list_->recordset().moveTo(2);  // Ráno, NE
        TRIGGER_MENU(*list_, "mnuvyřiz");
        QCOMPARE(list_->recordset().Fields("Vyřízeno").value().text(), QStringLiteral("ANO"));
        QCOMPARE(colour(), kYellow);  // not recomputed until another entry is current
        // The toggle writes the flag without moving: "Ráno" remains current at position 2, which
        // lets the second trigger below turn the same entry back.
        QCOMPARE(list_->recordset().AbsolutePosition(), 2);
        TRIGGER_MENU(*list_, "mnuvyřiz");
        // Read from the table, so the flip back to "NE" is known to be stored and not merely
        // shown.
        QCOMPARE(db_->rows("SELECT Diář.Vyřízeno FROM Diář WHERE Diář.Předmět = \"Ráno\""),
                 QStringList{"NE"});
        list_->recordset().MoveLast();  // "jiný" stays as it is
        TRIGGER_MENU(*list_, "mnuvyřiz");
        QCOMPARE(list_->recordset().Fields("Vyřízeno").value().text(), QStringLiteral("jiný"));
        QVERIFY(seam_->shown().empty());
    }

    // The second filter narrows by date as well as by flag, and a sort by a header has to stay
    // inside it.
    void filtersOfUndoneEntries() {
        TRIGGER_MENU(*list_, "mnunevyřiz");
        // "Hotovo" is done and "Divný" has another flag, which leaves four of the six.
        QCOMPARE(subjects(), (QStringList{"Staré", "Ráno", "Odpoledne", "Příští měsíc"}));
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 4"));
        TRIGGER_MENU(*list_, "mnudnnevyřiz");  // from 1 January 2000 to today, both in
        // "Staré" is a day too early and "Příští měsíc" comes after today; the two entries of
        // today itself count as inside.
        QCOMPARE(subjects(), (QStringList{"Ráno", "Odpoledne"}));
        // The dates stand in the condition as month/day/year, so #3/5/2031# is 5 March. The lower
        // year is written with two digits, the upper with four.
        QVERIFY(list_->currentBaseText().endsWith("Between #01/01/00# And #3/5/2031#))"));
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 2"));
        list_->grid().headerClicked(2);  // by time, within the filter
        // A sort that lost the filter would bring back the entries at 10:00 between these two.
        QCOMPARE(subjects(), (QStringList{"Ráno", "Odpoledne"}));
    }

    // With today on 1 January 2000 the range is that single day and no entry falls on it. An empty
    // result is no error: position 0, the colour of an undone entry and no box.
    void filterThatFindsNothing() {
        data::ScopedToday early(QDate(2000, 1, 1));
        TRIGGER_MENU(*list_, "mnudnnevyřiz");
        QCOMPARE(subjects(), QStringList{});
        QCOMPARE(list_->bar().caption(), QStringLiteral("0"));
        QCOMPARE(colour(), kYellow);
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 0"));
        QVERIFY(seam_->shown().empty());
    }

    // A day the date picker cannot hold makes the filter fail with one error box, and the list
    // stays unfiltered with its six entries.
    void todayOutsideThePickersRange() {
        data::ScopedToday far(QDate(2201, 1, 1));
        TRIGGER_MENU(*list_, "mnudnnevyřiz");
        QCOMPARE(shownBoxes().size(), 1);
        // shownBoxes gives a box as its title, a colon and its text, so "Chyba!" is the title
        // here.
        QVERIFY(shownBoxes()[0].startsWith("Chyba!: Došlo k neočekávané chybě!!!"));
        QCOMPARE(subjects().size(), 6);
    }

    // First refused, then confirmed with two done entries, one in the middle of the list and one
    // at its end.
    void deleteDoneEntries() {
        deleteDone(ui::Answer::No);
        QCOMPARE(tableSubjects().size(), 6);
        QCOMPARE(seam_->shown()[0].text,
                 QStringLiteral("Opravdu chcete smazat všechny vyřízené záznamy ?"));
        QCOMPARE(seam_->shown()[0].icon, ui::BoxIcon::Warning);
        // Makes the last row done too, so the pass has to delete at the end of the list and still
        // leave a current entry.
        db_->execute("UPDATE \"Diář\" SET \"Vyřízeno\" = 'ANO' WHERE \"Předmět\" = 'Divný'");
        list_->reload();
        // Drops the question of the refused attempt; the count of boxes below is then that of the
        // second run alone.
        seam_->clearShown();
        deleteDone();
        QCOMPARE(tableSubjects(), (QStringList{"Staré", "Ráno", "Odpoledne", "Příští měsíc"}));
        QCOMPARE(shownBoxes().size(), 1);                    // the question alone
        // Positions count from 0: of the four entries left, the last is at 3.
        QCOMPARE(list_->recordset().AbsolutePosition(), 3);  // the last one
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 4"));
    }

    void deleteDoneOnlyAmongTheShown() {
        withDialog<DiarySubjectSearch>("mnuhlpřed", [](DiarySubjectSearch& d) {
            test::setText(d, "txtretez", "o");  // Hotovo, Odpoledne, Ráno; "Divný" has no o
            test::click(d, "Command1");
        });
        // The list is down to three entries, and the pass works on those; the check after it reads
        // the whole table and finds the entries outside the search still there.
        QCOMPARE(subjects(), (QStringList{"Hotovo", "Ráno", "Odpoledne"}));
        deleteDone();
        QCOMPARE(tableSubjects(),
                 (QStringList{"Staré", "Ráno", "Odpoledne", "Příští měsíc", "Divný"}));
    }

    // `kept` are the entries in the table before the delete, `allDone` is filled where they are
    // all to be marked done, `left` is what remains, and `limit` says whether the message about
    // the last entry comes.
    void deleteDoneEdgeCases_data() {
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QString>("allDone");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<bool>("limit");
        QTest::newRow("one entry") << QStringList{"Hotovo"} << "" << QStringList{"Hotovo"} << true;
        // "Hotovo" and "Ráno" go; "Odpoledne" is done as well but is the last one left, so it
        // stays and the message comes.
        QTest::newRow("all done: all but the last go") << QStringList{"Hotovo", "Ráno", "Odpoledne"}
                                                       << "ANO" << QStringList{"Odpoledne"} << true;
        // The message comes here too, although the entry that is left is not done.
        QTest::newRow("the first done, the second not")
            << QStringList{"Hotovo", "Ráno"} << "" << QStringList{"Ráno"} << true;
        // "Ráno" is passed over and "Hotovo" goes at the end of the list; one entry is left, yet
        // no message comes.
        QTest::newRow("the last done")
            << QStringList{"Ráno", "Hotovo"} << "" << QStringList{"Ráno"} << false;
    }
    void deleteDoneEdgeCases() {
        QFETCH(QStringList, kept);
        QFETCH(QString, allDone);
        QFETCH(QStringList, left);
        QFETCH(bool, limit);
        if (!allDone.isEmpty()) db_->execute("UPDATE \"Diář\" SET \"Vyřízeno\" = 'ANO'");
        // The order of names in `kept` sorts nothing, the list goes by date; so "Hotovo" gets a
        // later date. This also runs for the row "one entry", where it changes nothing.
        if (kept.last() == "Hotovo")  // Hotovo after Ráno in list order
            db_->execute("UPDATE \"Diář\" SET \"Datum\" = " + db_->dateSql("2467000") +
                         " WHERE \"Předmět\" = 'Hotovo'");
        // After the updates, because the reload inside keep is what brings them into the list.
        keep(kept);
        deleteDone();
        QCOMPARE(tableSubjects(), left);
        // Picks out the message about the last entry, as the question is among the boxes too.
        QCOMPARE(shownBoxes().filter("alespoň jeden").size(), limit ? 1 : 0);
    }

    // A search without a result empties the list; the command still asks, then finds nothing to
    // do.
    void deleteDoneOnAnEmptyList() {
        withDialog<DiarySubjectSearch>("mnuhlpřed", [](DiarySubjectSearch& d) {
            test::setText(d, "txtretez", "nic takového");
            test::click(d, "Command1");
        });
        deleteDone();
        QCOMPARE(shownBoxes().size(), 1);  // the question, no pass, no message
        QCOMPARE(tableSubjects().size(), 6);
    }

    void addTakesTodayAndTheTypedTime() {
        withDialog<DiaryEntryDialog>("mnupřidej", [](DiaryEntryDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Přidání nového záznamu do diáře"));
            QCOMPARE(d.boxAs<ui::DatePicker>("DTPDAtum")->value(), kToday);
            // The mask is two digits, a colon and two digits. Typing jumps the colon and ignores
            // what is no digit: after "0", "7x4" gives "07:4_", and "5" completes "07:45".
            auto* time = d.boxAs<ui::MaskedEdit>("Maskačas");
            QCOMPARE(time->maxLength(), 5);
            QTest::keyClicks(time, "0");
            QCOMPARE(time->displayText(), QStringLiteral("0_:__"));
            QTest::keyClicks(time, "7x4");
            QCOMPARE(time->displayText(), QStringLiteral("07:4_"));
            QTest::keyClicks(time, "5");
            // The first OK is refused with a box and leaves the dialog open, so the same dialog
            // can be completed and confirmed below.
            test::click(d, "cmdOK");  // no subject
            QVERIFY(d.isVisible());
            d.setBoxText("txtPředmět(2)", "Schůzka");
            test::click(d, "cmdOK");
        });
        QCOMPARE(shownBoxes(), QStringList{"Chyba: Nebyl zadán PŘEDMĚT záznamu !"});
        QCOMPARE(seam_->shown()[0].icon, ui::BoxIcon::Warning);
        // In date order the entry would stand before "Ráno", as 07:45 is earlier than 08:30; the
        // add appends it and makes it current.
        QCOMPARE(subjects().last(), QStringLiteral("Schůzka"));  // at the end, not in date order
        QCOMPARE(list_->recordset().AbsolutePosition(), 6);
        // A new entry starts undone, and a note left empty is stored as "***".
        QCOMPARE(db_->rows("SELECT Diář.Vyřízeno, Diář.Datum, Diář.Čas, Diář.Poznámka FROM Diář "
                           "WHERE Diář.Předmět = \"Schůzka\""),
                 QStringList{"NE|5.3.2031|07:45|***"});
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 7"));
    }

    void addWhenTodayIsOutsideThePicker() {
        data::ScopedToday far(QDate(2201, 1, 1));
        // Set inside the dialog's work: if no dialog came up, it would stay false and the check
        // below would fail.
        bool opened = false;
        withDialog<DiaryEntryDialog>("mnupřidej", [&](DiaryEntryDialog& d) {
            opened = d.isVisible();
            test::click(d, "cmdStorno");
        });
        QVERIFY(opened);
        QCOMPARE(shownBoxes().size(), 1);
        QVERIFY(shownBoxes()[0].startsWith("Chyba!: Došlo k neočekávané chybě!!!"));
    }

    // The time box is left untouched; the blanks of its mask must not reach the table as "__:__".
    void anEmptyTimeIsStoredEmpty() {
        withDialog<DiaryEntryDialog>("mnupřidej", [](DiaryEntryDialog& d) {
            d.setBoxText("txtPředmět(2)", "Bez času");
            test::click(d, "cmdOK");
        });
        QCOMPARE(db_->rows("SELECT Diář.Čas FROM Diář WHERE Diář.Předmět = \"Bez času\""),
                 QStringList{""});
    }

    // OK without any change is enough to set the flag from "ANO" back to "NE".
    void editingADoneEntryMakesItUndone() {
        list_->recordset().moveTo(1);  // Hotovo
        withDialog<DiaryEntryDialog>("mnuedit", [](DiaryEntryDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Editace záznamu v diáři"));
            QCOMPARE(d.boxText("Maskačas"), QStringLiteral("09:00"));
            QCOMPARE(d.boxText("txtZápis"), QStringLiteral("text Hotovo"));
            QCOMPARE(d.boxAs<ui::DatePicker>("DTPDAtum")->value(), QDate(2031, 3, 1));
            test::click(d, "cmdOK");
        });
        QCOMPARE(db_->rows("SELECT Diář.Vyřízeno FROM Diář WHERE Diář.Předmět = \"Hotovo\""),
                 QStringList{"NE"});
    }

    void anEntryWithoutValuesOpensEmpty() {
        // Stores NULL in two fields; the boxes have to open empty and without an error, and the
        // note beside them has to load as usual. The entry keeps place 1, as its date is
        // unchanged.
        db_->execute(
            "UPDATE \"Diář\" SET \"Čas\" = NULL, \"Předmět\" = NULL WHERE \"Předmět\" = "
            "'Hotovo'");
        list_->reload();
        list_->recordset().moveTo(1);
        withDialog<DiaryEntryDialog>("mnuedit", [](DiaryEntryDialog& d) {
            QCOMPARE(d.boxText("Maskačas"), QString());
            QCOMPARE(d.boxText("txtPředmět(2)"), QString());
            QCOMPARE(d.boxText("txtZápis"), QStringLiteral("text Hotovo"));
            test::click(d, "cmdStorno");
        });
        QVERIFY(seam_->shown().empty());
    }

    // An entry dated outside the picker (an import's): the other fields load,
    // the user is told, and the date stays unless the user picks another.
    void anEntryOutsideThePickerKeepsItsDate() {
        db_->execute("DELETE FROM \"Diář\"");
        // One entry before the picker's range and one after it; by date they are rows 0 and 1.
        db_->append("Diář", {{"Vyřízeno", "NE"},
                             {"Datum", QDate(1999, 1, 10)},
                             {"Čas", "07:00"},
                             {"Předmět", "Starý 1999"},
                             {"Poznámka", "pozn D"}});
        db_->append("Diář",
                    {{"Vyřízeno", "NE"}, {"Datum", QDate(2201, 2, 1)}, {"Předmět", "Daleko"}});
        list_->reload();
        list_->recordset().moveTo(0);
        withDialog<DiaryEntryDialog>("mnuedit", [](DiaryEntryDialog& d) {
            QCOMPARE(d.boxText("Maskačas"), QStringLiteral("07:00"));
            QCOMPARE(d.boxText("txtPředmět(2)"), QStringLiteral("Starý 1999"));
            QCOMPARE(d.boxText("txtZápis"), QStringLiteral("pozn D"));
            // The subject alone is changed. OK then has to write it and leave the date of 1999 in
            // the table, not the picker's substitute.
            d.setBoxText("txtPředmět(2)", "X");
            test::click(d, "cmdOK");
        });
        QCOMPARE(shownBoxes(),
                 QStringList{"Upozornění: Některé hodnoty tohoto záznamu nelze v okně "
                             "zobrazit:\n\nDatum: 10.1.1999\n\nPokud je nezměníte, zůstanou "
                             "uloženy beze změny."});
        list_->recordset().moveTo(1);
        withDialog<DiaryEntryDialog>("mnuedit", [](DiaryEntryDialog& d) {
            // Setting the picker counts as the user's choice, so this date replaces the one of
            // 2201.
            d.boxAs<ui::DatePicker>("DTPDAtum")->setValue(QDate(2031, 3, 6));  // picked anew
            test::click(d, "cmdOK");
        });
        // Ordered by ID, so a changed date cannot swap the two rows. The second has no time and
        // its empty note became "***".
        QCOMPARE(db_->rows("SELECT Diář.Vyřízeno, Diář.Datum, Diář.Čas, Diář.Předmět, "
                           "Diář.Poznámka FROM Diář ORDER BY Diář.ID"),
                 (QStringList{"NE|10.1.1999|07:00|X|pozn D", "NE|6.3.2031||Daleko|***"}));
    }

    // Three openings in a row, each relying on the one before: the window remembers the dates, and
    // a refused range leaves the earlier result in the list.
    void dateSearch() {
        withDialog<DiaryDateSearch>("mnuhldatum", [](DiaryDateSearch& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Hledej "));
            // It opens on the first date; Tab goes through both dates before the buttons.
            QApplication::setActiveWindow(&d);
            // Focus and Tab work in an active window, so the test waits for that before it asks
            // for focusWidget.
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QCOMPARE(d.focusWidget(), &test::child<ui::DatePicker>(d, "DTPod"));
            QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
            QCOMPARE(d.focusWidget(), &test::child<ui::DatePicker>(d, "DTPdo"));
            QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
            QCOMPARE(d.focusWidget()->objectName(), QStringLiteral("cmdOK"));
            test::child<ui::DatePicker>(d, "DTPod").setFocus();
            QCOMPARE(test::child<ui::DatePicker>(d, "DTPod").value(), kToday);
            test::child<ui::DatePicker>(d, "DTPdo").setValue(kToday);
            test::click(d, "cmdOK");
        });
        // Both ends are 5 March and both belong to the range, so a single day finds its entries.
        QCOMPARE(subjects(), (QStringList{"Ráno", "Odpoledne"}));
        QCOMPARE(list_->rememberedDates().from, kToday);
        // A reversed range: refused, the dialog stays, the counter is refreshed.
        test::child<QLabel>(*list_, "lblPočet").setText("?");
        withDialog<DiaryDateSearch>("mnuhldatum", [](DiaryDateSearch& d) {
            test::child<ui::DatePicker>(d, "DTPod").setValue(QDate(2031, 4, 2));
            test::child<ui::DatePicker>(d, "DTPdo").setValue(QDate(2031, 4, 1));
            test::click(d, "cmdOK");
            QVERIFY(d.isVisible());
            test::click(d, "cmdStorno");
        });
        QCOMPARE(shownBoxes(), QStringList{"Informace: Datum OD je vyšší než datum DO!"});
        QCOMPARE(subjects(), (QStringList{"Ráno", "Odpoledne"}));
        // The label was set to "?" above, so reading 2 again shows that the refused search rewrote
        // it.
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 2"));
        // Storno remembered the dates too.
        QCOMPARE(list_->rememberedDates().from, QDate(2031, 4, 2));
        // The dialog opens on the dates of the cancelled one. With the start moved, the range is 1
        // March to 1 April, and "Hotovo" and "Příští měsíc" lie exactly on its ends.
        withDialog<DiaryDateSearch>("mnuhldatum", [](DiaryDateSearch& d) {
            QCOMPARE(test::child<ui::DatePicker>(d, "DTPdo").value(), QDate(2031, 4, 1));
            test::child<ui::DatePicker>(d, "DTPod").setValue(QDate(2031, 3, 1));
            test::click(d, "cmdOK");
        });
        QCOMPARE(subjects(), (QStringList{"Hotovo", "Ráno", "Odpoledne", "Příští měsíc"}));
    }

    // 29 entries fill a page. With exactly that many a second page is still begun; a thirtieth
    // goes onto it.
    void printoutColumnsAndPages_data() {
        QTest::addColumn<int>("entries");
        QTest::newRow("29: a page and an empty one") << 29;
        QTest::newRow("30: the thirtieth alone on page 2") << 30;
    }
    void printoutColumnsAndPages() {
        QFETCH(int, entries);
        // Six entries are there from init, so counting from 7 gives `entries` in total. Dated
        // 2032, they follow the six in the list.
        for (int i = 7; i <= entries; ++i)
            entry("NE", QDate(2032, 1, 1), "12:00", QStringLiteral("Další %1").arg(i, 2));
        list_->reload();
        list_->recordset().moveTo(4);
        TRIGGER_MENU(*list_, "mnut");
        QStringList prints;
        // The recording holds one operation per string, such as "print Staré"; taking 6 characters
        // off leaves the printed text.
        for (const QString& op : *printed_)
            if (op.startsWith("print ")) prints << op.mid(6);
        QCOMPARE(prints.filter("Strana").size(), 2);
        // Two texts come before the first entry. Then an entry takes four, flag, date, time and
        // subject, and the fifth checked here opens the second entry.
        QCOMPARE(prints.mid(2, 5),
                 (QStringList{"Nevyřízeno", "31.12.1999", "10:00", "Staré", "Vyřízeno"}));
        // "jiný": an empty first column, the other three printed.
        const int divny = int(prints.indexOf("Divný"));
        QCOMPARE(prints.mid(divny - 2, 3), (QStringList{"1.5.2031", "10:00", "Divný"}));
        QVERIFY(prints[divny - 3] != "Vyřízeno" && prints[divny - 3] != "Nevyřízeno");
        // Base lines 1000, 1500, … 15000.
        std::vector<QString> ys;
        // Collects the y that follows each move to x 5000, one for each entry. The condition k + 1
        // keeps the look ahead inside the vector, also when nothing was printed.
        for (size_t k = 0; k + 1 < printed_->size(); ++k)
            if ((*printed_)[k].startsWith("x 5000")) ys.push_back((*printed_)[k + 1]);
        QCOMPARE(ys[0], QStringLiteral("y 1000"));
        // Entry 29 has index 28: 1000 + 28 × 500 = 15000. The next one starts again at 1000 on
        // page 2.
        QCOMPARE(ys[28], QStringLiteral("y 15000"));
        if (entries == 30) QCOMPARE(ys[29], QStringLiteral("y 1000"));
        // The printout goes through the whole list and has to return to the entry that was current
        // before.
        QCOMPARE(list_->recordset().AbsolutePosition(), 4);
        QCOMPARE(list_->windowTitle(), QStringLiteral("Diář"));
    }

    void printoutToPdf() {
        // Every third entry is done. The day is i % 28 + 1, so number 28 falls on 1 June, 29 on
        // the 2nd and 30 on the 3rd; sorted by date, these come ahead of number 7 on the 8th.
        for (int i = 7; i <= 40; ++i)
            entry(i % 3 ? "NE" : "ANO", QDate(2031, 6, i % 28 + 1), "12:00",
                  QStringLiteral("Schůzka číslo %1").arg(i));
        list_->reload();
        const QString text = test::printedPdfText([this] { TRIGGER_MENU(*list_, "mnut"); });
        QVERIFY(seam_->shown().empty());
        // Forty entries, 29 to a page, each a line of its done state, date,
        // time and subject, in the list's order.
        const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[0].contains("- Strana 1 -"));
        QVERIFY(pages[0].contains("Nevyřízeno 31.12.1999 10:00 Staré"));
        // The comparison is case-sensitive, so the "vyřízeno" inside "Nevyřízeno" does not match
        // and this line proves a done entry.
        QVERIFY(pages[0].contains("Vyřízeno 1.3.2031 09:00 Hotovo"));
        QVERIFY(pages[0].indexOf(" Staré") < pages[0].indexOf(" Hotovo"));
        QVERIFY(pages[0].contains("1.5.2031 10:00 Divný"));
        QVERIFY(!pages[0].contains("Vyřízeno 1.5.2031"));  // "jiný": no done state printed
        QVERIFY(pages[0].contains("Nevyřízeno 1.6.2031 12:00 Schůzka číslo 28"));
        QVERIFY(pages[0].contains("Vyřízeno 3.6.2031 12:00 Schůzka číslo 30"));
        // Page 1 holds the six entries of init and 23 of the added ones; the remaining 11 of the
        // 34 are on page 2.
        QCOMPARE(pages[0].count("Schůzka číslo"), 29 - 6);
        QCOMPARE(pages[1].count("Schůzka číslo"), 40 - 6 - 23);
    }
};

// Makes the QApplication that the widgets need. The class with Q_OBJECT sits in a .cpp file, so
// its .moc has to be included after it.
QTEST_MAIN(DiaryTest)
#include "tst_diary.moc"
