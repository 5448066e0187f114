/*
 * Searches the diary by date range: it gives DateRangeSearch the start of the condition, the sort
 * clause and the places of the remembered dates.
 */
#include "frmHledejDi2.h"

#include "data/QueryTexts.h"
#include "frmDiář.h"
#include "ui/common/Forms.h"
#include "ui/common/ModuleVariables.h"

using namespace velinor;

namespace {
// The fragment stops right after an opening # with two parentheses still open, so the text that
// follows must begin with a date and close both. The remembered dates are passed as addresses of
// shared variables, so they are not tied to the life of one dialog.
const ui::DateRangeValues kDiaryDates{
    .dialog = QStringLiteral("frmHledejDi2"),
    .caption = QStringLiteral("Hledej "),
    .icon = QStringLiteral("diary"),
    .options = {{.name = {},
                 .caption = {},
                 .fragmentBox = QStringLiteral("Text1"),
                 .fragment = QStringLiteral(" WHERE (((Diář.datum) Between #"),
                 .sortClause = queries::frmDiář::sortClause}},
    .rememberedFrom = &diarDatumOd,
    .rememberedTo = &diarDatumDo,
    // The counter is refreshed whether the search ran or the range was refused.
    .counterEvenWhenRefused = true,
};
}  // namespace

frmHledejDi2::frmHledejDi2() : DateRangeSearch(kDiaryDates, &ui::loadForm<frmDiář>()) {}
