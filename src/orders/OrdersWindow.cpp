/*
 * Builds the window of the orders list: the grid, the current order's detail and its company's
 * detail on three tabs, with the menus above them. The constructor wires it up, and the menu
 * entries lead to methods that open dialogs, searches and printouts over this same window. A
 * change of tab runs showTab, which fetches the company for the third tab, records in
 * companyShown_ whether that tab is in front and has updateCommands switch the commands to match.
 * The look of the operating mode is applied whenever the list reports that it has loaded.
 */
#include "OrdersWindow.h"

#include "DueDaysDialog.h"
#include "DueRevisions.h"
#include "OrderDateSearch.h"
#include "OrderDialog.h"
#include "OrderFieldSearch.h"
#include "OrderLook.h"
#include "OrderPrintouts.h"
#include "OrderQueries.h"
#include "OverviewWindow.h"
#include "SumWindow.h"
#include "companies/CompanyBlock.h"
#include "data/Clock.h"
#include "data/DialectLiteral.h"
#include "kinds/Orders.h"
#include "ui/controls/DetailPanel.h"
#include "ui/controls/HiddenTextBox.h"
#include "ui/controls/TabControl.h"
#include "ui/export/SaveAsSpreadsheet.h"
#include "ui/lists/DeletedRecordsDialog.h"
#include "ui/services/Busy.h"
#include "ui/services/ErrorBox.h"

