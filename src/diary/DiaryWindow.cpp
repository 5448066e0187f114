/*
 * Runs the diary window: a grid and a note box in two tabs, with menus that lead to the editing,
 * searching and printing code. The constructor builds the controls and ties each menu item to a
 * method. Searches append a condition to the base query and load the result. The flag texts ANO
 * and NE link the rest: showPosition colours the bar by them, toggleDone swaps them, and
 * deleteDoneEntries picks its records by them.
 */
#include "DiaryWindow.h"

#include <QLineEdit>

#include "DiaryDateSearch.h"
#include "DiaryEntryDialog.h"
#include "DiaryPrintout.h"
#include "DiaryQueries.h"
#include "DiarySubjectSearch.h"
#include "data/Clock.h"
#include "data/DialectLiteral.h"
#include "kinds/Diary.h"
#include "ui/controls/BoundControls.h"
#include "ui/controls/DatePicker.h"
#include "ui/controls/HiddenTextBox.h"
#include "ui/controls/TabControl.h"
#include "ui/export/SaveAsSpreadsheet.h"
#include "ui/lists/DeletedRecordsDialog.h"
#include "ui/services/Busy.h"
#include "ui/services/ErrorBox.h"

namespace velinor::diary {

namespace diaryField = kinds::diary;

namespace {
constexpr quint32 kYellow = 0xFFFF00;
constexpr quint32 kWhite = 0xFFFFFF;
// These texts are compared exactly and also written to the file, so they must agree with the NE in
// the query conditions and the one the entry dialog stores.
const QString kDone = QStringLiteral("ANO");
const QString kNotDone = QStringLiteral("NE");

// The sort clause is kept apart from the base query, which ends after its FROM, so a WHERE can be
// appended directly.
const ui::ListValues kDiary{
    .window = QStringLiteral("frmDiář"),
    .caption = QStringLiteral("Diář"),
    .twipsSize = {9000, 6000},
    .style = ui::ListStyle::Window,
    .icon = QStringLiteral("diary"),
    .recordSource = QStringLiteral("DataDiář"),
    .grid = QStringLiteral("gridDiář"),
    .kind = diaryField::kTable,
    .baseQueryBox = QStringLiteral("txtDatadiář"),
    .baseQuery = queries::baseQuery,
    .sortClause = queries::sortClause,
    .hasCounter = true,
    .limitMessage = QStringLiteral("V databázi musí zůstat alespoň jeden záznam!"),
};

}  // namespace

DiaryWindow::DiaryWindow(ui::ListContext context) : ListWindow(kDiary, std::move(context)) {
    // Yellow is also what showPosition uses for an empty list, so the bar starts in that state.
    bar().setBackColour(kYellow);
    auto* tabs = new ui::TabControl(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    tabs->addTab(&grid(), QStringLiteral("Seznam"));
    // Bound to the window's data source, so the box works on the note of the same records as the
    // grid.
    auto* text = new ui::BoundTextBox(dataSource(), QStringLiteral("Poznámka"), this);
    text->setObjectName(QStringLiteral("Text1"));
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setAccessibleName(QStringLiteral("Zápis"));
    tabs->addTab(text, QStringLiteral("Zápis"));
    setContent(tabs);
    // Counted along the select list of the base query, 0 is Vyřízeno and 3 is Předmět; reordering
    // that list means revisiting these widths.
    grid().setColumnWidth(0, 70);
    grid().setColumnWidth(3, 200);

    ui::hiddenTextBox(this, QStringLiteral("txtN"), queries::undone);
    ui::hiddenTextBox(this, QStringLiteral("txtDDN"), queries::undoneUntilFront);
    ui::hiddenTextBox(this, QStringLiteral("txtKonec"), queries::undoneUntilBack);
    // These two start without a text; showUndoneUntilToday fills them each time it runs.
    untilText_ = ui::hiddenTextBox(this, QStringLiteral("txtdo"));
    untilYear_ = ui::hiddenTextBox(this, QStringLiteral("txtyeardo"));
    // Never shown: it only carries today's date into the query built by showUndoneUntilToday.
    untilPicker_ = new ui::DatePicker(this);
    untilPicker_->setObjectName(QStringLiteral("DTPdo"));
    untilPicker_->hide();

    const QString edit = QStringLiteral("Úpravy");
    const QString find = QStringLiteral("Hledat");
    addMenus({
        {.menu = edit,
         .menuName = QStringLiteral("mnuu"),
         .item = QStringLiteral("Přidat záznam"),
         .itemName = QStringLiteral("mnupřidej"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+N")),
         .handler = [this] { addRecord(); }},
        {.menu = edit,
         .menuName = QStringLiteral("mnuu"),
         .item = QStringLiteral("Editovat záznam"),
         .itemName = QStringLiteral("mnuedit"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+E")),
         .handler = [this] { editRecord(); }},
        {.menu = edit,
         .menuName = QStringLiteral("mnuu"),
         .item = QStringLiteral("Smazat záznam"),
         .itemName = QStringLiteral("mnusmaž"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+X")),
         .handler = [this] { deleteRecord(); }},
        ui::restoreDeletedEntry(*this, edit, QStringLiteral("mnuu")),
        ui::sortEntry(*this, edit, QStringLiteral("mnuu")),
        {.menu = edit,
         .menuName = QStringLiteral("mnuu"),
         .item = QStringLiteral("Smazat vyřízené záznamy"),
         .itemName = QStringLiteral("mnusmažvyřiz"),
         .handler = [this] { deleteDoneEntries(); }},
        {.menu = edit,
         .menuName = QStringLiteral("mnuu"),
         .item = QStringLiteral("-"),
         .itemName = QStringLiteral("mnunnn")},
        {.menu = edit,
         .menuName = QStringLiteral("mnuu"),
         .item = QStringLiteral("Vyřízeno ?"),
         .itemName = QStringLiteral("mnuvyřiz"),
         .shortcut = QKeySequence(Qt::Key_F1),
         .handler = [this] { toggleDone(); }},
        {.menu = find,
         .menuName = QStringLiteral("mnuhledej"),
         .item = QStringLiteral("Podle datumů"),
         .itemName = QStringLiteral("mnuhldatum"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+D")),
         .handler = [this] { searchByDates(); }},
        {.menu = find,
         .menuName = QStringLiteral("mnuhledej"),
         .item = QStringLiteral("Podle \"Předmětu\""),
         .itemName = QStringLiteral("mnuhlpřed"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+H")),
         .handler = [this] { searchBySubject(); }},
        {.menu = find,
         .menuName = QStringLiteral("mnuhledej"),
         .item = QStringLiteral("Všechny nevyřízené"),
         .itemName = QStringLiteral("mnunevyřiz"),
         .shortcut = QKeySequence(Qt::Key_F2),
         .handler = [this] { showUndone(); }},
        {.menu = find,
         .menuName = QStringLiteral("mnuhledej"),
         .item = QStringLiteral("Všechny do dneška nevyřízené"),
         .itemName = QStringLiteral("mnudnnevyřiz"),
         .shortcut = QKeySequence(Qt::Key_F3),
         .handler = [this] { showUndoneUntilToday(); }},
        {.menu = QStringLiteral("&Tisk"),
         .menuName = QStringLiteral("mnut"),
         .handler = [this] { printAll(); }},
        ui::saveAsSpreadsheetEntry(*this),
        ui::reloadEntry(*this, QStringLiteral("&Znovunačíst")),
    });
}

void DiaryWindow::showPosition() {
    // No message here: an empty list only turns the bar yellow.
    try {
        data::Recordset& rs = recordset();
        // Positions count from 0, so the first record shows as 1. Without a current record the
        // position is negative, and -1 shows as 0.
        bar().setCaption(QString::number(rs.AbsolutePosition() + 1));
        // The position is tested first, so the field is not read when there is no current record.
        const bool notDone =
            rs.AbsolutePosition() < 0 || rs.Fields(diaryField::kDone).value().text() == kNotDone;
        // Only NE counts as not done here; an entry with some other flag gets the white bar.
        bar().setBackColour(notDone ? kYellow : kWhite);
    } catch (const std::exception& error) {
        // The failure is logged and the bar falls back to yellow, so an exception does not leave
        // this method.
        ui::logError(this, QStringLiteral("show the position"), error);
        bar().setBackColour(kYellow);
    }
}

void DiaryWindow::toggleDone() {
    ui::guarded(this, QStringLiteral("toggle the done flag"), [this] {
        data::Recordset& rs = recordset();
        const QString done = rs.Fields(diaryField::kDone).value().text();
        // A flag that is neither ANO nor NE is left as it is, since it has no opposite to switch
        // to.
        if (done != kDone && done != kNotDone) return;
        // The new flag is set between Edit, which opens the record for changes, and Update, which
        // stores it. An exception on the way goes to the guard around the whole step.
        rs.Edit();
        rs.Fields(diaryField::kDone).setValue(done == kDone ? kNotDone : kDone);
        rs.Update();
    });
}

void DiaryWindow::deleteDoneEntries() {
    ui::guarded(this, QStringLiteral("delete the done entries"), [this] {
        // The question comes first and the count is looked at only after a Yes, so with an empty
        // list the answer has no effect on the records.
        if (ui::messageBox(this, QStringLiteral("Opravdu chcete smazat všechny vyřízené záznamy ?"),
                           QStringLiteral("Dotaz"), ui::BoxIcon::Warning,
                           ui::BoxButtons::YesNo) == ui::Answer::Yes &&
            recordset().RecordCount() > 0) {
            // The entries shown, in one transaction; each pass looks first at
            // how many are left.
            if (!deleteShownWhere(
                    [](const ui::RecordView& entry) {
                        // An exact match, so entries with an empty or unknown flag are kept.
                        return entry.value(diaryField::kDone).text() == kDone;
                    },
                    LimitCheck::BeforeLooking))
                return;
        }
        // Also reached after a No or with an empty list; only a deletion that reports false skips
        // it.
        scheduleRecordCount();
    });
}

void DiaryWindow::showUndone() {
    // Starts from the base query, not from the selection now shown, so an earlier search is
    // replaced and not narrowed further.
    loadSelection(baseQueryText() + queries::undone);
}

void DiaryWindow::showUndoneUntilToday() {
    ui::guarded(this, QStringLiteral("show the entries not done"), [this] {
        // The picker is set first because the year and the date literal below are both read back
        // from it.
        untilPicker_->setValue(data::Clock::today());
        // The whole year: a two-digit one would read back wrong from 2030 on.
        untilYear_->setText(QString::number(untilPicker_->year()));
        // Holds the date and the closing part together. For 5 March 2024 the text is 3/5/2024#)),
        // which completes the front part ending in And #.
        untilText_->setText(data::dateLiteralBody(untilPicker_->value()) +
                            queries::undoneUntilBack);
        // The three parts must join in this order: the front opens the range and its brackets, and
        // the hidden box supplies the end date and closes them.
        loadSelection(baseQueryText() + queries::undoneUntilFront + untilText_->text());
    });
}

void DiaryWindow::addRecord() {
    // Adding and editing share one dialog class; the purpose passed here is what makes its load
    // start at today's date.
    openEditDialog<DiaryEntryDialog>(ui::EditPurpose::Add,
                                     QStringLiteral("Přidání nového záznamu do diáře"));
}

void DiaryWindow::editRecord() {
    openEditDialog<DiaryEntryDialog>(ui::EditPurpose::Edit);
}

void DiaryWindow::searchByDates() {
    // The search gets this window itself, as the list whose entries it is to narrow.
    ui::openModal<DiaryDateSearch>(*this);
}

void DiaryWindow::searchBySubject() {
    ui::openModal<DiarySubjectSearch>(*this);
}

void DiaryWindow::printAll() {
    printDiary(*this);
}

}  // namespace velinor::diary
