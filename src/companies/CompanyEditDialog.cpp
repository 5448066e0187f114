/*
 * Sets up the shared EditDialog for changing a company; companyBoxes(false) leaves out the name
 * box, so orders that name the company still match it.
 */
#include "CompanyEditDialog.h"

#include "CompanyBoxes.h"

namespace velinor::companies {

CompanyEditDialog::CompanyEditDialog(ui::ListWindow& companies)
    : EditDialog({.dialog = QStringLiteral("frmEditacePodniku"),
                  .caption = QStringLiteral("Editace záznamu"),
                  .twipsSize = {7800, 5000},
                  .icon = QStringLiteral("companies"),
                  .boxes = companyBoxes(false)},
                 companies, ui::EditPurpose::Edit) {}

}  // namespace velinor::companies
