/*
 * Builds the address book window: the list of contacts on one tab, the details of a contact on the
 * other, and menus for editing, printing, searching and reloading. The shared list window is set
 * up from the values in kAddresses, and the constructor adds what is particular to addresses. The
 * detail panel is given the window's own data source, so it needs no query of its own. Menu
 * handlers lead to the short methods at the end, which open a dialog or hand the window to a
 * printout.
 */
#include "AddressBookWindow.h"

#include "AddressPrintouts.h"
#include "AddressQueries.h"
#include "ContactDialog.h"
#include "SurnameSearch.h"
#include "kinds/Addresses.h"
#include "ui/controls/DetailPanel.h"
#include "ui/controls/TabControl.h"
#include "ui/export/SaveAsSpreadsheet.h"
#include "ui/lists/DeletedRecordsDialog.h"

namespace velinor::addresses {

namespace contact = kinds::addresses;

namespace {
// The values that turn the general list window into this one. A twip is 1/1440 inch, so at 96 dots
// per inch 15 twips make a pixel and 9600 by 6000 comes to 640 by 400. Designated initialisers
// have to keep the order in which ListValues declares its members, so a new value cannot be put
// just anywhere.
const ui::ListValues kAddresses{
    .window = QStringLiteral("frmAdresář"),
    .caption =
        QStringLiteral("Adresář (kontakty, které nejsou uvedeny v seznamu zakázek, ani podniků)"),
    .twipsSize = {9600, 6000},
    .style = ui::ListStyle::Window,
    .icon = QStringLiteral("addresses"),
    .recordSource = QStringLiteral("DataAdresář"),
    .grid = QStringLiteral("gridAdresář"),
    .kind = contact::kTable,
    .baseQueryBox = QStringLiteral("txtDataAdresář"),
    .baseQuery = queries::baseQuery,
    .sortClause = queries::sortClause,
    .hasCounter = true,
    .limitMessage = QStringLiteral("V databázi adres musí zůstat alespoň jeden záznam!"),
};

// One column of captions with their values; the note to their right.
const std::vector<ui::DetailItem> kDetail{
    {.caption = QStringLiteral("Příjmení :"),
     .captionLabel = QStringLiteral("Label1(0)"),
     .valueLabel = QStringLiteral("Label13"),
     .field = contact::kSurname,
     .row = 0},
    {.caption = QStringLiteral("Jméno :"),
     .captionLabel = QStringLiteral("Label1(1)"),
     .valueLabel = QStringLiteral("Label2"),
     .field = contact::kFirstName,
     .row = 1},
    {.caption = QStringLiteral("Ulice :"),
     .captionLabel = QStringLiteral("Label1(2)"),
     .valueLabel = QStringLiteral("Label3"),
     .field = contact::kStreet,
     .row = 2},
    {.caption = QStringLiteral("Město :"),
     .captionLabel = QStringLiteral("Label1(3)"),
     .valueLabel = QStringLiteral("Label4"),
     .field = contact::kTown,
     .row = 3},
    {.caption = QStringLiteral("PSČ :"),
     .captionLabel = QStringLiteral("Label1(4)"),
     .valueLabel = QStringLiteral("Label5"),
     .field = contact::kPostCode,
     .row = 4},
    {.caption = QStringLiteral("Telefon :"),
     .captionLabel = QStringLiteral("Label1(5)"),
     .valueLabel = QStringLiteral("Label6"),
     .field = contact::kPhone,
     .row = 5},
    {.caption = QStringLiteral("Mobil :"),
     .captionLabel = QStringLiteral("Label1(9)"),
     .valueLabel = QStringLiteral("Label9"),
     .field = contact::kMobile,
     .row = 6},
    {.caption = QStringLiteral("Fax :"),
     .captionLabel = QStringLiteral("Label1(6)"),
     .valueLabel = QStringLiteral("Label7"),
     .field = contact::kFax,
     .row = 7},
    {.caption = QStringLiteral("E-mail :"),
     .captionLabel = QStringLiteral("Label1(7)"),
     .valueLabel = QStringLiteral("Label8"),
     .field = contact::kEmail,
     .row = 8},
};
// Column 1, row 0 puts the note beside the first of the kDetail rows. The number in a caption
// label's name does not give its place: Mobil is Label1(9) yet stands in row 6, so moving an item
// means changing row or column, not the name.
const ui::DetailNote kNote{.caption = QStringLiteral("Poznámka :"),
                           .captionLabel = QStringLiteral("Label1(8)"),
                           .box = QStringLiteral("txtpozn"),
                           .field = contact::kNote,
                           .column = 1,
                           .row = 0};
}  // namespace

// The base class is complete before the body runs, which is why grid() and dataSource() can be
// used here. The context has been moved into the base by then and must not be read in the body.
AddressBookWindow::AddressBookWindow(ui::ListContext context)
    : ListWindow(kAddresses, std::move(context)) {
    auto* tabs = new ui::TabControl(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    // The grid comes from the base window and is only placed here, not created. Tabs follow the
    // order of these calls, so the list stands before the detail.
    tabs->addTab(&grid(), QStringLiteral("Seznam"));
    tabs->addTab(new ui::DetailPanel(dataSource(), kDetail, kNote, this), QStringLiteral("Detail"));
    setContent(tabs);

    const QString edit = QStringLiteral("Úpravy");
    const QString print = QStringLiteral("Tisk");
    // Entries of one menu repeat the same menu and menuName, and their order here is the order
    // given to addMenus(). The "-" item is a separator and has no handler; the search entry has a
    // handler but no item, so the action belongs to the top-level title itself. The lambdas
    // capture this, so they must not be called after the window is gone. Ctrl+X is given to
    // deleting a record and Ctrl+A to printing the current one, not to the usual cut and select
    // all.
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
        {.menu = print,
         .menuName = QStringLiteral("mnut"),
         .item = QStringLiteral("Aktuální záznam"),
         .itemName = QStringLiteral("mnuaktual"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+A")),
         .handler = [this] { printCurrent(); }},
        {.menu = print,
         .menuName = QStringLiteral("mnut"),
         .item = QStringLiteral("Celý seznam"),
         .itemName = QStringLiteral("mnucely"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+P")),
         .handler = [this] { printAll(); }},
        {.menu = print,
         .menuName = QStringLiteral("mnut"),
         .item = QStringLiteral("-"),
         .itemName = QStringLiteral("mnutabulkaodděl")},
        ui::saveAsSpreadsheetEntry(*this, print, QStringLiteral("mnut")),
        {.menu = QStringLiteral("&Hledej"),
         .menuName = QStringLiteral("mnuhledej"),
         .handler = [this] { search(); }},
        ui::reloadEntry(*this, QStringLiteral("&Znovunačtení")),
    });
}

// Adding and editing share ContactDialog and differ in the purpose passed; adding also supplies
// its own caption, while editRecord() passes none.
void AddressBookWindow::addRecord() {
    openEditDialog<ContactDialog>(ui::EditPurpose::Add,
                                  QStringLiteral("Přidání nového záznamu do adresáře"));
}

void AddressBookWindow::editRecord() {
    openEditDialog<ContactDialog>(ui::EditPurpose::Edit);
}

// The printout receives the whole window, not a record picked out here, so the choice of what to
// print lies with printContactCard().
void AddressBookWindow::printCurrent() {
    printContactCard(*this);
}

void AddressBookWindow::printAll() {
    printContactList(*this);
}

// SurnameSearch is opened as a modal dialog on this window, so the list cannot be used by hand
// while the search is open.
void AddressBookWindow::search() {
    ui::openModal<SurnameSearch>(*this);
}

}  // namespace velinor::addresses
