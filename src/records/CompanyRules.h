#pragma once

#include <QString>
#include <memory>

#include "data/NameQuery.h"

namespace velinor::data {
class Database;
}

namespace velinor::records {

// The companies' rules, for whoever adds a company or an order (the
// companies list, the order dialog, the query tool): a new company's name is
// not taken (letter case and trailing blanks make no other name, as the
// dialect's "=" compares), an order names a company that exists, and a
// company that an order names is in use. Each lookup is prepared once.
class CompanyRules {
  public:
    explicit CompanyRules(const std::shared_ptr<data::Database>& database);

    // Whether a company of this name exists (and a new one may not take it).
    bool exists(const QString& name) { return names_.finds(name); }
    // Whether an order names the company.
    bool isUsed(const QString& name) { return usage_.finds(name); }
    // Whether two names name the same company as the dialect's "=" compares
    // them: in Czech order, without regard to letter case and trailing blanks.
    static bool sameName(const QString& a, const QString& b);

    // The lookups' texts: front, the name, back.
    static const QString kNameFront, kNameBack, kUsageFront, kUsageBack;

  private:
    data::NameQuery names_;
    data::NameQuery usage_;
};

}  // namespace velinor::records
