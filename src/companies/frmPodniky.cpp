/*
 * Shows the companies as a grid and a detail panel and starts the actions on them from menus.
 * kCompanies describes the list to the ListWindow base, and the constructor adds the tabs and the
 * menu entries that call the Click methods. Adding, editing and searching run as modal dialogs,
 * while the printouts receive the window itself. Both ways of deleting first ask the database
 * whether an order names the company: deleteAllowed for the current record, mnutotal_Click for the
 * companies shown.
 */
#include "frmPodniky.h"

#include <set>

#include "CompanyDetail.h"
#include "CompanyPrintouts.h"
#include "data/NameQuery.h"
#include "data/QueryTexts.h"
#include "frmEditacePodniku.h"
#include "frmHledej.h"
#include "frmPřidejPodnik.h"
#include "ui/common/AppFolder.h"
#include "ui/common/Busy.h"
#include "ui/common/ErrorBox.h"
#include "ui/common/ModuleVariables.h"

using namespace velinor;
namespace q = velinor::queries::frmPodniky;

namespace {
// currentBaseText takes the address of the module variable sqlPodniky, not its text, so the base
// class works with the variable itself and not with a copy made at start-up.
const ui::ListValues kCompanies{
    .window = QStringLiteral("frmPodniky"),
    .caption = QStringLiteral("Seznam podniků"),
    .twipsSize = {9600, 6300},
    .style = ui::ListStyle::FixedDialog,
    .icon = QStringLiteral("companies"),
    .recordSource = QStringLiteral("dataPodniky"),
    .grid = QStringLiteral("gridPodniky"),
    .columns = {{QStringLiteral("Podnik"), QStringLiteral("Podnik")},
                {QStringLiteral("Ulice"), QStringLiteral("Ulice")},
                {QStringLiteral("Město"), QStringLiteral("Město")},
                {QStringLiteral("PSČ"), QStringLiteral("PSČ")},
                {QStringLiteral("Kontakt"), QStringLiteral("Kontakt")},
                {QStringLiteral("Telefon"), QStringLiteral("Telefon")},
                {QStringLiteral("Fax"), QStringLiteral("Fax")},
                {QStringLiteral("Mobil"), QStringLiteral("Mobil")},
                {QStringLiteral("E-mail"), QStringLiteral("E-mail")},
                {QStringLiteral("IČO"), QStringLiteral("IČO")},
                {QStringLiteral("DIČ"), QStringLiteral("DIČ")},
                {QStringLiteral("Poznámka"), QStringLiteral("Poznámka")},
                {QStringLiteral("ID"), QStringLiteral("ID")}},
    .baseQueryBox = QStringLiteral("txtDataPodniky"),
    .baseQuery = q::txtDataPodniky,
    .sortClause = q::sortClause,
    .currentBaseText = &sqlPodniky,
    .hasCounter = true,
    .limitMessage = QStringLiteral("V databázi podniků musí zůstat alespoň jeden záznam!"),
};

const ui::Notice kInUse{QStringLiteral("Na záznam, který chcete smazat se vážou data v seznamu "
                                       "objednávek!"),
                        QStringLiteral("Chyba"), ui::BoxIcon::Error};
}  // namespace