namespace velinor::orders {

namespace order = kinds::orders;

namespace {
// What the ListWindow base needs to know of this list, handed over in the constructor. The base
// query and the sort clause stay apart because a WHERE has to come before the ORDER BY in the
// finished text.
const ui::ListValues kOrders{
    .window = QStringLiteral("frmZakázky"),
    .caption = QStringLiteral("Seznam zakázek"),
    .twipsSize = {8760, 6000},
    .style = ui::ListStyle::Dialog,
    .icon = QStringLiteral("orders"),
    .recordSource = QStringLiteral("DataZakázky"),
    .grid = QStringLiteral("GridZakázky"),
    .kind = order::kTable,
    .baseQueryBox = QStringLiteral("txtDataZakázky"),
    .baseQuery = queries::baseQuery,
    .sortClause = queries::sortClause,
    .hasCounter = false,
    .limitMessage = QStringLiteral("V databázi zakázek musí zůstat alespoň jeden záznam!"),
};

// The "Detail" tab: the order's fields in one column, the notes on the right.
const std::vector<ui::DetailItem> kOrderDetail{
    {.caption = QStringLiteral("Předmět revize:"),
     .captionLabel = QStringLiteral("Label1(1)"),
     .valueLabel = QStringLiteral("Label24"),
     .field = order::kSubject,
     .row = 0},
    {.caption = QStringLiteral("Ulice:"),
     .captionLabel = QStringLiteral("Label1(2)"),
     .valueLabel = QStringLiteral("Label25"),
     .field = order::kStreet,
     .row = 1},
    {.caption = QStringLiteral("Město:"),
     .captionLabel = QStringLiteral("Label1(3)"),
     .valueLabel = QStringLiteral("Label26"),
     .field = order::kTown,
     .row = 2},
    {.caption = QStringLiteral("Podnik:"),
     .captionLabel = QStringLiteral("Label1(4)"),
     .valueLabel = QStringLiteral("Label27"),
     .field = order::kCompany,
     .row = 3},
    {.caption = QStringLiteral("Datum:"),
     .captionLabel = QStringLiteral("Label1(5)"),
     .valueLabel = QStringLiteral("Label28"),
     .field = order::kDate,
     .row = 4},
    {.caption = QStringLiteral("Předchozí revize:"),
     .captionLabel = QStringLiteral("Label1(6)"),
     .valueLabel = QStringLiteral("Label29"),
     .field = order::kPrevious,
     .row = 5},
    {.caption = QStringLiteral("Příští revize:"),
     .captionLabel = QStringLiteral("Label1(9)"),
     .valueLabel = QStringLiteral("Label32"),
     .field = order::kNextRevision,
     .row = 6},
    {.caption = QStringLiteral("Cena:"),
     .captionLabel = QStringLiteral("Label1(7)"),
     .valueLabel = QStringLiteral("Label30"),
     .field = order::kPrice,
     .row = 7,
     .suffix = QStringLiteral("( KČ )"),
     .suffixLabel = QStringLiteral("Label1(8)")},
};
const ui::DetailNote kOrderNote{.caption = QStringLiteral("Poznámky:"),
                                .captionLabel = QStringLiteral("Label31"),
                                .box = QStringLiteral("Text1"),
                                .field = order::kNote,
                                .column = 1,
                                .row = 0};

// The menus that the company tab disables.
const char* const kOffOnCompanyTab[] = {"mnuu",     "mnut",  "mnuhledej",
                                        "mnureset", "mnuhl", "mnusoučet"};
}  // namespace

// Makes the sources and hidden boxes, then the tabs, then the menus. What is created with `this`
// as parent is deleted by Qt together with the window.
OrdersWindow::OrdersWindow(ui::ListContext context) : ListWindow(kOrders, std::move(context)) {
    // A second source beside the list's own, so that fetching a company leaves the orders'
    // recordset where it stands. It gets its database and its query in showTab.
    companySource_ = new data::RecordSource(this);
    companySource_->setObjectName(QStringLiteral("DataPodniky"));
    ui::hiddenTextBox(this, QStringLiteral("txtpropas"), queries::missedDates);
    // The two boxes hold the company query on either side of the name; showTab joins the same two
    // texts around the current order's company.
    ui::hiddenTextBox(this, QStringLiteral("txtDataPodniky"), queries::companyFront);
    ui::hiddenTextBox(this, QStringLiteral("txtdataPodniky2"), queries::companyBack);

    tabs_ = new ui::TabControl(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    // The order of the addTab calls gives the indices: 0 the list, 1 the order, 2 the company.
    // showTab and updateCommands compare with these numbers, so a tab put in before the others
    // means changing them there too.
    tabs_->addTab(&grid(), QStringLiteral("Seznam"));
    orderDetail_ = new ui::DetailPanel(dataSource(), kOrderDetail, kOrderNote, this);
    tabs_->addTab(orderDetail_, QStringLiteral("Detail"));
    companyDetail_ = new ui::DetailPanel(
        *companySource_, companies::companyDetailItems(companies::CompanyDetailIn::OrdersList),
        companies::companyDetailNote(companies::CompanyDetailIn::OrdersList), this);
    tabs_->addTab(companyDetail_, QStringLiteral("Detail podniku"));
    setContent(tabs_);
    // Connected after the tabs are in place, so that adding them cannot run showTab, which reads
    // the current record.
    connect(tabs_, &ui::TabControl::tabChanged, this, &OrdersWindow::showTab);
    grid().setColumnWidth(0, 150);

    const QString edit = QStringLiteral("Úpravy ");  // with its trailing blank
    const QString print = QStringLiteral("Tisk");
    const QString find = QStringLiteral("Hledej");
    // Entries of one menu repeat its caption and its menuName; an entry without an item, such as
    // the sum, carries its handler on the menu itself. updateCommands finds several of these
    // actions by name, so a name changed here has to be changed there and in kOffOnCompanyTab as
    // well.
    addMenus({
        {.menu = edit,
         .menuName = QStringLiteral("mnuu"),
         .item = QStringLiteral("Přidat záznam"),
         .itemName = QStringLiteral("mnupřidej"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+N")),
         .handler = [this] { addRecord(); }},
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
         .item = QStringLiteral("Editovat záznam"),
         .itemName = QStringLiteral("mnuedituj"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+E")),
         .handler = [this] { editRecord(); }},
        {.menu = QStringLiteral("&Součet"),
         .menuName = QStringLiteral("mnusoučet"),
         .handler = [this] { showSum(); }},
        {.menu = QStringLiteral("&Přehled"),
         .menuName = QStringLiteral("mnupřehled"),
         .handler = [this] { showOverview(); }},
        {.menu = print,
         .menuName = QStringLiteral("mnut"),
         .item = QStringLiteral("Aktuální záznam"),
         .itemName = QStringLiteral("mnuaktual"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+A")),
         .handler = [this] { printCurrent(); }},
        {.menu = print,
         .menuName = QStringLiteral("mnut"),
         .item = QStringLiteral("Celý seznam"),
         .itemName = QStringLiteral("mnucelý"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+P")),
         .handler = [this] { printAll(); }},
        {.menu = print,
         .menuName = QStringLiteral("mnut"),
         .item = QStringLiteral("-"),
         .itemName = QStringLiteral("mnutabulkaodděl")},
        ui::saveAsSpreadsheetEntry(*this, print, QStringLiteral("mnut")),
        {.menu = find,
         .menuName = QStringLiteral("mnuhl"),
         .item = QStringLiteral("Podle datumů"),
         .itemName = QStringLiteral("mnudatum"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+D")),
         .handler = [this] { searchByDates(); }},
        {.menu = find,
         .menuName = QStringLiteral("mnuhl"),
         .item = QStringLiteral("Podle dalších zadání"),
         .itemName = QStringLiteral("mnuhledej"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+H")),
         .handler = [this] { searchByFields(); }},
        {.menu = find,
         .menuName = QStringLiteral("mnuhl"),
         .item = QStringLiteral("Zameškané termíny"),
         .itemName = QStringLiteral("mnupropas"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+Z")),
         .handler = [this] { showMissedDates(); }},
        {.menu = find,
         .menuName = QStringLiteral("mnuhl"),
         .item = QStringLiteral("Blížící se revize"),
         .itemName = QStringLiteral("mnublížící"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+B")),
         .handler = [this] { askForDueRevisions(); }},
        ui::reloadEntry(*this, QStringLiteral("&Znovunačtení")),
    });
    // Runs at each load, so the look is applied again after a reload.
    connect(this, &ListWindow::loaded, this, &OrdersWindow::applyModeLook);
}

void OrdersWindow::showMissedDates() {
    // The query compares with the day it runs on by "less than", so an order dated today is not
    // yet among them.
    loadSelection(queries::missedDates);
}

void OrdersWindow::askForDueRevisions() {
    // A reference into the context's memory: the number shown in the dialog is the remembered one,
    // and assigning to `days` below is what remembers the new one.
    int& days = context().memory->dueDays;
    DueDaysDialog dialog(days, this);
    ui::execModal(dialog);
    // Left in any other way, the dialog changes neither the remembered number nor the orders
    // shown.
    if (dialog.result() != QDialog::Accepted) return;
    days = dialog.days();
    showDueRevisions(days);
}

void OrdersWindow::showDueRevisions(int days) {
    ui::guarded(this, QStringLiteral("show the revisions coming due"), [&] {
        // Brings its own sort clause, by the next revision, in place of the list's usual order by
        // date. The horizon is counted from today, and orders whose next revision has already
        // passed fall under it too.
        showSelection(dueRevisionsText(data::Clock::today(), days), queries::dueSortClause);
    });
}

void OrdersWindow::applyModeLook() {
    // Of the two detail panels the order's alone is handed over; the company's captions are not
    // part of this look.
    applyLook(orderLook(mode()), orderDetail_);
}

void OrdersWindow::showTab() {
    // For a company named X the query text ends in WHERE (((Podnik.Podnik)="X")). The name goes
    // through literalBody because it has to stand between those double quotes.
    ui::guarded(this, QStringLiteral("show the tab"), [this] {
        // The company of the current order, whichever tab is chosen.
        const QString company =
            queries::companyFront +
            data::literalBody(recordset().Fields(order::kCompany).value().text()) +
            queries::companyBack;
        const bool companyTab = tabs_->selectedIndex() == 2;
        if (companyTab) {
            ui::hourglass(this);
            // Lets the changed pointer appear before the fetch keeps this thread busy.
            ui::doEvents();
            // Set anew on each visit, as the current order, and with it the company, may have
            // changed since the last one. Refresh comes last because it reads with the database
            // and the query given just before.
            companySource_->setDatabase(database());
            companySource_->setRecordSource(company);
            companySource_->Refresh();
            ui::defaultPointer(this);
        }
        // Set after the fetch: if anything above throws, this and updateCommands are skipped, and
        // the commands stay as the last successful change of tab left them.
        companyShown_ = companyTab;
        updateCommands();
    });
}

// The company is fetched when the tab changes, not when the list moves. A move made with the
// company tab in front would therefore leave the panel on the former order's company, so the
// arrows are off until another tab is chosen.
void OrdersWindow::updateCommands() {
    // On the company tab the list stands still: no bar, no commands that
    // would change what it shows; the sum only from the list itself.
    bar().setArrowsEnabled(!companyShown_);
    // A name for which menuAction finds no action is passed over.
    for (const char* name : kOffOnCompanyTab)
        if (QAction* action = menuAction(QString::fromUtf8(name)))
            action->setEnabled(!companyShown_);
    // Has to follow the loop above, since it overrides what that one set for the sum: on the
    // "Detail" tab, index 1, the first loop enables it and this one turns it off again. The
    // overview is switched here alone.
    for (const char* name : {"mnusoučet", "mnupřehled"})
        if (QAction* action = menuAction(QString::fromUtf8(name)))
            action->setEnabled(!companyShown_ && tabs_->selectedIndex() == 0);
}

void OrdersWindow::addRecord() {
    ui::guarded(this, QStringLiteral("add an order"), [this] {
        // The new order stands at the end of the list while the dialog is
        // open; it reaches the file only when the dialog saves it.
        recordset().appendPending();
        // Made after appendPending, so that the new order is already in the recordset when the
        // dialog is built over this window.
        OrderDialog dialog(*this, ui::EditPurpose::Add);
        dialog.setWindowTitle(QStringLiteral("Přidání nového záznamu."));
        // The title and the fields are set before execModal, which returns when the dialog has
        // closed.
        dialog.load();
        ui::execModal(dialog);
    });
}

void OrdersWindow::editRecord() {
    ui::openModal<OrderDialog>(*this, ui::EditPurpose::Edit);
}

void OrdersWindow::showSum() {
    // openOverShownOrders answers an empty list with the text given here, so the sum window opens
    // with at least one order to add up.
    openOverShownOrders<SumWindow>(QStringLiteral("sum the prices"),
                                   QStringLiteral("Není co sčítat!"));
}

void OrdersWindow::showOverview() {
    // Goes the same way as the sum, with a warning of its own for an empty list.
    openOverShownOrders<OverviewWindow>(QStringLiteral("show the overview"),
                                        QStringLiteral("Není co zobrazit!"));
}

void OrdersWindow::printCurrent() {
    // One card for the order the list stands on; its company is looked up by the name the order
    // holds.
    printOrderCard(*this);
}

void OrdersWindow::printAll() {
    // Unlike the card, the list keeps one order block for the whole run, made when the first order
    // is printed.
    printOrderList(*this);
}

void OrdersWindow::searchByDates() {
    ui::openModal<OrderDateSearch>(*this);
}

void OrdersWindow::searchByFields() {
    ui::openModal<OrderFieldSearch>(*this);
}

}  // namespace velinor::orders
