/*
 * Searches the address book window by surname, with SearchDialog working from the texts below.
 */
#include "frmHledejAd.h"

#include "frmAdresář.h"
#include "ui/common/Forms.h"

using namespace velinor;

namespace {
const ui::SearchValues kSurnameSearch{
    .dialog = QStringLiteral("frmHledejAd"),
    .caption = QStringLiteral("Hledej  (podle příjmení)"),
    .icon = QStringLiteral("addresses"),
    .txtdot1 = QStringLiteral(" WHERE (([Adresář]![Příjmení] Like \"*"),
    .txtdot2 = QStringLiteral("*\"))"),
};
}  // namespace

// loadForm supplies the list, as the caller passes none.
frmHledejAd::frmHledejAd() : SearchDialog(kSurnameSearch, &ui::loadForm<frmAdresář>()) {}
