/*
 * Gives the shared search dialog the two halves of a Like condition on Předmět; the asterisks
 * around the typed text let it match anywhere.
 */
#include "DiarySubjectSearch.h"

namespace velinor::diary {

namespace {
const ui::SearchValues kSubjectSearch{
    .dialog = QStringLiteral("frmHledejDi1"),
    .caption = QStringLiteral("Hledej     ( podle PŘEDMĚTU )"),
    .icon = QStringLiteral("diary"),
    .txtdot1 = QStringLiteral(" WHERE (([Diář]![Předmět] Like \"*"),
    .txtdot2 = QStringLiteral("*\"))"),
};
}  // namespace

DiarySubjectSearch::DiarySubjectSearch(ui::ListWindow& diary)
    : SearchDialog(kSubjectSearch, &diary) {}

}  // namespace velinor::diary
