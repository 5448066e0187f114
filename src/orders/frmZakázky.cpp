/*
 * Shows the orders as a list with three tabs: the grid, the current order's fields and that
 * order's company. The tables below describe columns, fields and queries to the ListWindow base,
 * and the constructor adds the tabs and menus. The grid and the order tab read the list's own
 * source, while the company tab has a second source that is queried when the tab is chosen. A tab
 * change also decides which menus are usable. Adding and editing run in a dialog that works on
 * this form's recordset and learns through the shared zakazkaNova which of the two it is doing.
 */
#include "frmZakázky.h"

#include "CompanyDetail.h"
#include "OrderPrintouts.h"
#include "data/DialectLiteral.h"
#include "data/QueryTexts.h"
#include "frmHledejZakázky1.h"
#include "frmSoučet.h"
#include "frmeditaceZakázky.h"
#include "frmhledejZakázky2.h"
#include "ui/common/AppFolder.h"
#include "ui/common/Busy.h"
#include "ui/common/ErrorBox.h"
#include "ui/common/HiddenTextBox.h"
#include "ui/common/ModuleVariables.h"
#include "ui/common/OperatingMode.h"

using namespace velinor;
namespace q = velinor::queries::frmZakázky;

namespace {
// Each column pairs its heading with the field it shows. The field names are used again elsewhere,
// for instance in modeStep() and in the company lookup, so a renamed field has to be changed there
// too.
const ui::ListValues kOrders{
    .window = QStringLiteral("frmZakázky"),
    .caption = QStringLiteral("Seznam zakázek"),
    .twipsSize = {8760, 6000},
    .style = ui::ListStyle::FixedDialog,
    .icon = QStringLiteral("orders"),
    .recordSource = QStringLiteral("DataZakázky"),
    .grid = QStringLiteral("GridZakázky"),
    .columns = {{QStringLiteral("Předmět revize"), QStringLiteral("Předmět_revize")},
                {QStringLiteral("Datum"), QStringLiteral("Datum")},
                {QStringLiteral("Podnik"), QStringLiteral("Podnik")},
                {QStringLiteral("Ulice"), QStringLiteral("Ulice")},
                {QStringLiteral("Město"), QStringLiteral("Město")},
                {QStringLiteral("Cena"), QStringLiteral("Cena")},
                {QStringLiteral("Předchozí"), QStringLiteral("Předchozí")},
                {QStringLiteral("Poznámka"), QStringLiteral("Poznámka")},
                {QStringLiteral("ID"), QStringLiteral("ID")}},
    .baseQueryBox = QStringLiteral("txtDataZakázky"),
    .baseQuery = q::txtDataZakázky,
    .sortClause = q::sortClause,
    .currentBaseText = &sqlSeznam,
    .hasCounter = false,
    .limitMessage = QStringLiteral("V databázi zakázek musí zůstat alespoň jeden záznam!"),
};

// The "Detail" tab: the order's fields in one column, the notes on the right.
const std::vector<ui::DetailItem> kOrderDetail{
    {.caption = QStringLiteral("Předmět revize:"),
     .captionLabel = QStringLiteral("Label1(1)"),
     .valueLabel = QStringLiteral("Label24"),
     .field = QStringLiteral("Předmět_revize"),
     .row = 0},
    {.caption = QStringLiteral("Ulice:"),
     .captionLabel = QStringLiteral("Label1(2)"),
     .valueLabel = QStringLiteral("Label25"),
     .field = QStringLiteral("Ulice"),
     .row = 1},
    {.caption = QStringLiteral("Město:"),
     .captionLabel = QStringLiteral("Label1(3)"),
     .valueLabel = QStringLiteral("Label26"),
     .field = QStringLiteral("Město"),
     .row = 2},
    {.caption = QStringLiteral("Podnik:"),
     .captionLabel = QStringLiteral("Label1(4)"),
     .valueLabel = QStringLiteral("Label27"),
     .field = QStringLiteral("Podnik"),
     .row = 3},
    {.caption = QStringLiteral("Datum:"),
     .captionLabel = QStringLiteral("Label1(5)"),
     .valueLabel = QStringLiteral("Label28"),
     .field = QStringLiteral("Datum"),
     .row = 4},
    {.caption = QStringLiteral("Předchozí revize:"),
     .captionLabel = QStringLiteral("Label1(6)"),
     .valueLabel = QStringLiteral("Label29"),
     .field = QStringLiteral("Předchozí"),
     .row = 5},
    {.caption = QStringLiteral("Cena:"),
     .captionLabel = QStringLiteral("Label1(7)"),
     .valueLabel = QStringLiteral("Label30"),
     .field = QStringLiteral("Cena"),
     .row = 6,
     .suffix = QStringLiteral("( KČ )"),
     .suffixLabel = QStringLiteral("Label1(8)")},
};
// Column 1 puts the notes beside the seven field rows instead of below them.
const ui::DetailNote kOrderNote{.caption = QStringLiteral("Poznámky:"),
                                .captionLabel = QStringLiteral("Label31"),
                                .box = QStringLiteral("Text1"),
                                .field = QStringLiteral("Poznámka"),
                                .column = 1,
                                .row = 0};

// The menus that the company tab disables.
const char* const kOffOnCompanyTab[] = {"mnuu",     "mnut",  "mnuhledej",
                                        "mnureset", "mnuhl", "mnusoučet"};
}  // namespace

