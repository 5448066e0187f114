/*
 * Sets up the shared EditDialog for a new company: addValues() gives the texts and boxes, checks()
 * the conditions that refuse it. Both constructors use the same values and differ only in what
 * they pass on, a list window or records with a recordset.
 */
#include "CompanyAddDialog.h"

#include "CompanyBoxes.h"
#include "CompanyQueries.h"
#include "records/CompanyRules.h"
#include "ui/lists/ListWindow.h"
#include "ui/services/Busy.h"

namespace velinor::companies {

namespace {
ui::EditValues addValues() {
    return {.dialog = QStringLiteral("frmPřidejPodnik"),
            .caption = QStringLiteral("Přidání nového záznamu"),
            .twipsSize = {7800, 5400},
            .icon = QStringLiteral("companies"),
            .boxes = companyBoxes(true),
            .countsAfterSave = true};
}
}  // namespace

CompanyAddDialog::CompanyAddDialog(ui::ListWindow& companies)
    : EditDialog(addValues(), companies, ui::EditPurpose::Add) {}

CompanyAddDialog::CompanyAddDialog(records::Records& records, data::Recordset& companies)
    : EditDialog(addValues(), records, companies, ui::EditPurpose::Add) {}

// The box name must match the one companyBoxes(true) gives the name box.
QString CompanyAddDialog::newName() const {
    return boxText(QStringLiteral("txtzadání(1)"));
}

// Each condition returns true to refuse. The empty name is listed first, since it can be told
// without a query.
std::vector<ui::EditCheck> CompanyAddDialog::checks() {
    return {
        // A name of blanks is a name.
        {[this] { return newName().isEmpty(); },
         {QStringLiteral("Nebyl zadán název podniku!"), QStringLiteral("Informace"),
          ui::BoxIcon::Question}},
        // The whole table, whatever the list shows; letter case and trailing
        // blanks do not make another name.
        {[this] {
             ui::hourglass(this);
             ui::doEvents();
             const bool exists = records::CompanyRules(runRecords().connection()).exists(newName());
             ui::defaultPointer(this);
             return exists;
         },
         {QStringLiteral("Stejný název podniku již existuje!"), QStringLiteral("Chyba"),
          ui::BoxIcon::Error}},
    };
}

}  // namespace velinor::companies
