/*
 * Builds the address book window: a grid of contacts on one tab, the details of a contact on the
 * other, and the menus that act on them. Fixed tables describe the query, the columns and the
 * detail labels for the ui classes to work from. The menu handlers are thin: they open the edit or
 * search dialog or pass the window to the print functions. What a dialog needs reaches it through
 * the flag adresaNova or through loadForm, not through constructor arguments.
 */
#include "frmAdresář.h"

#include "AddressPrintouts.h"
#include "data/QueryTexts.h"
#include "frmEditaceAdres.h"
#include "frmHledejAd.h"
#include "ui/common/ModuleVariables.h"

using namespace velinor;

namespace {
// Base query and sort clause stay apart because the search's WHERE has to go between them.
// currentBaseText is the address of sqlAdresar, a variable shared beyond this window. The ID is a
// column of the grid only; the detail tab has no label for it.
const ui::ListValues kAddresses{
    .window = QStringLiteral("frmAdresář"),
    .caption =
        QStringLiteral("Adresář (kontakty, které nejsou uvedeny v seznamu zakázek, ani podniků)"),
    .twipsSize = {9600, 6000},
    .style = ui::ListStyle::SizableNoMaximize,
    .icon = QStringLiteral("addresses"),
    .recordSource = QStringLiteral("DataAdresář"),
    .grid = QStringLiteral("gridAdresář"),
    .columns = {{QStringLiteral("Příjmení"), QStringLiteral("Příjmení")},
                {QStringLiteral("Jméno"), QStringLiteral("Jméno")},
                {QStringLiteral("Ulice"), QStringLiteral("Ulice")},
                {QStringLiteral("Město"), QStringLiteral("Město")},
                {QStringLiteral("PSČ"), QStringLiteral("PSČ")},
                {QStringLiteral("Telefon"), QStringLiteral("Telefon")},
                {QStringLiteral("Mobil"), QStringLiteral("Mobil")},
                {QStringLiteral("Fax"), QStringLiteral("Fax")},
                {QStringLiteral("E-mail"), QStringLiteral("E-mail")},
                {QStringLiteral("Poznámka"), QStringLiteral("Poznámka")},
                {QStringLiteral("ID"), QStringLiteral("ID")}},
    .baseQueryBox = QStringLiteral("txtDataAdresář"),
    .baseQuery = queries::frmAdresář::txtDataAdresář,
    .sortClause = queries::frmAdresář::sortClause,
    .currentBaseText = &sqlAdresar,
    .hasCounter = true,
    .limitMessage = QStringLiteral("V databázi adres musí zůstat alespoň jeden záznam!"),
};

// One column of captions with their values; the note to their right.
const std::vector<ui::DetailItem> kDetail{
    {.caption = QStringLiteral("Příjmení :"),
     .captionLabel = QStringLiteral("Label1(0)"),
     .valueLabel = QStringLiteral("Label13"),
     .field = QStringLiteral("Příjmení"),
     .row = 0},
    {.caption = QStringLiteral("Jméno :"),
     .captionLabel = QStringLiteral("Label1(1)"),
     .valueLabel = QStringLiteral("Label2"),
     .field = QStringLiteral("Jméno"),
     .row = 1},
    {.caption = QStringLiteral("Ulice :"),
     .captionLabel = QStringLiteral("Label1(2)"),
     .valueLabel = QStringLiteral("Label3"),
     .field = QStringLiteral("Ulice"),
     .row = 2},
    {.caption = QStringLiteral("Město :"),
     .captionLabel = QStringLiteral("Label1(3)"),
     .valueLabel = QStringLiteral("Label4"),
     .field = QStringLiteral("Město"),
     .row = 3},
    {.caption = QStringLiteral("PSČ :"),
     .captionLabel = QStringLiteral("Label1(4)"),
     .valueLabel = QStringLiteral("Label5"),
     .field = QStringLiteral("PSČ"),
     .row = 4},
    {.caption = QStringLiteral("Telefon :"),
     .captionLabel = QStringLiteral("Label1(5)"),
     .valueLabel = QStringLiteral("Label6"),
     .field = QStringLiteral("Telefon"),
     .row = 5},
    {.caption = QStringLiteral("Mobil :"),
     .captionLabel = QStringLiteral("Label1(9)"),
     .valueLabel = QStringLiteral("Label9"),
     .field = QStringLiteral("Mobil"),
     .row = 6},
    {.caption = QStringLiteral("Fax :"),
     .captionLabel = QStringLiteral("Label1(6)"),
     .valueLabel = QStringLiteral("Label7"),
     .field = QStringLiteral("Fax"),
     .row = 7},
    {.caption = QStringLiteral("E-mail :"),
     .captionLabel = QStringLiteral("Label1(7)"),
     .valueLabel = QStringLiteral("Label8"),
     .field = QStringLiteral("E-mail"),
     .row = 8},
};
// Column 1, row 0 puts the note level with the surname. Label1(8) is the number the captions above
// leave free: they use 0 to 7, and 9 for the mobile.
const ui::DetailNote kNote{.caption = QStringLiteral("Poznámka :"),
                           .captionLabel = QStringLiteral("Label1(8)"),
                           .box = QStringLiteral("txtpozn"),
                           .field = QStringLiteral("Poznámka"),
                           .column = 1,
                           .row = 0};
}  // namespace

