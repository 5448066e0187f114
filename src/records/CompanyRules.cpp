#include "CompanyRules.h"

#include "data/Database.h"

namespace velinor::records {

const QString CompanyRules::kNameFront =
    QStringLiteral("SELECT Podnik.Podnik\r\nFROM Podnik\r\nWHERE (((Podnik.Podnik)=\"");
const QString CompanyRules::kNameBack = QStringLiteral("\"))");
const QString CompanyRules::kUsageFront =
    QStringLiteral("SELECT Zakázky.Podnik\r\nFROM Zakázky\r\nWHERE (((Zakázky.Podnik)=\"");
const QString CompanyRules::kUsageBack = QStringLiteral("\"))");

CompanyRules::CompanyRules(const std::shared_ptr<data::Database>& database)
    : names_(database, kNameFront, kNameBack), usage_(database, kUsageFront, kUsageBack) {}

}  // namespace velinor::records
