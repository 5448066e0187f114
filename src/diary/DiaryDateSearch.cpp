#include "DiaryDateSearch.h"

#include "DiaryQueries.h"

namespace velinor::diary {

namespace {
const ui::DateRangeValues kDiaryDates{
    .dialog = QStringLiteral("frmHledejDi2"),
    .caption = QStringLiteral("Hledej "),
    .icon = QStringLiteral("diary"),
    .options = {{.name = {},
                 .caption = {},
                 .fragmentBox = QStringLiteral("Text1"),
                 .fragment = QStringLiteral(" WHERE (((Diář.datum) Between #"),
                 .sortClause = queries::sortClause}},
    // The counter is refreshed whether the search ran or the range was refused.
    .counterEvenWhenRefused = true,
};
}  // namespace

DiaryDateSearch::DiaryDateSearch(ui::ListWindow& diary) : DateRangeSearch(kDiaryDates, diary) {}

}  // namespace velinor::diary