frmPodniky::frmPodniky() : ListWindow(kCompanies) {
    // The tab control gets this window as its parent, so Qt deletes it with the window; the public
    // pointer does not own it.
    SSTabPodniky = new ui::TabControl(this);
    SSTabPodniky->setObjectName(QStringLiteral("SSTabPodniky"));
    SSTabPodniky->addTab(&grid(), QStringLiteral("Seznam"));
    // The panel is built on the list's own data source and so needs no recordset or query of its
    // own.
    detail = new ui::DetailPanel(dataSource(), companyDetailItems(CompanyDetailIn::CompaniesList),
                                 companyDetailNote(CompanyDetailIn::CompaniesList), this);
    SSTabPodniky->addTab(detail, QStringLiteral("Detail"));
    setContent(SSTabPodniky);
    // Column 0 is Podnik only because it stands first in kCompanies; a reordering there must be
    // followed here.
    grid().setColumnWidth(0, 160);

    // Entries with the same menu and menuName belong together: four under Úpravy, two under Tisk.
    // The last two name no item, only a menu with a handler. Ctrl+X deletes a record here and
    // Ctrl+A prints the current one, so neither has its usual editing meaning in this window.
    const QString edit = QStringLiteral("Úpravy");
    const QString print = QStringLiteral("Tisk");
    addMenus({
        {.menu = edit,
         .menuName = QStringLiteral("mnuupravy"),
         .item = QStringLiteral("Přidat záznam"),
         .itemName = QStringLiteral("mnupřidat"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+N")),
         .handler = [this] { mnupřidat_Click(); }},
        {.menu = edit,
         .menuName = QStringLiteral("mnuupravy"),
         .item = QStringLiteral("Editovat záznam"),
         .itemName = QStringLiteral("mnuedituj"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+E")),
         .handler = [this] { mnuedituj_Click(); }},
        {.menu = edit,
         .menuName = QStringLiteral("mnuupravy"),
         .item = QStringLiteral("Smazat záznam"),
         .itemName = QStringLiteral("mnusmaž"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+X")),
         .handler = [this] { mnusmaž_Click(); }},
        {.menu = edit,
         .menuName = QStringLiteral("mnuupravy"),
         .item = QStringLiteral("Smazat podniky neobsažené v seznamu zakázek"),
         .itemName = QStringLiteral("mnutotal"),
         .handler = [this] { mnutotal_Click(); }},
        {.menu = print,
         .menuName = QStringLiteral("mnut"),
         .item = QStringLiteral("Aktuální záznam"),
         .itemName = QStringLiteral("mnutiskaktual"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+A")),
         .handler = [this] { mnutiskaktual_Click(); }},
        {.menu = print,
         .menuName = QStringLiteral("mnut"),
         .item = QStringLiteral("Celý seznam"),
         .itemName = QStringLiteral("mnutisksez"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+P")),
         .handler = [this] { mnutisksez_Click(); }},
        {.menu = QStringLiteral("&Hledej"),
         .menuName = QStringLiteral("mnuhledej"),
         .handler = [this] { mnuhledej_Click(); }},
        {.menu = QStringLiteral("&Znovuačtení"),
         .menuName = QStringLiteral("mnureset"),
         .handler = [this] { mnureset_Click(); }},
    });
}

// The dialog appends to this list's recordset, which it reaches through loadForm, and afterwards
// calls enableCounter on the list itself; nothing is left to do here when it closes.
void frmPodniky::mnupřidat_Click() {
    ui::execModal(ui::loadForm<frmPřidejPodnik>());
}

void frmPodniky::mnuedituj_Click() {
    ui::execModal(ui::loadForm<frmEditacePodniku>());
}

void frmPodniky::mnuhledej_Click() {
    ui::execModal(ui::loadForm<frmHledej>());
}

void frmPodniky::mnutiskaktual_Click() {
    printCompanyCard(*this);
}

void frmPodniky::mnutisksez_Click() {
    printCompanyList(*this);
}

// Makes a query for this one name and asks the database file, not the rows on screen. For a whole
// run of names keep one NameQuery, as mnutotal_Click does, instead of calling this for each.
bool frmPodniky::usedByOrders(const QString& name) const {
    data::NameQuery usage(ui::databasePath(), q::txtDuplicita, q::txtDuplicita2);
    return usage.finds(name);
}

// Takes the name from the current record, so the record to be deleted must be current already. A
// company that an order names is refused with kInUse, because orders refer to it by that name and
// would be left naming a company that is gone.
bool frmPodniky::deleteAllowed() {
    ui::hourglass(this);
    ui::doEvents();
    const bool used = usedByOrders(recordset().Fields(QStringLiteral("Podnik")).value().text());
    // The normal pointer returns before the message, so that the user does not answer the box
    // under an hourglass.
    ui::defaultPointer(this);
    if (used) ui::messageBox(this, kInUse);
    return !used;
}

void frmPodniky::mnutotal_Click() {
    ui::guarded(this, [this] {
        // The first company is current before any question is asked.
        recordset().MoveFirst();
        // The second question is asked only after a Yes to the first, since && stops at the first
        // false; a No to either deletes nothing. The first record stays current even then, as the
        // move has already been made.
        const bool confirmed =
            ui::messageBox(this,
                           QStringLiteral("Chcete opravdu smazat všechny podniky, které nejsou "
                                          "použity v seznamu zakázek ?"),
                           QStringLiteral("Dotaz"), ui::BoxIcon::Question,
                           ui::BoxButtons::YesNo) == ui::Answer::Yes &&
            ui::messageBox(
                this,
                QStringLiteral("Poslední varování - smazáním těchto položek v podstatě nic "
                               "nevyřešíte a někdy se Vám možná budou hodit. Doporučuji Vám "
                               "alespoň si předem zálohovat soubor VELINOR.MDB !!! CHCETE "
                               "OPRAVDU TEĎ HNED POLOŽKY SMAZAT ?"),
                QStringLiteral("Varování !"), ui::BoxIcon::Warning,
                ui::BoxButtons::YesNo) == ui::Answer::Yes;
        if (confirmed) {
            ui::hourglass(this);
            ui::doEvents();
            // The companies shown, the file asked once per name, the unused
            // ones deleted in one transaction.
            data::NameQuery usage(ui::databasePath(), q::txtDuplicita, q::txtDuplicita2);
            // A false result leaves the lambda at once, so enableCounter is skipped; after a
            // completed delete, or a No to the questions, it is reached.
            if (!deleteShownWhere(
                    [&](const ui::RecordView& company) {
                        // True marks a company for deletion, hence the negation: a name found in
                        // the orders gives false and the company stays.
                        return !usage.finds(company.value(QStringLiteral("Podnik")).text());
                    },
                    LimitCheck::WhenSelected))
                return;
        }
        enableCounter();
    });
}
