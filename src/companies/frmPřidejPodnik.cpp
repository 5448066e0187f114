#include "frmPřidejPodnik.h"

#include "CompanyBoxes.h"
#include "data/NameQuery.h"
#include "data/QueryTexts.h"
#include "frmPodniky.h"
#include "ui/common/AppFolder.h"
#include "ui/common/Busy.h"
#include "ui/common/Forms.h"

using namespace velinor;

frmPřidejPodnik::frmPřidejPodnik()
    : EditDialog({.dialog = QStringLiteral("frmPřidejPodnik"),
                  .caption = QStringLiteral("Přidání nového záznamu"),
                  .twipsSize = {7800, 5400},
                  .icon = QStringLiteral("companies"),
                  .boxes = companyBoxes(true)}) {}

QString frmPřidejPodnik::newName() const {
    return boxText(QStringLiteral("txtzadání(1)"));
}

data::Recordset& frmPřidejPodnik::records() const {
    // The list loads hidden when the order dialog adds a company without it.
    return ui::loadForm<frmPodniky>().recordset();
}

std::vector<ui::EditCheck> frmPřidejPodnik::checks() {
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
             data::NameQuery duplicate(ui::databasePath(), queries::frmPřidejPodnik::txtDuplicita,
                                       queries::frmPřidejPodnik::txtDuplicita2);
             const bool exists = duplicate.finds(newName());
             ui::defaultPointer(this);
             return exists;
         },
         {QStringLiteral("Stejný název podniku již existuje!"), QStringLiteral("Chyba"),
          ui::BoxIcon::Error}},
    };
}

void frmPřidejPodnik::afterSave() {
    ui::loadForm<frmPodniky>().enableCounter();
}
