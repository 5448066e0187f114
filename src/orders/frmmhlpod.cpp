/*
 * Runs a company search for the order dialog: matches go into that dialog's DataPodniky, and this
 * form keeps just the company text to fall back on. Form_Load has to read that text first, since a
 * search given up after no match and cancelled both write it back.
 */
#include "frmmhlpod.h"

#include "data/QueryTexts.h"
#include "frmeditaceZakázky.h"
#include "ui/common/AppFolder.h"
#include "ui/common/Busy.h"
#include "ui/common/Forms.h"
#include "ui/common/ModuleVariables.h"

using namespace velinor;
namespace q = velinor::queries::frmmhlpod;

namespace {
const ui::SearchValues kPicker{
    .dialog = QStringLiteral("frmmhlpod"),
    .caption = QStringLiteral("Hledej podnik"),
    .icon = QStringLiteral("companies"),
    .txtdot1 = q::txtdot1,
    .txtdot2 = q::txtdot2,
};

frmeditaceZakázky& orderDialog() {
    return ui::loadForm<frmeditaceZakázky>();
}
}  // namespace

frmmhlpod::frmmhlpod() : SearchDialog(kPicker, nullptr) {}

void frmmhlpod::Form_Load() {
    puvodniPodnik = orderDialog().txtpod->text();
}

QString frmmhlpod::sortClause() const {
    return q::sortClause;
}

bool frmmhlpod::apply(const QString& condition, const QString& sortClause) {
    frmeditaceZakázky& dialog = orderDialog();
    dialog.DataPodniky->setDatabaseName(ui::databasePath());
    dialog.DataPodniky->setRecordSource(condition + sortClause);
    // Comes after both settings and before the count, so that the count tells of this condition
    // and not of the previous list.
    dialog.DataPodniky->Refresh();
    if (dialog.DataPodniky->recordset().RecordCount() > 0) {
        dialog.Command1->setEnabled(true);
        return true;
    }
    ui::defaultPointer(this);
    // Yes returns false and leaves the company box alone for another string; any other answer
    // restores the box and returns true, although nothing was found.
    if (ui::messageBox(this,
                       QStringLiteral("Hledaný řetězec nebyl v databázi názvu podniků nalezen. "
                                      "Hledat jiný řetězec ?"),
                       QStringLiteral("Dotaz?"), ui::BoxIcon::Question,
                       ui::BoxButtons::YesNo) == ui::Answer::Yes)
        return false;
    dialog.txtpod->setText(puvodniPodnik);
    return true;
}

void frmmhlpod::cancelled() {
    orderDialog().txtpod->setText(puvodniPodnik);
}
