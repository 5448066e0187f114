/*
 * Searches the address book by surname, with SearchDialog working from the fixed texts below.
 */
#include "SurnameSearch.h"

namespace velinor::addresses {

namespace {
// Around Nov the two txtdot texts read Like "*Nov*", and the second closes both brackets.
const ui::SearchValues kSurnameSearch{
    .dialog = QStringLiteral("frmHledejAd"),
    .caption = QStringLiteral("Hledej  (podle příjmení)"),
    .icon = QStringLiteral("addresses"),
    .txtdot1 = QStringLiteral(" WHERE (([Adresář]![Příjmení] Like \"*"),
    .txtdot2 = QStringLiteral("*\"))"),
};
}  // namespace

SurnameSearch::SurnameSearch(ui::ListWindow& addresses)
    : SearchDialog(kSurnameSearch, &addresses) {}

}  // namespace velinor::addresses
