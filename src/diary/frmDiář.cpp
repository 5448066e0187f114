/*
 * Runs the diary list: a grid of entries with their text on a second tab, and menu commands that
 * add, edit, tick off, delete, search and print. The record source is shared by the grid, the text
 * box and the commands, and its bar shows whether the current entry is done. Searches for undone
 * entries join the base query with text pieces kept in hidden boxes and hand the result to
 * loadSelection. Searches by date or subject, and editing, are left to separate dialogs that work
 * on this window's recordset.
 */
#include "frmDiář.h"

#include "DiaryPrintout.h"
#include "data/Clock.h"
#include "data/QueryTexts.h"
#include "frmEditaceDiáře.h"
#include "frmHledejDi1.h"
#include "frmHledejDi2.h"
#include "ui/common/Busy.h"
#include "ui/common/ErrorBox.h"
#include "ui/common/HiddenTextBox.h"
#include "ui/common/ModuleVariables.h"

using namespace velinor;
namespace q = velinor::queries::frmDiář;

namespace {
// Red, green, blue order: full red and green with no blue gives yellow.
constexpr quint32 kYellow = 0xFFFF00;
constexpr quint32 kWhite = 0xFFFFFF;
// The done flag is stored as text and compared exactly, letter case included. The entry dialog
// writes the same "NE" as its own literal, so a change here has to be made there too.
const QString kDone = QStringLiteral("ANO");
const QString kNotDone = QStringLiteral("NE");

// The order of the columns matters outside this table: the constructor sets widths by index, where
// 0 is the flag and 3 the subject. currentBaseText is the address of a shared variable, not a copy
// of its text.
const ui::ListValues kDiary{
    .window = QStringLiteral("frmDiář"),
    .caption = QStringLiteral("Diář"),
    .twipsSize = {9000, 6000},
    .style = ui::ListStyle::Sizable,
    .icon = QStringLiteral("diary"),
    .recordSource = QStringLiteral("DataDiář"),
    .grid = QStringLiteral("gridDiář"),
    .columns = {{QStringLiteral("Vyřízeno ?"), QStringLiteral("Vyřízeno")},
                {QStringLiteral("Datum"), QStringLiteral("Datum")},
                {QStringLiteral("Čas"), QStringLiteral("Čas")},
                {QStringLiteral("Předmět"), QStringLiteral("Předmět")},
                {QStringLiteral("Poznámka"), QStringLiteral("Poznámka")},
                {QStringLiteral("ID"), QStringLiteral("ID")}},
    .baseQueryBox = QStringLiteral("txtDatadiář"),
    .baseQuery = q::txtDatadiář,
    .sortClause = q::sortClause,
    .currentBaseText = &sqlDiar,
    .hasCounter = true,
    .limitMessage = QStringLiteral("V databázi musí zůstat alespoň jeden záznam!"),
};

}  // namespace

