// The list framework on fixture windows: menus and the one place that sets
// what they allow, the load hook, walks that do not move the list, the search
// base with options and with a date range, the edit-dialog base.

#include <QHeaderView>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include "FixtureOrders.h"
#include "TestDatabase.h"
#include "WindowTestHelpers.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/Database.h"
#include "data/RecordSource.h"
#include "ui/controls/DatePicker.h"
#include "ui/controls/MaskedEdit.h"
#include "ui/lists/DateRangeSearch.h"
#include "ui/lists/EditDialog.h"
#include "ui/lists/ListLayouts.h"
#include "ui/lists/ListWalk.h"
#include "ui/lists/ListWindow.h"
#include "ui/lists/SearchDialog.h"
#include "ui/services/ErrorBox.h"
#include "ui/services/MessageBox.h"

using namespace velinor;
using velinor::test::TestDatabase;

namespace {

// A small list window over the fixture orders that gives the tests one menu entry of each sort: a
// plain command, a menu that is itself a command, a separator, a hidden item, a disabled item and
// an item without a handler. Its counters and flags are public so that a test can read what a
// handler or hook did and set the state that updateCommands() works from.
class FixtureList : public ui::ListWindow {
    Q_OBJECT
  public:
    explicit FixtureList(ui::ListContext context)
        : ListWindow(test::fixtureOrdersList(" ORDER BY Zakázky.Datum"), std::move(context)) {
        setContent(&grid());
        // Entries with the same menuName share one menu, and the menus stand on the bar in the
        // order their names first appear: "mnuu" comes back after "mnusoučet" here, yet the bar
        // reads mnuu, mnusoučet, mnuhl. An entry without an item makes the menu itself the
        // command. The result is kept because updateCommands() and the tests look up both items
        // and whole menus in it by name.
        actions = addMenus({
            {.menu = "Úpravy",
             .menuName = "mnuu",
             .item = "Smazat",
             .itemName = "mnusmaž",
             .shortcut = QKeySequence("Ctrl+X"),
             .handler = [this] { deleteRecord(); }},
            {.menu = "&Součet", .menuName = "mnusoučet", .handler = [this] { ++sums; }},
            {.menu = "Úpravy", .menuName = "mnuu", .item = "-", .itemName = "mnunnn"},
            {.menu = "Úpravy",
             .menuName = "mnuu",
             .item = "Skryté",
             .itemName = "mnuskryté",
             .visible = false},
            {.menu = "Úpravy",
             .menuName = "mnuu",
             .item = "Vyřízeno ?",
             .itemName = "mnuvyřiz",
             .shortcut = QKeySequence("F1"),
             .handler = [this] { ++toggles; },
             .enabled = false},
            {.menu = "Hledej", .menuName = "mnuhl", .item = "Podle datumů", .itemName = "mnudatum"},
        });
        // The record count is taken inside the hook, so the test can tell whether the rows were
        // already there when it ran. The start value -1 sets "the hook never ran" apart from "it
        // ran on an empty list".
        connect(this, &ListWindow::loaded, this,
                [this] { rowsAtLoad = recordset().RecordCount(); });
    }

    ui::MenuActions actions;
    int sums = 0, toggles = 0, rowsAtLoad = -1, updates = 0;
    bool onSecondTab = false;

  protected:
    // Derived from the state alone, as every list does it.
    void updateCommands() override {
        ++updates;
        // A window without a recordset counts as empty, so this can run before the first load. It
        // matters here whether there is a row, not how many, so a long list whose keys are still
        // coming in need not be counted to its end.
        const int count = dataSource().hasRecordset() ? recordset().knownCount() : 0;
        actions.at("mnusoučet")->setEnabled(count > 0 && !onSecondTab);
        // Switching off the top menu puts all its items out of reach without touching their own
        // states. When the menu comes back, "mnusmaž" can be used again, while "mnuvyřiz" stays
        // disabled as it was created.
        actions.at("mnuu")->setEnabled(!onSecondTab);
    }
};

// The search text is put together as txtdot1, field, txtdot2, typed text, txtdot3. With the second
// option and "Jih" typed, that gives WHERE (((Zakázky.Podnik) Like "*Jih*")). Each option carries
// its button's name, its caption, the field that goes in and the sort clause used with it, so the
// choice of field also decides the order of the result.
const ui::SearchValues kOptionSearch{
    .dialog = "frmHledejFixture",
    .caption = "Hledej",
    .label = "Hledaný řetězec :",
    .ok = {"cmdHledej", "&Hledej"},
    .cancel = {"cmdStorno", "&Storno"},
    .txtdot1 = "  WHERE (((Zakázky.",
    .txtdot2 = ") Like \"*",
    .txtdot3 = "*\"))",
    .frame = "Hledej podle :",
    .options = {{"Option1(0)", "Předmětu revize", "Předmět_revize",
                 " Order By Zakázky.Předmět_revize"},
                {"Option1(1)", "Názvu podniku", "Podnik", " Order By Zakázky.Podnik"}},
    .emptyString = {"Nebyl zadán požadovaný řetězec, podle kterého se má hledat!", "Chyba",
                    ui::BoxIcon::Error},
};

class OptionSearch : public ui::SearchDialog {
    Q_OBJECT
  public:
    // The list is handed to the base and apply() is not overridden, so the condition goes to that
    // list and narrows what it shows. PickerSearch does the opposite on both points.
    explicit OptionSearch(ui::ListWindow& list) : SearchDialog(kOptionSearch, &list) {}
};

// A search whose result goes elsewhere and that may stay open.
class PickerSearch : public ui::SearchDialog {
    Q_OBJECT
  public:
    // With no options there is no field to put in, so txtdot1 already holds the whole SELECT up to
    // the opening quote and the typed text goes straight after it. The buttons are left unnamed
    // too, which is why the test finds the search button as "Command1".
    PickerSearch()
        : SearchDialog({.dialog = "frmPicker",
                        .caption = "Hledej podnik",
                        .txtdot1 = "SELECT Zakázky.Podnik\r\nFROM Zakázky\r\nWHERE "
                                   "(((Zakázky.Podnik) Like \"*",
                        .txtdot2 = "*\"))"},
                       nullptr) {}
    QString applied;
    bool closes = false;
    int cancels = 0;

