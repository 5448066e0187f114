/*
 * Sets up a date-range search over the orders list: the table below supplies texts and query
 * pieces, the DateRangeSearch base does the searching.
 */
#include "frmHledejZakázky1.h"

#include "frmZakázky.h"
#include "ui/common/Forms.h"
#include "ui/common/ModuleVariables.h"
#include "ui/common/OperatingMode.h"

using namespace velinor;

namespace {
// Each WHERE piece breaks off after "Between #" with two brackets still open, so the dates and the
// closing brackets have to be appended before the ORDER BY piece.
const ui::DateRangeValues kOrderDates{
    .dialog = QStringLiteral("frmHledejZakázky1"),
    .caption = QStringLiteral("Hledej"),
    .icon = QStringLiteral("orders"),
    .frame = QStringLiteral("Hledej podle :"),
    .options = {{QStringLiteral("Option1"), QStringLiteral("datumu revize"),
                 QStringLiteral("Text1"), QStringLiteral(" WHERE (((Zakázky.datum) Between #"),
                 QStringLiteral(" ORDER BY Zakázky.Datum")},
                {QStringLiteral("Option2"), QStringLiteral("datumu předchozí revize"),
                 QStringLiteral("Text11"), QStringLiteral(" WHERE (((Zakázky.Předchozí) Between #"),
                 QStringLiteral(" ORDER BY Zakázky.Předchozí")}},
    .rememberedFrom = &zakazkyDatumOd,
    .rememberedTo = &zakazkyDatumDo,
};
}  // namespace

frmHledejZakázky1::frmHledejZakázky1()
    : DateRangeSearch(kOrderDates, &ui::loadForm<frmZakázky>()) {}

// The base loads first; the general-mode wording and the disabled second option are then laid over
// its result.
void frmHledejZakázky1::Form_Load() {
    DateRangeSearch::Form_Load();
    if (ui::modeText() == ui::kModeGeneral) {
        Option1[0]->setText(QStringLiteral("datumu"));
        Option1[1]->setEnabled(false);
    }
}
