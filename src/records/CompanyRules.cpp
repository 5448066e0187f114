/*
 * Decides whether a company name is already in use, in two ways: sameName compares two strings in
 * memory, while names_ and usage_ query the companies and the orders with the name set between a
 * front and a back text.
 */
#include "CompanyRules.h"

#include "data/CzechCollator.h"
#include "data/Database.h"

namespace velinor::records {

const QString CompanyRules::kNameFront =
    QStringLiteral("SELECT Podnik.Podnik\r\nFROM Podnik\r\nWHERE (((Podnik.Podnik)=\"");
const QString CompanyRules::kNameBack = QStringLiteral("\"))");
const QString CompanyRules::kUsageFront =
    QStringLiteral("SELECT Zakázky.Podnik\r\nFROM Zakázky\r\nWHERE (((Zakázky.Podnik)=\"");
const QString CompanyRules::kUsageBack = QStringLiteral("\"))");

// Only trailing spaces are dropped, so "Msto  " equals "Msto" but " Msto" does not.
bool CompanyRules::sameName(const QString& a, const QString& b) {
    const auto trimmed = [](QString s) {
        while (s.endsWith(u' ')) s.chop(1);
        return s.toUtf8();
    };
    // Named variables, because the views passed to the collator point into their bytes.
    const QByteArray x = trimmed(a), y = trimmed(b);
    return data::CzechCollator::instance().compare(std::string_view(x.constData(), x.size()),
                                                   std::string_view(y.constData(), y.size())) == 0;
}

CompanyRules::CompanyRules(const std::shared_ptr<data::Database>& database)
    : names_(database, kNameFront, kNameBack), usage_(database, kUsageFront, kUsageBack) {}

}  // namespace velinor::records