  protected:
    // Takes the place of handing the query to a list: the text is just recorded. The return value
    // tells the base whether to close the dialog, and as closes starts out false, the dialog stays
    // open after a search.
    bool apply(const QString& condition, const QString& sortClause) override {
        applied = condition + sortClause;
        return closes;
    }
    void cancelled() override { ++cancels; }
};

class DateSearch : public ui::DateRangeSearch {
    Q_OBJECT
  public:
    // The single option carries the start of the condition, up to the # that opens the first date,
    // and the sort clause. The last setting has the list's record counter refreshed even when the
    // dates are refused, which the test of the reversed range looks for.
    explicit DateSearch(ui::ListWindow& list)
        : DateRangeSearch(
              {.dialog = "frmDatumy",
               .caption = "Hledej",
               .frame = "Hledej podle :",
               .options = {{"Option1", "datumu revize", "Text1",
                            " WHERE (((Zakázky.datum) Between #", " ORDER BY Zakázky.Datum"}},
               .counterEvenWhenRefused = true},
              list) {}
};

class FixtureEdit : public ui::EditDialog {
    Q_OBJECT
  public:
    // The four boxes cover the cases the base must tell apart: a text with a length limit, a date,
    // a masked price and a text with a marker. A marker is written into its box when that box is
    // empty at saving, so an empty price becomes "0" and an empty company "***". The subject has
    // no marker, so its emptiness is left to a check.
    FixtureEdit(ui::ListWindow& list, bool adding)
        : EditDialog({.dialog = "frmEditaceFixture",
                      .caption = "Editace",
                      .twipsSize = QSize(6000, 4000),
                      .boxes = {{.box = "txtPředmět",
                                 .label = "Label1(0)",
                                 .caption = "Předmět :",
                                 .field = "Předmět_revize",
                                 .maxLength = 5},
                                {.box = "DTPDAtum",
                                 .label = "Label1(1)",
                                 .caption = "Datum:",
                                 .field = "Datum",
                                 .kind = ui::BoxKind::Date},
                                {.box = "Maskaceny",
                                 .label = "Label1(2)",
                                 .caption = "Cena:",
                                 .field = "Cena",
                                 .marker = "0",
                                 .kind = ui::BoxKind::Masked},
                                {.box = "txtpod",
                                 .label = "Label1(3)",
                                 .caption = "Podnik:",
                                 .field = "Podnik",
                                 .marker = "***"}}},
                     list, adding ? ui::EditPurpose::Add : ui::EditPurpose::Edit) {}
    // Two entries for each run of the late check, price first and then company, as the boxes stood
    // at that moment. This is how the test sees that the markers were in before the check ran.
    QStringList seenByLateCheck;

  protected:
    // Each check pairs a condition that is true when the input is bad with the box to show for it.
    // These run before the markers are put in, so an empty box is still seen as empty; a check
    // that fails stops the save there.
    std::vector<ui::EditCheck> checks() override {
        return {{[this] { return boxText("txtPředmět").isEmpty(); },
                 {"Není zadán předmět revize!", "Informace", ui::BoxIcon::Warning}}};
    }
    // Runs once the markers are in, so an empty price reaches parseMoney() as "0" and passes,
    // while "1,2,3" does not parse and is refused. The same check among the early ones would meet
    // the empty text instead.
    std::vector<ui::EditCheck> checksAfterMarkers() override {
        return {{[this] {
                     seenByLateCheck << boxText("Maskaceny") << boxText("txtpod");
                     return !data::regional::parseMoney(boxText("Maskaceny"));
                 },
                 {"Je špatně zadaná CENA!", "Informace", ui::BoxIcon::Warning}}};
    }
};
}  // namespace

class ListFrameworkTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db_;
    // Stands in for the user: it records the message boxes, gives the answers a test has set up
    // and runs a handler in place of a modal dialog's wait. Without it a box would hold up the run
    // until somebody clicked it.
    std::unique_ptr<ui::DialogSeam> seam_;
    std::unique_ptr<FixtureList> list_;

    QStringList column(int c) const { return test::columnTexts(list_->grid(), c); }
    QStringList shownBoxes() const { return test::shownBoxes(*seam_); }
    void order(const char* subject, QDate date, const char* company, const char* price) {
        db_->append(
            "Zakázky",
            {{"Předmět_revize", subject}, {"Datum", date}, {"Podnik", company}, {"Cena", price}});
    }
    // Runs a dialog modally through the seam, with `work` acting in it.
    template <class Dialog>
    void modal(Dialog& dialog, const std::function<void(Dialog&)>& work) {
        // The handler keeps references to this call's arguments, so it must not outlive the call.
        // That is why it is replaced by an empty one as soon as execModal() returns.
        seam_->onModal([&](QDialog& shown) {
            work(test::dialogAs<Dialog>(shown));
            return 0;
        });
        ui::execModal(dialog);
        seam_->onModal({});
    }

  private slots:
    void initTestCase() { test::speedUpWindowTests(); }

    void init() {
        db_ = std::make_unique<TestDatabase>();
        // The rows are added out of date order on purpose. Their IDs are 1, 2 and 3 as added, but
        // sorted by date the list shows Hromosvod, Kotelna, Rozvaděč, so Kotelna is at position 1
        // and has ID 3. The quotes in the first company and the decimal commas in the prices are
        // used by the search, edit and sum tests.
        order("Hromosvod", QDate(2024, 3, 1), "Elektro \"Jih\"", "1000");
        order("Rozvaděč", QDate(2031, 6, 15), "ABC", "250,5");
        order("Kotelna", QDate(2024, 3, 1), "Zámek", "99,99");
        // The seam is set up before the window is built, so a box raised while the list is created
        // or loaded is caught as well.
        seam_ = std::make_unique<ui::DialogSeam>();
        list_ = std::make_unique<FixtureList>(
            ui::ListContext{.records = velinor::records::Records::open(db_->address())});
        list_->load();
        list_->show();
    }

    void cleanup() {
        // The window goes before the seam, so a box raised while it is taken down still meets the
        // seam. The database stays until the next init() replaces it and so outlives the window
        // that reads from it.
        list_.reset();
        seam_.reset();
    }

    void oneMenuPerNameWithSeparatorsAndInitialStates() {
        QMenuBar* bar = list_->findChild<QMenuBar*>();
        QStringList top;
        for (QAction* a : bar->actions()) top << a->objectName();
        QCOMPARE(top, (QStringList{"mnuu", "mnusoučet", "mnuhl"}));
        QMenu* edit = bar->actions()[0]->menu();
        QStringList items;
        for (QAction* a : edit->actions()) items << a->objectName();
        QCOMPARE(items, (QStringList{"mnusmaž", "mnunnn", "mnuskryté", "mnuvyřiz"}));
        QVERIFY(list_->actions.at("mnunnn")->isSeparator());
        QVERIFY(!list_->actions.at("mnuskryté")->isVisible());
        QVERIFY(!test::reachable(list_->actions.at("mnuvyřiz")));
        QCOMPARE(list_->actions.at("mnuvyřiz")->shortcut(), QKeySequence("F1"));
        QCOMPARE(list_->menuAction("mnusoučet"), list_->actions.at("mnusoučet"));
        // An unknown name gives a null pointer, so a caller has to check the result before using
        // it.
        QCOMPARE(list_->menuAction("mnunic"), nullptr);
        TRIGGER_MENU(*list_, "mnusoučet");
        QCOMPARE(list_->sums, 1);
    }

    void stateDecidesWhatTheMenusAllow() {
        QVERIFY(test::reachable(list_->actions.at("mnusoučet")));
        OptionSearch search(*list_);
        // A search that finds nothing leaves a recordset with no rows, which updateCommands() must
        // treat like no recordset at all: the sum command goes off.
        modal<OptionSearch>(search, [](OptionSearch& d) {
            test::setText(d, "txtretez", "nic takového");
            test::click(d, "cmdHledej");
        });
        QCOMPARE(column(0), QStringList{});
        QVERIFY(!test::reachable(list_->actions.at("mnusoučet")));  // nothing to sum
        list_->onSecondTab = true;
        // Setting the flag alone changes nothing on screen; it is the reload that makes the list
        // work out its commands again.
        list_->reload();
        QVERIFY(!test::reachable(list_->actions.at("mnusmaž")));  // its whole menu is off
        list_->onSecondTab = false;
        // The sum command is checked as available after this, and that needs at least one row. So
        // a reload also drops the search that found nothing and brings the whole list back.
        list_->reload();
        QVERIFY(test::reachable(list_->actions.at("mnusmaž")));
        QVERIFY(test::reachable(list_->actions.at("mnusoučet")));
    }

    void loadHookRunsAfterTheReload() {
        QCOMPARE(list_->rowsAtLoad, 3);
        QCOMPARE(column(0), (QStringList{"Hromosvod", "Kotelna", "Rozvaděč"}));
    }

    // A list comes back as the user left it: its size and its columns' widths,
    // once the program names the file they are kept in; not before.
    void sizeAndColumnWidthsOutlastTheWindow() {
        QTemporaryDir dir;
        const QSize designed = list_->minimumSize();
        bool keptWhileOpen = false;  // the width dragged, also after the list is read again
        // One visit by a user: enlarge the window, drag column 2 to 237, have the list read again,
        // close. The width is read before closing, from the header and from columnWidths(),
        // because a reload must not put back the designed one.
        const auto leave = [&] {
            list_->resize(designed + QSize(200, 100));
            list_->grid().horizontalHeader()->resizeSection(2, 237);
            list_->reload();
            keptWhileOpen = list_->grid().horizontalHeader()->sectionSize(2) == 237 &&
                            list_->grid().columnWidths()[2] == 237;
            list_->close();
        };
        const auto reopen = [&] {
            // The new window is built while the old one still exists, as the assignment destroys
            // the old one only afterwards. Loading and showing come after that, with one list
            // left.
            list_ = std::make_unique<FixtureList>(
                ui::ListContext{.records = velinor::records::Records::open(db_->address())});
            list_->load();
            list_->show();
        };
        leave();
        reopen();
        QCOMPARE(list_->size(), designed);  // nothing kept
        // The first visit ran with no file named and left no trace. From here on closing a list
        // writes to this file, so the same steps are repeated and must now be remembered.
        ui::keepListLayoutsIn(dir.filePath("seznamy.ini"));
        leave();
        reopen();
        QVERIFY(keptWhileOpen);
        QCOMPARE(list_->size(), designed + QSize(200, 100));
        QCOMPARE(list_->grid().columnWidths()[2], 237);
        // The remembered 237 is the column's base width. The enlarged window shares out its spare
        // room among the text columns, so on screen the column may be wider. The date column takes
        // no share, which is why the next check can ask for exactly 100.
        QVERIFY(list_->grid().horizontalHeader()->sectionSize(2) >= 237);
        QCOMPARE(list_->grid().horizontalHeader()->sectionSize(1), 100);
        // The file name is a setting of the whole program, not of one window. Left in place, it
        // would carry this test's size and widths into the lists of the tests that follow.
        ui::keepListLayoutsIn({});
    }

    // A list starts at its designed size, and can be enlarged and maximised
    // with its grid growing; the dialog style keeps it off the task bar.
    void aListCanBeEnlargedAndItsGridGrows() {
        const QSize designed = list_->minimumSize();
        QVERIFY(list_->maximumSize().width() > 10000);
        QVERIFY(list_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!list_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QCOMPARE(list_->windowType(), Qt::Dialog);  // no task-bar button
        list_->show();
        const int gridWidth = list_->grid().width();
        list_->resize(designed + QSize(300, 200));
        // The grid may get its new size only when events are processed, so the check is repeated
        // for a while. Of the 300 pixels added, 250 are asked for, which leaves some room for
        // rounding and frames.
        QTRY_VERIFY(list_->grid().width() >= gridWidth + 250);
        // The room goes to the text columns (subject and company), in
        // proportion; a date, a price and a key keep their widths, and the
        // columns fill the grid without a scroll bar beneath.
        ui::DataGrid& grid = list_->grid();
        const QHeaderView& header = *grid.horizontalHeader();
        const std::vector<int>& widths = grid.columnWidths();
        // columnWidths() holds the base widths and the header the widths on screen; the difference
        // is the share of spare room a column was given.
        QVERIFY(header.sectionSize(0) > widths[0] + 50);
        QVERIFY(header.sectionSize(2) > widths[2] + 50);
        for (const int fixed : {1, 3, 4})
            QCOMPARE(header.sectionSize(fixed), widths[size_t(fixed)]);
        int shown = 0;
        for (int c = 0; c < header.count(); ++c)
            shown += header.isSectionHidden(c) ? 0 : header.sectionSize(c);
        // Between them the two checks say "filled, but no wider": the visible columns may fall up
        // to 40 pixels short of the viewport but may not pass it, or a scroll bar would be needed.
        QVERIFY(shown <= grid.viewport()->width());
        QVERIFY(shown >= grid.viewport()->width() - 40);
        QVERIFY(!grid.horizontalScrollBar()->isVisible());
        // Smaller again, so are the text columns, never below their widths.
        const int enlarged = header.sectionSize(0);
        list_->resize(designed);
        QTRY_VERIFY(header.sectionSize(0) < enlarged - 100);
        QVERIFY(header.sectionSize(0) >= widths[0]);
    }

    // A walk reads what the list shows in its order, but the list stays put.
    void walkOverManyRecordsLeavesTheListAlone() {
        // The query counts x from 1 to 100000 and gives each row a price of x haléřů. The
        // remainder x % 3000 spreads the rows over 3000 date values, each used 33 or 34 times, so
        // the list order by date is far from the order of insertion. With the three fixture rows
        // that makes 100003.
        db_->execute(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000) "
            "INSERT INTO \"Zakázky\" (\"Předmět_revize\", \"Datum\", \"Cena\") "
            "SELECT 'Revize ' || x, " +
            db_->dateSql("2460000 + x % 3000") + ", " + db_->priceSql("x") + " FROM n");
        list_->reload();
        QCOMPARE(list_->recordset().RecordCount(), 100003);
        // The current record and the scroll position are set to places far from the start and from
        // each other, so a walk that moved either of them would show.
        list_->recordset().moveTo(54321);
        list_->grid().verticalScrollBar()->setValue(1234);
        // The value is read back rather than taken as 1234, as a scroll bar limits what it is
        // given to its own range.
        const int scroll = list_->grid().verticalScrollBar()->value();
        const QString caption = list_->bar().caption();
        int moves = 0;
        // Connected after moveTo(), so the test's own move is not counted, just those made during
        // the walk.
        connect(&list_->dataSource(), &data::RecordSource::Reposition, this, [&] { ++moves; });

        qint64 halere = 0;
        int visited = 0;
        QDate previous;
        bool inListOrder = true;
        const auto end = ui::walkShownRecords(*list_, [&](const ui::RecordView& record) {
            halere += record.value("Cena").money().halere;
            const QDate date = record.value("Datum").date();
            // Equal dates are allowed, since many rows share one. The first record passes too:
            // previous starts as a null QDate, and no valid date is less than that.
            inListOrder = inListOrder && !(date < previous);
            previous = date;
            ++visited;
        });
        QCOMPARE(end, ui::WalkEnd::Done);
        QCOMPARE(visited, 100003);
        QVERIFY(inListOrder);
        // 1 + … + 100000 haléřů, and the three fixture prices.
        QCOMPARE(halere, qint64(100000) * 100001 / 2 + 100000 + 25050 + 9999);
        QCOMPARE(moves, 0);
        QCOMPARE(list_->recordset().AbsolutePosition(), 54321);
        QCOMPARE(list_->bar().caption(), caption);
        QCOMPARE(list_->grid().currentIndex().row(), 54321);
        QCOMPARE(list_->grid().verticalScrollBar()->value(), scroll);
    }

    // A long list shows its first screen at once; its grid, scroll bar and
    // counter follow as the key list comes in, and a walk or a header sort
    // started before that works on the whole list.
    void aListStillComingInActsAsAWhole() {
        db_->execute(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000) "
            "INSERT INTO \"Zakázky\" (\"Předmět_revize\", \"Datum\", \"Cena\") "
            "SELECT 'Revize ' || x, " +
            db_->dateSql("2460000 + x % 3000") + ", " + db_->priceSql("x") + " FROM n");
        // The model is taken once, before the reloads, and used to the end of the test, so the
        // grid has to keep the same model when its list is read again.
        QAbstractItemModel& rows = *list_->grid().model();
        list_->reload();
        // No events have been processed since the reload, so the grid knows a part of the rows at
        // this point. The rest comes in while QTRY_COMPARE below keeps the event loop running.
        QVERIFY(rows.rowCount() < 100003);
        QVERIFY(!list_->recordset().keysComplete());
        QTRY_COMPARE(rows.rowCount(), 100003);
        QTRY_COMPARE(test::text(*list_, "lblPočet"), QStringLiteral("Počet záznamů = 100003"));
        QVERIFY(list_->grid().verticalScrollBar()->maximum() > 90000);

        // A walk begun before the key list is in visits every record.
        list_->reload();
        QVERIFY(!list_->recordset().keysComplete());
        int visited = 0;
        // The walk cannot rely on the event loop having finished the key list; it has to bring in
        // what is still lacking. The grid's row count is compared right afterwards without
        // waiting, so it must be complete when the walk returns.
        QCOMPARE(ui::walkShownRecords(*list_, [&](const ui::RecordView&) { ++visited; }),
                 ui::WalkEnd::Done);
        QCOMPARE(visited, 100003);
        QCOMPARE(rows.rowCount(), 100003);

        // A header sort too: its first screen, then the whole list in its order.
        list_->reload();
        list_->sortByColumn(list_->grid().recordsetModel().columnOfField("Cena"));
        QVERIFY(rows.rowCount() < 100003);
        // The lowest price is 1 haléř, from x = 1. Finding it in the first row while the grid is
        // still short shows that the sort covers the whole table and not just the rows loaded so
        // far.
        QCOMPARE(
            list_->recordset().valueAt(0, list_->recordset().fieldIndex("Cena")).money().halere,
            qint64(1));
        // Asking for RecordCount() brings in the rest of the keys, so the row count after it is
        // compared without waiting.
        QCOMPARE(list_->recordset().RecordCount(), 100003);
        QCOMPARE(rows.rowCount(), 100003);
        // Positions count from 0, so 100002 is the last row. The row with x = 100000 and the
        // fixture order at 1000 both cost 100000 haléřů, so the check holds whichever of them
        // comes last.
        QCOMPARE(list_->recordset()
                     .valueAt(100002, list_->recordset().fieldIndex("Cena"))
                     .money()
                     .halere,
                 qint64(100000));
    }

    void walkStopsWhenTheWindowCloses() {
        db_->execute(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 20000) "
            "INSERT INTO \"Zakázky\" (\"Předmět_revize\") SELECT 'R' || x FROM n");
        list_->reload();
        // A zero timer fires the next time events are processed, which is inside the walk, since
        // nothing before it runs the event loop. So the test also needs the walk to let events
        // through; the list as context drops the timer if the window is destroyed first.
        QTimer::singleShot(0, list_.get(), [this] { list_->close(); });
        int visited = 0;
        const auto end = ui::walkShownRecords(*list_, [&](const ui::RecordView&) { ++visited; });
        QCOMPARE(end, ui::WalkEnd::Stopped);
        QVERIFY(visited < 20003);
    }

    // What is no fault of the program gets a box that says just that; a
    // failure without a known cause the unexpected-error box.
    void failuresGetTheirOwnBoxes_data() {
        // The problem travels as a plain int, which QtTest can store without the enum being
        // registered as a metatype; the test turns it back into the enum.
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("box");
        using Problem = data::DataError::Problem;
        // The expected texts read "title: text". For a known cause the reason starts the text and
        // gets a capital letter.
        QTest::newRow("broken connection")
            << int(Problem::Connection)
            << "Spojení se serverem: Důvod a co dál.\n\nProgram se při další akci spojí znovu.";
        QTest::newRow("another writer") << int(Problem::Busy) << "Upozornění: Důvod a co dál.";
        QTest::newRow("a value refused") << int(Problem::Refused) << "Upozornění: Důvod a co dál.";
        // Here the reason stays in lower case, as it follows "Příčina:" in the middle of the text.
        // The exception's own message, "Zpráva.", appears in none of the expected boxes.
        QTest::newRow("unexpected") << int(Problem::Unexpected)
                                    << "Chyba!: Došlo k neočekávané chybě!!! Při setrvávajících "
                                       "problémech se poraďte s výrobcem programu. (" +
                                           ui::kMakerContact + ")\n\nPříčina: důvod a co dál.";
    }
    void failuresGetTheirOwnBoxes() {
        QFETCH(int, problem);
        QFETCH(QString, box);
        // guarded() catches the exception, shows the box that suits its problem and returns false,
        // so a caller can tell that the work was not done.
        QVERIFY(!ui::guarded(list_.get(), QStringLiteral("test"), [&] {
            throw data::DataError(QStringLiteral("Zpráva."), QStringLiteral("důvod a co dál"),
                                  data::DataError::Problem(problem));
        }));
        QCOMPARE(shownBoxes(), QStringList{box});
    }

    // A silent server is named in a box of its own that asks whether to wait.
    void aSilentServerIsAskedAbout() {
        ui::askAboutSilentServers();
        // The answers are used up in the order given: Yes for the question at 30 seconds, No for
        // the one at 60. The function returns true to go on waiting and false to give up.
        seam_->answer(ui::Answer::Yes);
        seam_->answer(ui::Answer::No);
        const auto& ask = data::Database::silentServerQuestion();
        QVERIFY(ask(QStringLiteral("server.firma.cz"), 30));
        QVERIFY(!ask(QStringLiteral("server.firma.cz"), 60));
        // The question is registered for the whole program, so it is taken out again before the
        // next test.
        data::Database::setSilentServerQuestion({});
        QCOMPARE(shownBoxes().size(), 2);
        QCOMPARE(shownBoxes()[1],
                 QStringLiteral("Server neodpovídá: Server neodpovídá: server.firma.cz neposlal "
                                "odpověď už 60 s.\n\nChcete na něj čekat dál? Ne požadavek "
                                "zruší; rozdělaná změna se neuloží."));
        QCOMPARE(seam_->shown()[0].buttons, ui::BoxButtons::YesNo);
    }

    void optionSearchChoosesFieldAndSort() {
        OptionSearch search(*list_);
        QVERIFY(test::child<QRadioButton>(search, "Option1(0)").isChecked());
        QCOMPARE(test::text(search, "cmdHledej"), QStringLiteral("&Hledej"));
        modal<OptionSearch>(search, [](OptionSearch& d) {
            // An empty text brings up the box from emptyString and leaves the dialog open with the
            // list untouched, so the same dialog can go on to a real search.
            test::click(d, "cmdHledej");  // nothing typed
            QVERIFY(d.isVisible());
            test::child<QRadioButton>(d, "Option1(1)").setChecked(true);
            test::setText(d, "txtretez", "\"");  // a quote is text, not the end of the literal
            test::click(d, "cmdHledej");
        });
        QCOMPARE(shownBoxes(),
                 QStringList{"Chyba: Nebyl zadán požadovaný řetězec, podle kterého se má hledat!"});
        QCOMPARE(seam_->shown()[0].icon, ui::BoxIcon::Error);
        QCOMPARE(column(0), QStringList{"Hromosvod"});
        // The typed quote is doubled inside the literal, as the query text requires. The base text
        // ends with the condition, so the sort clause is kept apart from it.
        QVERIFY(list_->currentBaseText().endsWith("  WHERE (((Zakázky.Podnik) Like \"*\"\"*\"))"));

        OptionSearch byCompany(*list_);
        modal<OptionSearch>(byCompany, [](OptionSearch& d) {
            test::child<QRadioButton>(d, "Option1(1)").setChecked(true);
            test::setText(d, "txtretez", "e");
            test::click(d, "cmdHledej");
        });
        // Zámek has no quote in its name and was left out by the first search. Its return shows
        // that a new search replaces the earlier condition instead of narrowing it further. ABC
        // has no "e" and stays out.
        QCOMPARE(column(2), (QStringList{"Elektro \"Jih\"", "Zámek"}));  // sorted by company
        QTRY_COMPARE(test::text(*list_, "lblPočet"), QStringLiteral("Počet záznamů = 2"));
    }

    void searchThatShowsElsewhereMayStayOpen() {
        PickerSearch picker;
        modal<PickerSearch>(picker, [](PickerSearch& d) {
            test::setText(d, "txtretez", "El");
            test::click(d, "Command1");
            QVERIFY(d.isVisible());
            // Escape has to go the same way as the cancel button and reach cancelled(), which the
            // count below confirms.
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        QCOMPARE(picker.applied, QStringLiteral("SELECT Zakázky.Podnik\r\nFROM Zakázky\r\nWHERE "
                                                "(((Zakázky.Podnik) Like \"*El*\"))"));
        QCOMPARE(picker.cancels, 1);
        QCOMPARE(column(0).size(), 3);
    }

    void dateRangeSearch_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("found");
        // The same day at both ends must still find that day's orders, so both limits belong to
        // the range.
        QTest::newRow("one day") << QDate(2024, 3, 1) << QDate(2024, 3, 1)
                                 << QStringList{"Hromosvod", "Kotelna"};
        QTest::newRow("after 2030")
            << QDate(2030, 1, 1) << QDate(2199, 12, 31) << QStringList{"Rozvaděč"};
        QTest::newRow("none") << QDate(2025, 1, 1) << QDate(2025, 12, 31) << QStringList{};
    }
    void dateRangeSearch() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, found);
        DateSearch search(*list_);
        modal<DateSearch>(search, [&](DateSearch& d) {
            test::child<ui::DatePicker>(d, "DTPod").setValue(from);
            test::child<ui::DatePicker>(d, "DTPdo").setValue(to);
            test::click(d, "cmdOK");
            QVERIFY(!d.isVisible());
        });
        QCOMPARE(column(0), found);
        // The date goes into the query as month/day/year between # signs, without leading zeros: 1
        // March 2024 becomes #3/1/2024#. The picker's own display order plays no part in it.
        QVERIFY(list_->currentBaseText().contains(
            QStringLiteral("#%1/%2/%3#").arg(from.month()).arg(from.day()).arg(from.year())));
    }

    void reversedRangeIsRefusedAndDatesAreRemembered() {
        // Fixes "today" for as long as this object lives, since a picker with nothing remembered
        // starts on the current date.
        data::ScopedToday today(QDate(2026, 12, 13));
        {
            DateSearch search(*list_);
            search.load();
            // None remembered yet.
            QCOMPARE(test::child<ui::DatePicker>(search, "DTPod").value(), QDate(2026, 12, 13));
            modal<DateSearch>(search, [](DateSearch& d) {
                // From is one day later than To, so OK shows a box, leaves the dialog open and
                // does not touch the list. The dialog is then left by its cancel button.
                test::child<ui::DatePicker>(d, "DTPod").setValue(QDate(2024, 5, 2));
                test::child<ui::DatePicker>(d, "DTPdo").setValue(QDate(2024, 5, 1));
                test::click(d, "cmdOK");
                QVERIFY(d.isVisible());
                test::click(d, "cmdStorno");
            });
        }
        QCOMPARE(shownBoxes(), QStringList{"Informace: Datum OD je vyšší než datum DO!"});
        QCOMPARE(seam_->shown()[0].icon, ui::BoxIcon::Question);
        QCOMPARE(column(0).size(), 3);
        QVERIFY(list_->isRecordCountScheduled());  // the counter is refreshed all the same
        // The dates are remembered although they were refused and the dialog was cancelled. They
        // are kept by the list, not by the dialog, which is why a second search on the same list
        // starts with them.
        QCOMPARE(list_->rememberedDates().from, QDate(2024, 5, 2));
        QCOMPARE(list_->rememberedDates().to, QDate(2024, 5, 1));
        DateSearch again(*list_);
        again.load();
        QCOMPARE(test::child<ui::DatePicker>(again, "DTPod").value(), QDate(2024, 5, 2));
        QCOMPARE(test::child<ui::DatePicker>(again, "DTPdo").value(), QDate(2024, 5, 1));
    }

    void editDialogChecksMarksAndSaves() {
        list_->recordset().moveTo(1);  // Kotelna
        FixtureEdit edit(*list_, false);
        edit.load();
        // The limit of 5 cuts "Kotelna" to "Kotel" in the box, so the dialog tells the user at
        // loading which value it cannot show whole.
        QCOMPARE(edit.boxText("txtPředmět"), QStringLiteral("Kotel"));  // the box holds 5
        QCOMPARE(shownBoxes(), QStringList{"Upozornění: Některé hodnoty tohoto záznamu nelze v "
                                           "okně zobrazit:\n\nPředmět: Kotelna\n\nPokud je "
                                           "nezměníte, zůstanou uloženy beze změny."});
        seam_->clearShown();
        QCOMPARE(edit.boxAs<ui::DatePicker>("DTPDAtum")->value(), QDate(2024, 3, 1));
        QCOMPARE(edit.boxText("Maskaceny"), QStringLiteral("99,99"));
        QCOMPARE(edit.label("Label1(2)")->buddy(), edit.box("Maskaceny"));
        modal<FixtureEdit>(edit, [](FixtureEdit& d) {
            d.setBoxText("txtPředmět", "");
            // An early check refuses the save here, so the late check does not run and adds
            // nothing to seenByLateCheck.
            test::click(d, "cmdOK");  // refused before any marker
            QCOMPARE(d.boxText("txtpod"), QStringLiteral("Zámek"));
            d.setBoxText("txtPředmět", "Komín");
            d.setBoxText("txtpod", "");
            d.setBoxText("Maskaceny", "1,2,3");
            // The company marker stays in its box after the refusal, so the next attempt starts
            // from "***" and not from an empty box.
            test::click(d, "cmdOK");  // the markers are in, the price is refused after them
            QVERIFY(d.isVisible());
            d.setBoxText("Maskaceny", "");
            d.boxAs<ui::DatePicker>("DTPDAtum")->setValue(QDate(2032, 2, 29));
            test::click(d, "cmdOK");
        });
        QCOMPARE(shownBoxes(), (QStringList{"Informace: Není zadán předmět revize!",
                                            "Informace: Je špatně zadaná CENA!"}));
        // Of the three clicks on OK two reached the late check. The first of these saw the bad
        // price, the second the marker "0" that had been put into the emptied box.
        QCOMPARE(edit.seenByLateCheck, (QStringList{"1,2,3", "***", "0", "***"}));
        QCOMPARE(db_->rows("SELECT Zakázky.Předmět_revize, Zakázky.Datum, Zakázky.Podnik, "
                           "Zakázky.Cena FROM Zakázky WHERE Zakázky.ID = 3"),
                 QStringList{"Komín|29.2.2032|***|0"});
        // By its new date of 2032 the record belongs after Rozvaděč from 2031, at position 2. The
        // edit leaves it where the user was working.
        QCOMPARE(list_->recordset().AbsolutePosition(), 1);  // an edit keeps its place
    }

    // A value a box cannot show whole is kept as it is, unless the user changes that box.
    void unshownValuesStayUnlessChanged() {
        list_->recordset().moveTo(1);  // Kotelna, more than its box takes
        FixtureEdit edit(*list_, false);
        edit.load();
        modal<FixtureEdit>(edit, [](FixtureEdit& d) {
            d.setBoxText("Maskaceny", "5");
            test::click(d, "cmdOK");
        });
        // The box showed just "Kotel", yet the full "Kotelna" is still stored: the subject was not
        // changed in its box, so saving the price must not write the cut text back.
        QCOMPARE(db_->rows("SELECT Zakázky.Předmět_revize, Zakázky.Cena FROM Zakázky WHERE "
                           "Zakázky.ID = 3"),
                 QStringList{"Kotelna|5"});
    }

    void editDialogAddsWholeAndCopiesEmptyFields() {
        // The subject is shortened to four letters so that it fits its box. Otherwise loading
        // would raise the box about values that cannot be shown, and the check that nothing was
        // shown would fail.
        db_->execute(
            "UPDATE \"Zakázky\" SET \"Podnik\" = NULL, \"Datum\" = NULL, \"Předmět_revize\" = "
            "'Hrom' WHERE \"ID\" = 1");
        list_->reload();
        // The record without a date sorts before the dated ones, so the first position is the
        // order with ID 1 that was just changed.
        list_->recordset().MoveFirst();
        FixtureEdit edit(*list_, false);
        // The picker is set before load() to a date found in no record. If it still shows that
        // date afterwards, loading has left the picker alone for a field without a value.
        edit.boxAs<ui::DatePicker>("DTPDAtum")->setValue(QDate(2020, 1, 1));
        edit.load();
        QVERIFY(seam_->shown().empty());  // no value is nothing to tell
        QCOMPARE(edit.boxText("txtpod"), QString());
        QCOMPARE(edit.boxAs<ui::DatePicker>("DTPDAtum")->value(), QDate(2020, 1, 1));
        modal<FixtureEdit>(edit, [](FixtureEdit& d) { test::click(d, "cmdOK"); });
        // The date the picker could not show stays without a value; the empty
        // company box gets its marker.
        QCOMPARE(db_->rows("SELECT Zakázky.Datum, Zakázky.Podnik FROM Zakázky WHERE "
                           "Zakázky.ID = 1"),
                 QStringList{"|***"});

        FixtureEdit add(*list_, true);
        add.load();
        QCOMPARE(add.boxText("txtPředmět"), QString());
        modal<FixtureEdit>(add, [](FixtureEdit& d) {
            d.setBoxText("txtPředmět", "Nový");
            test::click(d, "cmdOK");
        });
        // Positions count from 0, so 3 is the fourth and last record. After adding, the list moves
        // to the new record, unlike after an edit, where it keeps its place.
        QCOMPARE(list_->recordset().AbsolutePosition(), 3);  // the new one, last
        QCOMPARE(column(0).last(), QStringLiteral("Nový"));
        QCOMPARE(db_->rows("Zakázky").size(), 4);
    }

    void boxesOfAListStillLoadingStandOverTheMainWindow() {
        QWidget main;
        main.setWindowTitle("Velinor");
        main.setGeometry(300, 200, 400, 300);
        main.show();
        QDialog loading;  // not shown yet
        // A dialog that is not yet visible cannot serve as owner of a box, so a visible window is
        // chosen in its place. The list, which is shown, remains its own owner.
        QCOMPARE(ui::ownerWindow(&loading)->window()->isVisible(), true);
        QVERIFY(ui::ownerWindow(&loading) != &loading);
        QCOMPARE(ui::ownerWindow(list_.get()), list_.get());
    }
};

// The classes with Q_OBJECT are defined in this .cpp and not in a header, so their moc code has to
// be included here, after the definitions it refers to.
QTEST_MAIN(ListFrameworkTest)
#include "tst_listframework.moc"