// The base class builds the grid and the record source from kDiary first, so both can be used
// throughout this body.
frmDiář::frmDiář() : ListWindow(kDiary) {
    // Yellow until positionCaption has read a flag, the same colour as for a list with no entry.
    dataSource().setBackColor(kYellow);
    SSTab1 = new ui::TabControl(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(&grid(), QStringLiteral("Seznam"));
    // Bound to the field Poznámka of the same record source as the grid, so the second tab shows
    // the text of the entry selected in the first.
    Text1 = new ui::BoundTextBox(dataSource(), QStringLiteral("Poznámka"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setAccessibleName(QStringLiteral("Zápis"));
    SSTab1->addTab(Text1, QStringLiteral("Zápis"));
    setContent(SSTab1);
    grid().setColumnWidth(0, 70);
    grid().setColumnWidth(3, 200);

    // Pieces of query text that the search commands append to the base query. The last two boxes
    // start without text: mnudnnevyřiz_Click fills them on each run.
    txtN = ui::hiddenTextBox(this, QStringLiteral("txtN"), q::txtN);
    txtDDN = ui::hiddenTextBox(this, QStringLiteral("txtDDN"), q::txtDDN);
    txtKonec = ui::hiddenTextBox(this, QStringLiteral("txtKonec"), q::txtKonec);
    txtdo = ui::hiddenTextBox(this, QStringLiteral("txtdo"));
    txtyeardo = ui::hiddenTextBox(this, QStringLiteral("txtyeardo"));
    // Not shown to the user; mnudnnevyřiz_Click uses it to split today's date into year, month and
    // day.
    DTPdo = new ui::DatePicker(this);
    DTPdo->setObjectName(QStringLiteral("DTPdo"));
    DTPdo->hide();

    const QString edit = QStringLiteral("Úpravy");
    const QString find = QStringLiteral("Hledat");
    // Items with the same menu and menuName belong to one menu. The "-" item has no handler, and
    // the last two entries have no item, so their handler belongs to the menu title itself.
    // mnusmaž_Click and mnureset_Click are inherited from ListWindow.
    addMenus({
        {.menu = edit,
         .menuName = QStringLiteral("mnuu"),
         .item = QStringLiteral("Přidat záznam"),
         .itemName = QStringLiteral("mnupřidej"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+N")),
         .handler = [this] { mnupřidej_Click(); }},
        {.menu = edit,
         .menuName = QStringLiteral("mnuu"),
         .item = QStringLiteral("Editovat záznam"),
         .itemName = QStringLiteral("mnuedit"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+E")),
         .handler = [this] { mnuedit_Click(); }},
        {.menu = edit,
         .menuName = QStringLiteral("mnuu"),
         .item = QStringLiteral("Smazat záznam"),
         .itemName = QStringLiteral("mnusmaž"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+X")),
         .handler = [this] { mnusmaž_Click(); }},
        {.menu = edit,
         .menuName = QStringLiteral("mnuu"),
         .item = QStringLiteral("Smazat vyřízené záznamy"),
         .itemName = QStringLiteral("mnusmažvyřiz"),
         .handler = [this] { mnusmažvyřiz_Click(); }},
        {.menu = edit,
         .menuName = QStringLiteral("mnuu"),
         .item = QStringLiteral("-"),
         .itemName = QStringLiteral("mnunnn")},
        {.menu = edit,
         .menuName = QStringLiteral("mnuu"),
         .item = QStringLiteral("Vyřízeno ?"),
         .itemName = QStringLiteral("mnuvyřiz"),
         .shortcut = QKeySequence(Qt::Key_F1),
         .handler = [this] { mnuvyřiz_Click(); }},
        {.menu = find,
         .menuName = QStringLiteral("mnuhledej"),
         .item = QStringLiteral("Podle datumů"),
         .itemName = QStringLiteral("mnuhldatum"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+D")),
         .handler = [this] { mnuhldatum_Click(); }},
        {.menu = find,
         .menuName = QStringLiteral("mnuhledej"),
         .item = QStringLiteral("Podle \"Předmětu\""),
         .itemName = QStringLiteral("mnuhlpřed"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+H")),
         .handler = [this] { mnuhlpřed_Click(); }},
        {.menu = find,
         .menuName = QStringLiteral("mnuhledej"),
         .item = QStringLiteral("Všechny nevyřízené"),
         .itemName = QStringLiteral("mnunevyřiz"),
         .shortcut = QKeySequence(Qt::Key_F2),
         .handler = [this] { mnunevyřiz_Click(); }},
        {.menu = find,
         .menuName = QStringLiteral("mnuhledej"),
         .item = QStringLiteral("Všechny do dneška nevyřízené"),
         .itemName = QStringLiteral("mnudnnevyřiz"),
         .shortcut = QKeySequence(Qt::Key_F3),
         .handler = [this] { mnudnnevyřiz_Click(); }},
        {.menu = QStringLiteral("&Tisk"),
         .menuName = QStringLiteral("mnut"),
         .handler = [this] { mnut_Click(); }},
        {.menu = QStringLiteral("&Znovunačíst"),
         .menuName = QStringLiteral("mnureset"),
         .handler = [this] { mnureset_Click(); }},
    });
}

void frmDiář::positionCaption() {
    // No message here: an empty list only turns the bar yellow.
    try {
        data::Recordset& rs = recordset();
        // AbsolutePosition counts from 0 and the caption from 1, so the first entry shows "1".
        dataSource().setCaption(QString::number(rs.AbsolutePosition() + 1));
        const QString done = rs.Fields(QStringLiteral("Vyřízeno")).value().text();
        // Only an exact "NE" turns the bar yellow; "ANO" and any other text leave it white.
        dataSource().setBackColor(done == kNotDone ? kYellow : kWhite);
    } catch (const std::exception&) {
        dataSource().setBackColor(kYellow);
    }
}

// Flips the flag of the current entry, "ANO" to "NE" and back, inside guarded, so a failure ends
// in the error box.
void frmDiář::mnuvyřiz_Click() {
    ui::guarded(this, [this] {
        data::Recordset& rs = recordset();
        const QString done = rs.Fields(QStringLiteral("Vyřízeno")).value().text();
        // An entry with any other text in the flag is left as it is. The test comes before Edit,
        // so returning here leaves no edit open on the recordset.
        if (done != kDone && done != kNotDone) return;
        rs.Edit();
        // The new value goes into the edit buffer that Edit opened and reaches the table with
        // Update.
        rs.Fields(QStringLiteral("Vyřízeno")).setValue(done == kDone ? kNotDone : kDone);
        rs.Update();
    });
}

void frmDiář::mnusmažvyřiz_Click() {
    ui::guarded(this, [this] {
        // The question comes before the count, so it is asked for an empty list as well. Answering
        // No, or having no entries, skips the deletion but still reaches enableCounter; a false
        // result from deleteShownWhere leaves without it.
        if (ui::messageBox(this, QStringLiteral("Opravdu chcete smazat všechny vyřízené záznamy ?"),
                           QStringLiteral("Dotaz"), ui::BoxIcon::Warning,
                           ui::BoxButtons::YesNo) == ui::Answer::Yes &&
            recordset().RecordCount() > 0) {
            // The entries shown, in one transaction; each pass looks first at
            // how many are left.
            if (!deleteShownWhere(
                    [](const ui::RecordView& entry) {
                        return entry.value(QStringLiteral("Vyřízeno")).text() == kDone;
                    },
                    LimitCheck::BeforeLooking))
                return;
        }
        enableCounter();
    });
}

// Starts from the base query rather than the current selection, so an earlier search does not
// narrow this one.
void frmDiář::mnunevyřiz_Click() {
    loadSelection(baseQueryText() + txtN->text());
}

// Builds the condition "undone, up to today" from the picker's parts. The hidden boxes must be
// filled in this order, because the date text reads the year back from txtyeardo and the query
// reads the date back from txtdo.
void frmDiář::mnudnnevyřiz_Click() {
    ui::guarded(this, [this] {
        // Throws for a date outside the picker's range; guarded then shows the error and the list
        // keeps its selection.
        DTPdo->setValue(data::Clock::today());
        // The whole year: a two-digit one would read back wrong from 2030 on.
        txtyeardo->setText(QString::number(DTPdo->Year()));
        // Month first, without leading zeros: 5 March 2031 gives "3/5/2031", followed by the
        // closing piece from txtKonec. txtDDN has to end where this date begins.
        txtdo->setText(QStringLiteral("%1/%2/%3")
                           .arg(DTPdo->Month())
                           .arg(DTPdo->Day())
                           .arg(txtyeardo->text()) +
                       txtKonec->text());
        loadSelection(baseQueryText() + txtDDN->text() + txtdo->text());
    });
}

// Adding and editing open the same dialog; it tells them apart by diarNovy, which is 1 for a new
// entry.
void frmDiář::mnupřidej_Click() {
    addCommand<frmEditaceDiáře>(diarNovy, QStringLiteral("Přidání nového záznamu do diáře"));
}

void frmDiář::mnuedit_Click() {
    editCommand<frmEditaceDiáře>(diarNovy);
}

// No result is read here: the dialog gets this window in its constructor and applies the search to
// it. The same holds for the search by subject.
void frmDiář::mnuhldatum_Click() {
    ui::execModal(ui::loadForm<frmHledejDi2>());
}

void frmDiář::mnuhlpřed_Click() {
    ui::execModal(ui::loadForm<frmHledejDi1>());
}

void frmDiář::mnut_Click() {
    printDiary(*this);
}
