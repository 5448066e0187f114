#include "CompanyAddDialog.h"

#include "CompanyBoxes.h"
#include "CompanyQueries.h"
#include "data/NameQuery.h"
#include "ui/lists/ListWindow.h"
#include "ui/services/Busy.h"

namespace velinor::companies {

CompanyAddDialog::CompanyAddDialog(ui::ListWindow& companies)
    : EditDialog({.dialog = QStringLiteral("frmPřidejPodnik"),
                  .caption = QStringLiteral("Přidání nového záznamu"),
                  .twipsSize = {7800, 5400},
                  .icon = QStringLiteral("companies"),
                  .boxes = companyBoxes(true),
                  .countsAfterSave = true},
                 companies, ui::EditPurpose::Add) {}

QString CompanyAddDialog::newName() const {
    return boxText(QStringLiteral("txtzadání(1)"));
}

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
             data::NameQuery duplicate(list().database(), queries::duplicateFront,
                                       queries::duplicateBack);
             const bool exists = duplicate.finds(newName());
             ui::defaultPointer(this);
             return exists;
         },
         {QStringLiteral("Stejný název podniku již existuje!"), QStringLiteral("Chyba"),
          ui::BoxIcon::Error}},
    };
}

}  // namespace velinor::companies