frmZakázky::frmZakázky() : ListWindow(kOrders) {
    // A source of its own for the company tab, so querying a company does not disturb the list's
    // recordset. It has no query until SSTab1_Click gives it one.
    DataPodniky = new data::RecordSource(this);
    DataPodniky->setObjectName(QStringLiteral("DataPodniky"));
    // The hidden boxes hold query texts: txtpropas a complete selection for mnupropas_Click, the
    // other two the text before and after the company name.
    txtpropas = ui::hiddenTextBox(this, QStringLiteral("txtpropas"), q::txtpropas);
    txtDataPodniky = ui::hiddenTextBox(this, QStringLiteral("txtDataPodniky"), q::txtDataPodniky);
    txtdataPodniky2 =
        ui::hiddenTextBox(this, QStringLiteral("txtdataPodniky2"), q::txtdataPodniky2);

    SSTab1 = new ui::TabControl(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The order of the addTab calls fixes the indexes: 0 is the list, 1 the order and 2 the
    // company. SSTab1_Click and updateCommands() compare against these numbers, so a tab put in
    // between would shift their meaning.
    SSTab1->addTab(&grid(), QStringLiteral("Seznam"));
    // Bound to the list's own source, unlike the company panel below, which is bound to
    // DataPodniky.
    orderDetail = new ui::DetailPanel(dataSource(), kOrderDetail, kOrderNote, this);
    SSTab1->addTab(orderDetail, QStringLiteral("Detail"));
    companyDetail =
        new ui::DetailPanel(*DataPodniky, companyDetailItems(CompanyDetailIn::OrdersList),
                            companyDetailNote(CompanyDetailIn::OrdersList), this);
    SSTab1->addTab(companyDetail, QStringLiteral("Detail podniku"));
    setContent(SSTab1);
    connect(SSTab1, &ui::TabControl::Click, this, [this](int previous) { SSTab1_Click(previous); });
    grid().setColumnWidth(0, 150);

    const QString edit = QStringLiteral("Úpravy ");  // with its trailing blank
    const QString print = QStringLiteral("Tisk");
    const QString find = QStringLiteral("Hledej");
    // The menu names given here are the keys by which updateCommands() finds the actions, so they
    // must agree with kOffOnCompanyTab. mnusmaž_Click and mnureset_Click are not declared in this
    // class; they are inherited from ListWindow.
    addMenus({
        {.menu = edit,
         .menuName = QStringLiteral("mnuu"),
         .item = QStringLiteral("Přidat záznam"),
         .itemName = QStringLiteral("mnupřidej"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+N")),
         .handler = [this] { mnupřidej_Click(); }},
        {.menu = edit,
         .menuName = QStringLiteral("mnuu"),
         .item = QStringLiteral("Smazat záznam"),
         .itemName = QStringLiteral("mnusmaž"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+X")),
         .handler = [this] { mnusmaž_Click(); }},
        {.menu = edit,
         .menuName = QStringLiteral("mnuu"),
         .item = QStringLiteral("Editovat záznam"),
         .itemName = QStringLiteral("mnuedituj"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+E")),
         .handler = [this] { mnuedituj_Click(); }},
        {.menu = QStringLiteral("&Součet"),
         .menuName = QStringLiteral("mnusoučet"),
         .handler = [this] { mnusoučet_Click(); }},
        {.menu = print,
         .menuName = QStringLiteral("mnut"),
         .item = QStringLiteral("Aktuální záznam"),
         .itemName = QStringLiteral("mnuaktual"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+A")),
         .handler = [this] { mnuaktual_Click(); }},
        {.menu = print,
         .menuName = QStringLiteral("mnut"),
         .item = QStringLiteral("Celý seznam"),
         .itemName = QStringLiteral("mnucelý"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+P")),
         .handler = [this] { mnucelý_Click(); }},
        {.menu = find,
         .menuName = QStringLiteral("mnuhl"),
         .item = QStringLiteral("Podle datumů"),
         .itemName = QStringLiteral("mnudatum"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+D")),
         .handler = [this] { mnudatum_Click(); }},
        {.menu = find,
         .menuName = QStringLiteral("mnuhl"),
         .item = QStringLiteral("Podle dalších zadání"),
         .itemName = QStringLiteral("mnuhledej"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+H")),
         .handler = [this] { mnuhledej_Click(); }},
        {.menu = find,
         .menuName = QStringLiteral("mnuhl"),
         .item = QStringLiteral("Zameškané termíny"),
         .itemName = QStringLiteral("mnupropas"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+Z")),
         .handler = [this] { mnupropas_Click(); }},
        {.menu = QStringLiteral("&Znovunačtení"),
         .menuName = QStringLiteral("mnureset"),
         .handler = [this] { mnureset_Click(); }},
    });
    // Waits for the loaded signal, because modeStep() changes grid columns that have to be there
    // first.
    connect(this, &ListWindow::loaded, this, [this] { modeStep(); });
}

// Replaces the selection with the ready-made query kept in the hidden box; no dialog asks for
// anything.
void frmZakázky::mnupropas_Click() {
    loadSelection(txtpropas->text());
}

// Outside general mode the captions stay as the tables give them. In general mode the
// previous-revision column and its detail row are hidden, not removed, so their field is still
// part of the data. The label names must match those in kOrderDetail.
void frmZakázky::modeStep() {
    if (ui::modeText() != ui::kModeGeneral) return;
    grid().Columns(QStringLiteral("Předmět_revize")).setCaption(QStringLiteral("Zakázka"));
    grid().Columns(QStringLiteral("Předchozí")).setVisible(false);
    orderDetail->captionLabel(QStringLiteral("Label1(1)"))->setText(QStringLiteral("Zakázka :"));
    orderDetail->captionLabel(QStringLiteral("Label1(6)"))->hide();
    orderDetail->valueLabel(QStringLiteral("Label29"))->hide();
}

// The argument, the tab that was left, is not needed: the handler asks the tab control what is
// selected now.
void frmZakázky::SSTab1_Click(int) {
    ui::guarded(this, [this] {
        // The company of the current order, whichever tab is chosen.
        const QString company =
            txtDataPodniky->text() +
            data::literalBody(recordset().Fields(QStringLiteral("Podnik")).value().text()) +
            txtdataPodniky2->text();
        // Index 2 is the company tab, the third one added in the constructor. The other tabs skip
        // the query and go straight on to the commands.
        const bool companyTab = SSTab1->selectedIndex() == 2;
        if (companyTab) {
            ui::hourglass(this);
            ui::doEvents();
            // Database and query have to be set before Refresh, which runs them. The path is asked
            // for anew on each visit to the tab.
            DataPodniky->setDatabaseName(ui::databasePath());
            DataPodniky->setRecordSource(company);
            DataPodniky->Refresh();
            ui::defaultPointer(this);
        }
        // Set after the query, so an exception above leaves the flag and the commands as they
        // were. updateCommands() reads the flag and therefore has to follow.
        companyShown_ = companyTab;
        updateCommands();
    });
}

// Works out each state from companyShown_ and the selected tab instead of toggling it, so repeated
// calls end in the same result.
void frmZakázky::updateCommands() {
    // On the company tab the list stands still: no bar, no commands that
    // would change what it shows; the sum only from the list itself.
    dataSource().setEnabled(!companyShown_);
    // An action that is not found is passed over. The names contain Czech letters, hence fromUtf8.
    for (const char* name : kOffOnCompanyTab)
        if (QAction* action = menuAction(QString::fromUtf8(name)))
            action->setEnabled(!companyShown_);
    // Overrides what the loop just set for mnusoučet, so it must stay behind it. On tab 1 the loop
    // enables the sum with the other menus and this line turns it off again; on tab 0 it stays on.
    if (QAction* sum = menuAction(QStringLiteral("mnusoučet")))
        sum->setEnabled(!companyShown_ && SSTab1->selectedIndex() == 0);
}

void frmZakázky::mnupřidej_Click() {
    ui::guarded(this, [this] {
        // Has to be set before the dialog loads: the dialog reads it to decide whether to copy the
        // current order in, and again on cancelling, when 1 makes it delete the pending order.
        zakazkaNova = 1;
        // The new order stands at the end of the list while the dialog is
        // open; it reaches the file only when the dialog saves it.
        recordset().appendPending();
        frmeditaceZakázky& dialog = ui::loadForm<frmeditaceZakázky>();
        // The dialog's own caption is the one for editing, so adding replaces it once the dialog
        // is loaded and before it is shown.
        dialog.setWindowTitle(QStringLiteral("Přidání nového záznamu."));
        ui::execModal(dialog);
    });
}

void frmZakázky::mnuedituj_Click() {
    // With 0 the dialog copies the current order in, and cancelling deletes nothing. The flag is
    // shared and may still be 1 from an earlier addition, so it is set each time.
    zakazkaNova = 0;
    ui::execModal(ui::loadForm<frmeditaceZakázky>());
}

void frmZakázky::mnusoučet_Click() {
    ui::guarded(this, [this] {
        // An empty list gets a message and the sum dialog is not loaded.
        if (recordset().RecordCount() == 0) {
            ui::messageBox(this, QStringLiteral("Není co sčítat!"), QStringLiteral("Upozornění"),
                           ui::BoxIcon::Warning);
            return;
        }
        ui::execModal(ui::loadForm<frmSoučet>());
    });
}

void frmZakázky::mnuaktual_Click() {
    printOrderCard(*this);
}

void frmZakázky::mnucelý_Click() {
    printOrderList(*this);
}

void frmZakázky::mnudatum_Click() {
    // The search form fetches this list itself in its constructor, so nothing is passed to it.
    ui::execModal(ui::loadForm<frmHledejZakázky1>());
}

void frmZakázky::mnuhledej_Click() {
    ui::execModal(ui::loadForm<frmhledejZakázky2>());
}
