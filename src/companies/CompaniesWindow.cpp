/*
 * Shows the companies as a list with a detail tab and ties each menu command to a method. The
 * queries, captions and limit message come from one constant passed to ListWindow, and the dialogs
 * and printouts are handed the window itself. The single delete is checked by deleteAllowed(), and
 * the bulk delete applies the same usage rule to each company shown. Renaming is kept apart from
 * editing, because orders refer to a company by its name.
 */
#include "CompaniesWindow.h"

#include "CompanyAddDialog.h"
#include "CompanyBlock.h"
#include "CompanyEditDialog.h"
#include "CompanyPrintouts.h"
#include "CompanyQueries.h"
#include "CompanyRenameDialog.h"
#include "CompanySearch.h"
#include "kinds/Companies.h"
#include "records/CompanyRules.h"
#include "ui/controls/DetailPanel.h"
#include "ui/controls/TabControl.h"
#include "ui/export/SaveAsSpreadsheet.h"
#include "ui/lists/DeletedRecordsDialog.h"
#include "ui/services/Busy.h"
#include "ui/services/ErrorBox.h"

namespace velinor::companies {

namespace company = kinds::companies;

namespace {
// The base query and the sort clause stay two separate texts, because a search puts its condition
// between them.
const ui::ListValues kCompanies{
    .window = QStringLiteral("frmPodniky"),
    .caption = QStringLiteral("Seznam podniků"),
    .twipsSize = {9600, 6300},
    .style = ui::ListStyle::Dialog,
    .icon = QStringLiteral("companies"),
    .recordSource = QStringLiteral("dataPodniky"),
    .grid = QStringLiteral("gridPodniky"),
    .kind = company::kTable,
    .baseQueryBox = QStringLiteral("txtDataPodniky"),
    .baseQuery = queries::baseQuery,
    .sortClause = queries::sortClause,
    .hasCounter = true,
    .limitMessage = QStringLiteral("V databázi podniků musí zůstat alespoň jeden záznam!"),
};

const ui::Notice kInUse{QStringLiteral("Na záznam, který chcete smazat se vážou data v seznamu "
                                       "objednávek!"),
                        QStringLiteral("Chyba"), ui::BoxIcon::Error};
}  // namespace

CompaniesWindow::CompaniesWindow(ui::ListContext context)
    : ListWindow(kCompanies, std::move(context)) {
    // The tabs and the detail panel are given this window as their parent, which deletes them with
    // it; the raw pointers own nothing.
    tabs_ = new ui::TabControl(this);
    tabs_->setObjectName(QStringLiteral("SSTabPodniky"));
    tabs_->addTab(&grid(), QStringLiteral("Seznam"));
    // The panel is built on the window's own data source, the one renameCompany() requeries. For
    // CompaniesList the caption labels get no names of their own; those are filled in only for the
    // orders list.
    detail_ = new ui::DetailPanel(dataSource(), companyDetailItems(CompanyDetailIn::CompaniesList),
                                  companyDetailNote(CompanyDetailIn::CompaniesList), this);
    tabs_->addTab(detail_, QStringLiteral("Detail"));
    setContent(tabs_);
    grid().setColumnWidth(0, 160);

    const QString edit = QStringLiteral("Úpravy");
    const QString print = QStringLiteral("Tisk");
    // The handlers hold only the window pointer, so they are valid for as long as the window
    // lives. Ctrl+X deletes the record here and Ctrl+A prints the current one, in place of the
    // usual cut and select all.
    addMenus({
        {.menu = edit,
         .menuName = QStringLiteral("mnuupravy"),
         .item = QStringLiteral("Přidat záznam"),
         .itemName = QStringLiteral("mnupřidat"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+N")),
         .handler = [this] { addRecord(); }},
        {.menu = edit,
         .menuName = QStringLiteral("mnuupravy"),
         .item = QStringLiteral("Editovat záznam"),
         .itemName = QStringLiteral("mnuedituj"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+E")),
         .handler = [this] { editRecord(); }},
        {.menu = edit,
         .menuName = QStringLiteral("mnuupravy"),
         .item = QStringLiteral("Smazat záznam"),
         .itemName = QStringLiteral("mnusmaž"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+X")),
         .handler = [this] { deleteRecord(); }},
        {.menu = edit,
         .menuName = QStringLiteral("mnuupravy"),
         .item = QStringLiteral("Přejmenovat podnik…"),
         .itemName = QStringLiteral("mnupřejmenuj"),
         .handler = [this] { renameCompany(); }},
        ui::restoreDeletedEntry(*this, edit, QStringLiteral("mnuupravy")),
        ui::sortEntry(*this, edit, QStringLiteral("mnuupravy")),
        {.menu = edit,
         .menuName = QStringLiteral("mnuupravy"),
         .item = QStringLiteral("Smazat podniky neobsažené v seznamu zakázek"),
         .itemName = QStringLiteral("mnutotal"),
         .handler = [this] { deleteUnusedCompanies(); }},
        {.menu = print,
         .menuName = QStringLiteral("mnut"),
         .item = QStringLiteral("Aktuální záznam"),
         .itemName = QStringLiteral("mnutiskaktual"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+A")),
         .handler = [this] { printCurrent(); }},
        {.menu = print,
         .menuName = QStringLiteral("mnut"),
         .item = QStringLiteral("Celý seznam"),
         .itemName = QStringLiteral("mnutisksez"),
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
        ui::reloadEntry(*this, QStringLiteral("&Znovuačtení")),
    });
}

void CompaniesWindow::addRecord() {
    ui::openModal<CompanyAddDialog>(*this);
}

// The dialog has no box for the name; renameCompany() is the way to change it.
void CompaniesWindow::editRecord() {
    ui::openModal<CompanyEditDialog>(*this);
}

// The dialog does the renaming itself before it closes as accepted, so only the view is left to
// refresh here. Cancelling, or a conflict with another user, ends in reject() and returns without
// a requery.
void CompaniesWindow::renameCompany() {
    CompanyRenameDialog dialog(*this);
    // load() reads the key and the name that save() needs later; when it fails there is nothing to
    // rename, and the dialog is not shown.
    if (!dialog.load()) return;
    ui::execModal(dialog);
    if (dialog.result() != QDialog::Accepted) return;
    // Shown at once, the renamed company current still.
    ui::guarded(this, QStringLiteral("show the renamed company"),
                [this] { dataSource().requery(); });
}

void CompaniesWindow::search() {
    ui::openModal<CompanySearch>(*this);
}

void CompaniesWindow::printCurrent() {
    printCompanyCard(*this);
}

void CompaniesWindow::printAll() {
    printCompanyList(*this);
}

// Asks through a rules object made for this one call, while deleteUnusedCompanies() keeps one
// object for its whole run.
bool CompaniesWindow::usedByOrders(const QString& name) const {
    return records::CompanyRules(database()).isUsed(name);
}

// Returns true when no order names the current company. The answer is kept in a local so that the
// normal pointer is back before the message box opens.
bool CompaniesWindow::deleteAllowed() {
    ui::hourglass(this);
    ui::doEvents();
    const bool used = usedByOrders(recordset().Fields(company::kName).value().text());
    ui::defaultPointer(this);
    if (used) ui::messageBox(this, kInUse);
    return !used;
}

// The questions and the delete all run inside ui::guarded, so an error thrown at any step is left
// to it.
void CompaniesWindow::deleteUnusedCompanies() {
    ui::guarded(this, QStringLiteral("delete the unused companies"), [this] {
        // The first company is current before any question is asked.
        recordset().MoveFirst();
        // The && stops at the first No, so the last warning appears only after a Yes to the first
        // question.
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
            records::CompanyRules rules(database());
            // The condition returns true for a company to delete, hence the negation. It holds
            // rules by reference, so that object must live until the call returns. A false result
            // leaves the lambda at once, without the recount below.
            if (!deleteShownWhere(
                    [&](const ui::RecordView& company) {
                        return !rules.isUsed(company.value(company::kName).text());
                    },
                    LimitCheck::WhenSelected))
                return;
        }
        // Reached after a finished delete and also after a No, since MoveFirst() has run by then
        // in both cases.
        scheduleRecordCount();
    });
}

}  // namespace velinor::companies
