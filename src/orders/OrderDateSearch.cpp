/*
 * Supplies the captions and query pieces for a date range search over the orders list and adapts
 * the choices to the list's operating mode. The base class receives the pieces at construction;
 * load() then adjusts the option buttons through the look of the current mode.
 */
#include "OrderDateSearch.h"

#include <QRadioButton>

#include "OrderLook.h"
#include "kinds/Orders.h"
#include "ui/lists/ListWindow.h"

namespace velinor::orders {

namespace {
// The order of the options matters: load() reaches them by index, 0 for the order's date and 1 for
// the previous revision. Each condition stops right after the # that opens the first date literal.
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
};
}  // namespace

OrderDateSearch::OrderDateSearch(ui::ListWindow& orders) : DateRangeSearch(kOrderDates, orders) {}

void OrderDateSearch::load() {
    DateRangeSearch::load();
    // The second option searches the previous revisions.
    if (orderLook(list()->mode()).hides(kinds::orders::kPrevious)) {
        // With the previous revision hidden, one date is left to search, so its caption needs no
        // qualifier.
        option(0)->setText(QStringLiteral("datumu"));
        option(1)->setEnabled(false);
    }
}

}  // namespace velinor::orders