// The base class is built first, from kAddresses, so grid() and dataSource() can be used here. The
// detail panel gets the list's own data source and so needs no query of its own.
frmAdresář::frmAdresář() : ListWindow(kAddresses) {
    SSTab1 = new ui::TabControl(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(&grid(), QStringLiteral("Seznam"));
    detail = new ui::DetailPanel(dataSource(), kDetail, kNote, this);
    SSTab1->addTab(detail, QStringLiteral("Detail"));
    setContent(SSTab1);

    const QString edit = QStringLiteral("Úpravy");
    const QString print = QStringLiteral("Tisk");
    // Entries with the same menuName belong to one menu, so mnuu holds three items and mnut two.
    // The last two entries have no item and act from the menu itself. mnusmaž_Click and
    // mnureset_Click are inherited from ListWindow. Ctrl+X deletes a record here and Ctrl+A prints
    // one, in place of the usual cut and select all.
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
        {.menu = print,
         .menuName = QStringLiteral("mnut"),
         .item = QStringLiteral("Aktuální záznam"),
         .itemName = QStringLiteral("mnuaktual"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+A")),
         .handler = [this] { mnuaktual_Click(); }},
        {.menu = print,
         .menuName = QStringLiteral("mnut"),
         .item = QStringLiteral("Celý seznam"),
         .itemName = QStringLiteral("mnucely"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+P")),
         .handler = [this] { mnucely_Click(); }},
        {.menu = QStringLiteral("&Hledej"),
         .menuName = QStringLiteral("mnuhledej"),
         .handler = [this] { mnuhledej_Click(); }},
        {.menu = QStringLiteral("&Znovunačtení"),
         .menuName = QStringLiteral("mnureset"),
         .handler = [this] { mnureset_Click(); }},
    });
}

// frmEditaceAdres has no constructor arguments, so it learns its task from adresaNova: 1 adds a
// contact, 0 edits the current one.
void frmAdresář::mnupřidej_Click() {
    addCommand<frmEditaceAdres>(adresaNova, QStringLiteral("Přidání nového záznamu do adresáře"));
}

// The same dialog as for adding; the value of adresaNova tells the two apart.
void frmAdresář::mnuedit_Click() {
    editCommand<frmEditaceAdres>(adresaNova);
}

void frmAdresář::mnuaktual_Click() {
    printContactCard(*this);
}

void frmAdresář::mnucely_Click() {
    printContactList(*this);
}

// Runs modally, so the list's menus wait until the search is closed. The dialog's constructor
// finds this window through loadForm.
void frmAdresář::mnuhledej_Click() {
    ui::execModal(ui::loadForm<frmHledejAd>());
}
