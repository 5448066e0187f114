/*
 * Configures the general search dialog for the orders list purely through data: one table of
 * captions and query pieces, handed to the base class together with the list, with no behaviour of
 * its own.
 */
#include "OrderFieldSearch.h"

#include "kinds/Orders.h"

namespace velinor::orders {

namespace order = kinds::orders;

namespace {
// The three txtdot pieces fit around a field name and the searched text: field F and text abc give
// WHERE (((Zakázky.F) Like "*abc*")). The brackets balance only across all three, so change them
// together. Each option pairs its field with a sort clause that starts with a space, so it can
// follow the condition directly.
const ui::SearchValues kOrderSearch{
    .dialog = QStringLiteral("frmhledejZakázky2"),
    .caption = QStringLiteral("Hledej"),
    .icon = QStringLiteral("orders"),
    .label = QStringLiteral("Hledaný řetězec :"),
    .ok = {QStringLiteral("cmdHledej"), QStringLiteral("&Hledej")},
    .cancel = {QStringLiteral("cmdstorno"), QStringLiteral("&Storno")},
    .txtdot1 = QStringLiteral("  WHERE (((Zakázky."),
    .txtdot2 = QStringLiteral(") Like \"*"),
    .txtdot3 = QStringLiteral("*\"))"),
    .frame = QStringLiteral("Hledej podle :"),
    // The first caption stays whatever the operating mode.
    .options = {{QStringLiteral("Option1(0)"), QStringLiteral("Předmětu revize"), order::kSubject,
                 QStringLiteral(" Order By Zakázky.Předmět_revize")},
                {QStringLiteral("Option1(1)"), QStringLiteral("Názvu podniku"), order::kCompany,
                 QStringLiteral(" Order By Zakázky.Podnik")},
                {QStringLiteral("Option1(2)"), QStringLiteral("Města"), order::kTown,
                 QStringLiteral(" Order By Zakázky.Město")},
                {QStringLiteral("Option1(3)"), QStringLiteral("Ulice"), order::kStreet,
                 QStringLiteral(" Order By Zakázky.Ulice")}},
    .emptyString = {QStringLiteral("Nebyl zadán požadovaný řetězec, podle kterého se má hledat!"),
                    QStringLiteral("Chyba"), ui::BoxIcon::Error},
};
}  // namespace

OrderFieldSearch::OrderFieldSearch(ui::ListWindow& orders) : SearchDialog(kOrderSearch, &orders) {}

}  // namespace velinor::orders
