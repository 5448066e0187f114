/*
 * Sets up the shared edit dialog for a company and points it at the recordset of the companies
 * list, so that both work on the same current record.
 */
#include "frmEditacePodniku.h"

#include "CompanyBoxes.h"
#include "frmPodniky.h"
#include "ui/common/Forms.h"

using namespace velinor;

frmEditacePodniku::frmEditacePodniku()
    : EditDialog({.dialog = QStringLiteral("frmEditacePodniku"),
                  .caption = QStringLiteral("Editace záznamu"),
                  .twipsSize = {7800, 5000},
                  .icon = QStringLiteral("companies"),
                  .boxes = companyBoxes(false)}) {}

data::Recordset& frmEditacePodniku::records() const {
    return ui::loadForm<frmPodniky>().recordset();
}
