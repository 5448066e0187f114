// The list framework on fixture windows: menus and the one place that sets
// what they allow, the load hook, walks that do not move the list, the search
// base with options and with a date range, the edit-dialog base.

#include <QHeaderView>
#include <QScrollBar>
#include <QtTest>

#include "TestDatabase.h"
#include "WindowTestHelpers.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/RecordSource.h"
#include "ui/common/AppFolder.h"
#include "ui/common/DatePicker.h"
#include "ui/common/DateRangeSearch.h"
#include "ui/common/EditDialog.h"
#include "ui/common/ListWalk.h"
#include "ui/common/ListWindow.h"
#include "ui/common/MaskedEdit.h"
#include "ui/common/MessageBox.h"
#include "ui/common/ModuleVariables.h"
#include "ui/common/SearchDialog.h"

using namespace velinor;
using velinor::test::TestDatabase;

namespace {
// Drives the list, search and edit-dialog bases through small fixture subclasses over a fresh
// database for each test. A search builds a condition from its option and the typed text, the list
// reruns its query with it, and the tests read the grid, the menus and this string, which holds
// the list's current query without its sort. Dialogs run through a seam that lets a test act
// inside them and collects the message boxes they raise. The list must be loaded after the
// database, the folder and the seam are in place, and unloaded before the seam goes.
QString gSqlFixture;
// The last date range as text, kept here so that it outlives the dialog. "0" stands for none
// remembered, and cleanup puts it back so that one test's dates do not open in the next.
QString gFrom = "0", gTo = "0";

// Ends after FROM because a search adds its WHERE straight to it and the sort is handed over
// separately. An ORDER BY here would land in front of the condition.
const QString kOrders = QStringLiteral(
    "SELECT Zakázky.Předmět_revize, Zakázky.Datum, Zakázky.Podnik, Zakázky.Cena, Zakázky.ID\r\n"
    "FROM Zakázky");

// A list with every kind of menu entry the tests need: a plain item, a separator, a hidden item, a
// disabled one and a top-level entry with no items. Its handlers only count, so a test can tell
// that a trigger arrived.
class FixtureList : public ui::ListWindow {
  public:
    FixtureList()
        : ListWindow({.window = "frmFixture",
                      .caption = "Zakázky",
                      .twipsSize = QSize(8760, 6000),
                      .style = ui::ListStyle::FixedDialog,
                      .recordSource = "DataFixture",
                      .grid = "gridFixture",
                      .columns = {{"Předmět revize", "Předmět_revize"},
                                  {"Datum", "Datum"},
                                  {"Podnik", "Podnik"},
                                  {"Cena", "Cena"},
                                  {"ID", "ID"}},
                      .baseQueryBox = "txtDataFixture",
                      .baseQuery = kOrders,
                      .sortClause = " ORDER BY Zakázky.Datum",
                      .currentBaseText = &gSqlFixture,
                      .hasCounter = true,
                      .limitMessage = "Musí zůstat!"}) {
        setContent(&grid());
        // Entries with the same menuName share one menu, though they need not stand together:
        // mnusoučet sits between two mnuu entries. The bar follows the first appearance of each
        // name. The result must be kept, since updateCommands finds its actions there by name,
        // menus included.
        actions = addMenus({
            {.menu = "Úpravy",
             .menuName = "mnuu",
             .item = "Smazat",
             .itemName = "mnusmaž",
             .shortcut = QKeySequence("Ctrl+X"),
             .handler = [this] { mnusmaž_Click(); }},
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
        connect(this, &ListWindow::loaded, this,
                [this] { rowsAtLoad = recordset().RecordCount(); });
    }

    ui::MenuActions actions;
    // rowsAtLoad starts at -1, so a load hook that never ran differs from one that saw an empty
    // list.
    int sums = 0, toggles = 0, rowsAtLoad = -1, updates = 0;
    bool onSecondTab = false;

  protected:
    // Derived from the state alone, as every list does it.
    void updateCommands() override {
        ++updates;
        // Asks for the recordset only when there is one; a list without records counts as empty.
        const int count = dataSource().hasRecordset() ? recordset().RecordCount() : 0;
        actions.at("mnusoučet")->setEnabled(count > 0 && !onSecondTab);
        // Switching off the menu puts all its items out of reach without changing their own
        // states, so mnuvyřiz stays disabled when the menu comes back.
        actions.at("mnuu")->setEnabled(!onSecondTab);
    }
};

// The condition is txtdot1, the chosen option's field, txtdot2, the typed text and txtdot3. With
// Podnik and "e" it reads WHERE (((Zakázky.Podnik) Like "*e*")). The brackets opened in the first
// part close in the last, so the parts change together. Each option's Order By takes the place of
// the list's own sort.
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

// Leaves apply to the base, so the result lands in the list it is given.
class OptionSearch : public ui::SearchDialog {
  public:
    explicit OptionSearch(ui::ListWindow& list) : SearchDialog(kOptionSearch, &list) {}
};

// A search whose result goes elsewhere and that may stay open.
class PickerSearch : public ui::SearchDialog {
  public:
    // With no options there is no field to insert, so two parts surround the typed text and the
    // first carries the whole SELECT. No list is passed: apply below receives the result instead.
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
    // The returned value decides whether the dialog closes after a search. While closes is false
    // it stays open, and the user has to cancel it.
    bool apply(const QString& condition, const QString& sortClause) override {
        applied = condition + sortClause;
        return closes;
    }
    void cancelled() override { ++cancels; }
};

// Passes the addresses of gFrom and gTo, so the dialog reads and writes the remembered range
// outside itself and a second instance opens with the dates of the first.
class DateSearch : public ui::DateRangeSearch {
  public:
    explicit DateSearch(ui::ListWindow& list)
        : DateRangeSearch(
              {.dialog = "frmDatumy",
               .caption = "Hledej",
               .frame = "Hledej podle :",
               .options = {{"Option1", "datumu revize", "Text1",
                            " WHERE (((Zakázky.datum) Between #", " ORDER BY Zakázky.Datum"}},
               .rememberedFrom = &gFrom,
               .rememberedTo = &gTo,
               .counterEvenWhenRefused = true},
              &list) {}
};

// An edit dialog with two text boxes, a date and a masked price. Price and company have a marker,
// a text put in when the box is left empty; the subject has none and must be filled. One flag
// decides between changing the current record and appending a new one.
class FixtureEdit : public ui::EditDialog {
  public:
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
                                 .marker = "***"}}}),
          list_(list),
          adding_(adding) {}
    // Price and company as the late check saw them, two entries for each time it ran.
    QStringList seenByLateCheck;

  protected:
    // The dialog works on the list's own recordset, so the record the list stands on is the one
    // edited. Tests move the list before Form_Load for that reason.
    data::Recordset& records() const override { return list_.recordset(); }
    bool appendsOnSave() const override { return adding_; }
    // A check returns true when the input is to be refused, and its message is then shown. This
    // one runs before the markers are filled in.
    std::vector<ui::EditCheck> checks() override {
        return {{[this] { return boxText("txtPředmět").isEmpty(); },
                 {"Není zadán předmět revize!", "Informace", ui::BoxIcon::Warning}}};
    }
    // By now an empty price has become "0", which parses, so only text that is no amount is
    // refused here, such as "1,2,3".
    std::vector<ui::EditCheck> checksAfterMarkers() override {
        return {{[this] {
                     seenByLateCheck << boxText("Maskaceny") << boxText("txtpod");
                     return !data::regional::parseMoney(boxText("Maskaceny"));
                 },
                 {"Je špatně zadaná CENA!", "Informace", ui::BoxIcon::Warning}}};
    }

  private:
    ui::ListWindow& list_;
    bool adding_;
};
}  // namespace

class ListFrameworkTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db_;
    // Answers modal dialogs in place of a user and records each message box, for shownBoxes to
    // list.
    std::unique_ptr<ui::DialogSeam> seam_;
    // Not owned: loadForm creates the window in init and unloadForm takes it away in cleanup.
    FixtureList* list_ = nullptr;

    // Reads the model rather than the recordset, so a test sees the rows in the grid's order.
    QStringList column(int c) const {
        QStringList out;
        auto* model = list_->grid().model();
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->index(row, c).data().toString();
        return out;
    }
    QStringList shownBoxes() const {
        QStringList out;
        for (const auto& box : seam_->shown()) out << box.title + ": " + box.text;
        return out;
    }
    // Gives no ID. The tests count on numbering from 1 in order of insertion, so Kotelna, the
    // third, has ID 3.
    void order(const char* subject, QDate date, const char* company, const char* price) {
        db_->append(
            "Zakázky",
            {{"Předmět_revize", subject}, {"Datum", date}, {"Podnik", company}, {"Cena", price}});
    }
    // Runs a dialog modally through the seam, with `work` acting in it.
    template <class Dialog>
    void modal(Dialog& dialog, const std::function<void(Dialog&)>& work) {
        // The seam hands over a plain QDialog, which is turned back into the test's type before
        // work acts on it. A QVERIFY that fails inside work leaves only that function; the test
        // itself goes on.
        seam_->onModal([&](QDialog& shown) {
            work(test::dialogAs<Dialog>(shown));
            return 0;
        });
        ui::execModal(dialog);
        // The handler refers to work, which ends with this call, so it must not stay installed for
        // a later dialog.
        seam_->onModal({});
    }

  private slots:
    void init() {
        // The previous test's database is still held here and is released only once the new one
        // exists.
        db_ = std::make_unique<TestDatabase>();
        order("Hromosvod", QDate(2024, 3, 1), "Elektro \"Jih\"", "1000");
        order("Rozvaděč", QDate(2031, 6, 15), "ABC", "250,5");
        // Inserted last but listed second, since the list sorts by date. It shares its day with
        // Hromosvod, and the tests expect those two in order of insertion.
        order("Kotelna", QDate(2024, 3, 1), "Zámek", "99,99");
        ui::setAppFolder(db_->folder());
        seam_ = std::make_unique<ui::DialogSeam>();
        // The load hook has already run when this returns. The folder and the seam come first, so
        // the form loads from this database and a box raised on the way is caught.
        list_ = &ui::loadForm<FixtureList>();
        list_->show();
    }

    void cleanup() {
        ui::unloadForm<FixtureList>();
        // Destroys at once whatever was left to deleteLater, while the seam and the folder are
        // still there. Otherwise it would wait for an event loop and could outlive both.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        seam_.reset();
        ui::setAppFolder({});
        gFrom = gTo = "0";
    }

    void oneMenuPerNameWithSeparatorsAndInitialStates() {
        QMenuBar* bar = list_->findChild<QMenuBar*>();
        QStringList top;
        for (QAction* a : bar->actions()) top << a->objectName();
        // Six entries give three menus, as four of them name mnuu.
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
        // An unknown name gives null, not an error.
        QCOMPARE(list_->menuAction("mnunic"), nullptr);
        TRIGGER_MENU(*list_, "mnusoučet");
        QCOMPARE(list_->sums, 1);
    }

    void stateDecidesWhatTheMenusAllow() {
        QVERIFY(test::reachable(list_->actions.at("mnusoučet")));
        // A search that finds nothing leaves no records, so updateCommands switches the sum off
        // through the count alone.
        OptionSearch search(*list_);
        modal<OptionSearch>(search, [](OptionSearch& d) {
            d.txtretez->setText("nic takového");
            d.okButton->click();
        });
        QCOMPARE(column(0), QStringList{});
        QVERIFY(!test::reachable(list_->actions.at("mnusoučet")));  // nothing to sum
        list_->onSecondTab = true;
        // Setting the flag changes nothing by itself; the reset leads to updateCommands, which
        // reads it. It also drops the empty search, so the sum can return once the flag is
        // cleared.
        list_->mnureset_Click();
        QVERIFY(!test::reachable(list_->actions.at("mnusmaž")));  // its whole menu is off
        list_->onSecondTab = false;
        list_->mnureset_Click();
        QVERIFY(test::reachable(list_->actions.at("mnusmaž")));
        QVERIFY(test::reachable(list_->actions.at("mnusoučet")));
    }

    void loadHookRunsAfterTheReload() {
        // A hook run before the query would have seen no rows, or left the -1.
        QCOMPARE(list_->rowsAtLoad, 3);
        QCOMPARE(column(0), (QStringList{"Hromosvod", "Kotelna", "Rozvaděč"}));
    }

    void fixedDialogStyleIsFixedForTheWindowManager() {
        QCOMPARE(list_->minimumSize(), list_->maximumSize());
        QVERIFY(!list_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!list_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QCOMPARE(list_->windowType(), Qt::Dialog);  // no task-bar button
    }

    // A walk reads what the list shows in its order, but the list stays put.
    void walkOverManyRecordsLeavesTheListAlone() {
        // Prices run from 1 to 100000 haléřů and the dates cycle through 3000 days, so insertion
        // order is not date order and some 33 records share each day. Only a walk that follows the
        // list's sort passes the order check.
        db_->execute(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000) "
            "INSERT INTO \"Zakázky\" (\"Předmět_revize\", \"Datum\", \"Cena\") "
            "SELECT 'Revize ' || x, 2460000 + x % 3000, x FROM n");
        // The rows went in past the recordset, so the list must query again to see them: 100000
        // and the three from init.
        list_->mnureset_Click();
        QCOMPARE(list_->recordset().RecordCount(), 100003);
        list_->recordset().moveTo(54321);
        // Scrolls away from the current row, so that position and scroll are two separate things
        // the walk has to leave alone.
        list_->grid().verticalScrollBar()->setValue(1234);
        // Read back because a scroll bar keeps its value within its range, so it need not be the
        // number just set.
        const int scroll = list_->grid().verticalScrollBar()->value();
        const QString caption = list_->dataSource().caption();
        int moves = 0;
        // Connected after moveTo, so the test's own move is not counted.
        connect(&list_->dataSource(), &data::RecordSource::Reposition, this, [&] { ++moves; });

        qint64 halere = 0;
        int visited = 0;
        QDate previous;
        bool inListOrder = true;
        const auto end = ui::walkShownRecords(*list_, [&](const ui::RecordView& record) {
            halere += record.value("Cena").money().halere;
            const QDate date = record.value("Datum").date();
            // The first record is compared with a null QDate, which sorts below every valid date,
            // so it passes. Equal dates pass too.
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
        QCOMPARE(list_->dataSource().caption(), caption);
        QCOMPARE(list_->grid().currentIndex().row(), 54321);
        QCOMPARE(list_->grid().verticalScrollBar()->value(), scroll);
    }

    void walkStopsWhenTheWindowCloses() {
        db_->execute(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 20000) "
            "INSERT INTO \"Zakázky\" (\"Předmět_revize\") SELECT 'R' || x FROM n");
        list_->mnureset_Click();
        // Fires only when events are processed, and nothing in this test does that itself. The
        // walk has to let them through on its way, or it would visit every record and end as Done.
        QTimer::singleShot(0, list_, [this] { list_->close(); });
        int visited = 0;
        const auto end = ui::walkShownRecords(*list_, [&](const ui::RecordView&) { ++visited; });
        QCOMPARE(end, ui::WalkEnd::Stopped);
        // How far it gets depends on when the close arrives, so only the upper limit is checked.
        QVERIFY(visited < 20003);
    }

    void optionSearchChoosesFieldAndSort() {
        OptionSearch search(*list_);
        QCOMPARE(search.Option1[0]->isChecked(), true);
        QCOMPARE(search.okButton->objectName(), QStringLiteral("cmdHledej"));
        QCOMPARE(search.okButton->text(), QStringLiteral("&Hledej"));
        modal<OptionSearch>(search, [](OptionSearch& d) {
            // The empty search is refused with a box and the dialog stays open, so the same
            // instance can go on with the next try.
            d.okButton->click();  // nothing typed
            QVERIFY(d.isVisible());
            d.Option1[1]->setChecked(true);
            d.txtretez->setText("\"");  // a quote is text, not the end of the literal
            d.okButton->click();
        });
        QCOMPARE(shownBoxes(),
                 QStringList{"Chyba: Nebyl zadán požadovaný řetězec, podle kterého se má hledat!"});
        QCOMPARE(seam_->shown()[0].icon, ui::BoxIcon::Error);
        QCOMPARE(column(0), QStringList{"Hromosvod"});
        // The typed quote is doubled inside the literal, giving "*""*". Only the company of
        // Hromosvod contains one. The text ends with the condition, as the sort is not part of it.
        QVERIFY(gSqlFixture.endsWith("  WHERE (((Zakázky.Podnik) Like \"*\"\"*\"))"));

        OptionSearch byCompany(*list_);
        modal<OptionSearch>(byCompany, [](OptionSearch& d) {
            d.Option1[1]->setChecked(true);
            d.txtretez->setText("e");
            d.okButton->click();
        });
        // Zámek was not in the previous result, so a new search starts from the whole list instead
        // of narrowing what is shown.
        QCOMPARE(column(2), (QStringList{"Elektro \"Jih\"", "Zámek"}));  // sorted by company
        // The counter is refreshed by a timer, so the test waits for the text.
        QTRY_COMPARE(list_->lblPočet->text(), QStringLiteral("Počet záznamů = 2"));
    }

    void searchThatShowsElsewhereMayStayOpen() {
        PickerSearch picker;
        modal<PickerSearch>(picker, [](PickerSearch& d) {
            d.txtretez->setText("El");
            // apply returns false, so the dialog is still there for Escape, which must reach
            // cancelled exactly once.
            d.okButton->click();
            QVERIFY(d.isVisible());
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        QCOMPARE(picker.applied, QStringLiteral("SELECT Zakázky.Podnik\r\nFROM Zakázky\r\nWHERE "
                                                "(((Zakázky.Podnik) Like \"*El*\"))"));
        QCOMPARE(picker.cancels, 1);
        // The list was never handed to the picker and keeps its three rows.
        QCOMPARE(column(0).size(), 3);
    }

    void dateRangeSearch_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("found");
        // Both ends belong to the range: with the same day as start and end, the records of that
        // day are found.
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
            d.DTPod->setValue(from);
            d.DTPdo->setValue(to);
            d.okButton->click();
        });
        // filtrPouzit turns 1 once a filter is applied, even if it finds nothing; the refused
        // range below leaves it at 0.
        QCOMPARE(filtrPouzit, qint16(1));
        QCOMPARE(column(0), found);
        // The literal is month first and without leading zeros: 1 March 2024 becomes #3/1/2024#.
        QVERIFY(gSqlFixture.contains(
            QStringLiteral("#%1/%2/%3#").arg(from.month()).arg(from.day()).arg(from.year())));
    }

    void reversedRangeIsRefusedAndDatesAreRemembered() {
        // Holds today's date until the test ends, so the second dialog also shows that its dates
        // come from memory and not from the clock.
        data::ScopedToday today(QDate(2026, 12, 13));
        {
            // Made with new and deleted within the block, so the first dialog is gone before the
            // second opens and only gFrom and gTo can carry the dates over.
            auto* search = new DateSearch(*list_);
            search->Form_Load();
            QCOMPARE(search->DTPod->Value(), QDate(2026, 12, 13));  // none remembered yet
            modal<DateSearch>(*search, [](DateSearch& d) {
                d.DTPod->setValue(QDate(2024, 5, 2));
                d.DTPdo->setValue(QDate(2024, 5, 1));
                // The start, 2 May, is after the end, 1 May: a box appears, the query is not run
                // and the dialog stays until it is cancelled.
                d.okButton->click();
                QVERIFY(d.isVisible());
                d.cancelButton->click();
            });
            delete search;
        }
        QCOMPARE(shownBoxes(), QStringList{"Informace: Datum OD je vyšší než datum DO!"});
        QCOMPARE(seam_->shown()[0].icon, ui::BoxIcon::Question);
        QCOMPARE(filtrPouzit, qint16(0));
        QCOMPARE(column(0).size(), 3);
        QVERIFY(list_->Timer1.isActive());  // the counter is refreshed all the same
        // A refused range is remembered as well, unswapped, as day.month.year without leading
        // zeros.
        QCOMPARE(gFrom, QStringLiteral("2.5.2024"));
        QCOMPARE(gTo, QStringLiteral("1.5.2024"));
        DateSearch again(*list_);
        again.Form_Load();
        QCOMPARE(again.DTPod->Value(), QDate(2024, 5, 2));
        QCOMPARE(again.DTPdo->Value(), QDate(2024, 5, 1));
    }

    void editDialogChecksMarksAndSaves() {
        // Positions count from 0, so this is the second row in date order.
        list_->recordset().moveTo(1);  // Kotelna
        FixtureEdit edit(*list_, false);
        edit.Form_Load();
        QCOMPARE(edit.boxText("txtPředmět"), QStringLiteral("Kotel"));  // the box holds 5
        QCOMPARE(edit.boxAs<ui::DatePicker>("DTPDAtum")->Value(), QDate(2024, 3, 1));
        QCOMPARE(edit.boxText("Maskaceny"), QStringLiteral("99,99"));
        QCOMPARE(edit.label("Label1(2)")->buddy(), edit.box("Maskaceny"));
        modal<FixtureEdit>(edit, [](FixtureEdit& d) {
            // Three tries at OK follow. The first fails the early check, so the company is still
            // Zámek. The second fills the empty company with *** and then fails on the price. The
            // third turns the empty price into 0 and saves.
            d.setBoxText("txtPředmět", "");
            d.cmdOK->click();  // refused before any marker
            QCOMPARE(d.boxText("txtpod"), QStringLiteral("Zámek"));
            d.setBoxText("txtPředmět", "Komín");
            d.setBoxText("txtpod", "");
            d.setBoxText("Maskaceny", "1,2,3");
            d.cmdOK->click();  // the markers are in, the price is refused after them
            QVERIFY(d.isVisible());
            d.setBoxText("Maskaceny", "");
            d.boxAs<ui::DatePicker>("DTPDAtum")->setValue(QDate(2032, 2, 29));
            d.cmdOK->click();
        });
        QCOMPARE(shownBoxes(), (QStringList{"Informace: Není zadán předmět revize!",
                                            "Informace: Je špatně zadaná CENA!"}));
        // Two entries for the second try and two for the third; the first never got as far as the
        // late check.
        QCOMPARE(edit.seenByLateCheck, (QStringList{"1,2,3", "***", "0", "***"}));
        QCOMPARE(db_->rows("SELECT Zakázky.Předmět_revize, Zakázky.Datum, Zakázky.Podnik, "
                           "Zakázky.Cena FROM Zakázky WHERE Zakázky.ID = 3"),
                 QStringList{"Komín|29.2.2032|***|0"});
        // The new date in 2032 would sort it behind Rozvaděč of 2031, but saving does not query
        // again, so it stays second.
        QCOMPARE(list_->recordset().AbsolutePosition(), 1);  // an edit keeps its place
    }

    void editDialogAddsWholeAndCopiesEmptyFields() {
        // Without a date this record sorts before the dated ones, which is why MoveFirst below
        // reaches it.
        db_->execute("UPDATE \"Zakázky\" SET \"Podnik\" = NULL, \"Datum\" = NULL WHERE ID = 1");
        list_->mnureset_Click();
        list_->recordset().MoveFirst();
        FixtureEdit edit(*list_, false);
        // Set before Form_Load on purpose: an empty date field leaves the picker as it was,
        // whereas an empty text field clears its box.
        edit.boxAs<ui::DatePicker>("DTPDAtum")->setValue(QDate(2020, 1, 1));
        edit.Form_Load();
        QVERIFY(seam_->shown().empty());
        QCOMPARE(edit.boxText("txtpod"), QString());
        QCOMPARE(edit.boxAs<ui::DatePicker>("DTPDAtum")->Value(), QDate(2020, 1, 1));

        // The list still stands on a record, but an adding dialog copies nothing from it and opens
        // with an empty subject.
        FixtureEdit add(*list_, true);
        add.Form_Load();
        QCOMPARE(add.boxText("txtPředmět"), QString());
        modal<FixtureEdit>(add, [](FixtureEdit& d) {
            // The subject is enough to save: the markers stand in for price and company, so the
            // late check passes.
            d.setBoxText("txtPředmět", "Nový");
            d.cmdOK->click();
        });
        // Position 3 is the fourth record. It is appended at the end and becomes the current one.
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
        // A window not yet visible cannot carry a box, so a visible one is chosen in its place. A
        // list already shown is its own owner.
        QCOMPARE(ui::ownerWindow(&loading)->window()->isVisible(), true);
        QVERIFY(ui::ownerWindow(&loading) != &loading);
        QCOMPARE(ui::ownerWindow(list_), list_);
    }
};

// The windows need a full QApplication, which this macro creates.
QTEST_MAIN(ListFrameworkTest)
#include "tst_listframework.moc"
