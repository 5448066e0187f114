/*
 * Describes the company search to the shared SearchDialog as data alone: the window's texts and
 * icon, the pieces of an SQL condition and the four fields to choose from. The constructor hands
 * this table and the companies list to the base class, and no search logic stands here.
 */
#include "CompanySearch.h"

#include "kinds/Companies.h"

namespace velinor::companies {

namespace company = kinds::companies;

namespace {
// Set in order around a field and the typed string, the three txtdot pieces read WHERE
// (((Podnik.field) Like "*string*")). The brackets balance only when all three are used, and each
// option brings the Order By for its own field.
const ui::SearchValues kCompanySearch{
    .dialog = QStringLiteral("frmHledej"),
    .caption = QStringLiteral("Hledej"),
    .icon = QStringLiteral("companies"),
    .label = QStringLiteral("Hledaný řetězec :"),
    .ok = {QStringLiteral("cmdHledej"), QStringLiteral("&Hledej")},
    .cancel = {QStringLiteral("cmdStorno"), QStringLiteral("&Storno")},
    .txtdot1 = QStringLiteral("  WHERE (((Podnik."),
    .txtdot2 = QStringLiteral(") Like \"*"),
    .txtdot3 = QStringLiteral("*\"))"),
    .frame = QStringLiteral("Hledej podle :"),
    // Top to bottom as they stand in the frame.
    .options = {{QStringLiteral("Option1(0)"), QStringLiteral("Názvu podniku"), company::kName,
                 QStringLiteral(" Order By Podnik.Podnik")},
                {QStringLiteral("Option1(3)"), QStringLiteral("Jména kontaktní osoby"),
                 company::kContact, QStringLiteral(" Order By Podnik.Kontakt")},
                {QStringLiteral("Option1(2)"), QStringLiteral("Města"), company::kTown,
                 QStringLiteral(" Order By Podnik.Město")},
                {QStringLiteral("Option1(1)"), QStringLiteral("Ulice"), company::kStreet,
                 QStringLiteral(" Order By Podnik.Ulice")}},
    .emptyString = {QStringLiteral("Nebyl zadán požadovaný řetězec, podle kterého se má hledat!"),
                    QStringLiteral("Chyba"), ui::BoxIcon::Error},
};
}  // namespace

CompanySearch::CompanySearch(ui::ListWindow& companies)
    : SearchDialog(kCompanySearch, &companies) {}

}  // namespace velinor::companies
