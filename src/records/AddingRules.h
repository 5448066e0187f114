#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "data/Value.h"

namespace velinor::data {
class Database;
class NameQuery;
class Statement;
struct TableInfo;
}  // namespace velinor::data
namespace velinor::kinds {
struct Kind;
}

namespace velinor::records {

// The windows' kind of lookup of a value in a field ("SELECT T.F FROM T
// WHERE T.F = …"): compared as the dialect's "=" compares.
std::unique_ptr<data::NameQuery> fieldLookup(const std::shared_ptr<data::Database>& database,
                                             const QString& table, const QString& field);
// Whether a record of this key is in the table: bind the key as 1, step.
data::Statement keyLookup(const data::Database& database, const data::TableInfo& table);

// The rules a kind's declaration sets for records added without a window
// (the tool's import): a reference names a record that exists, a record
// that belongs to another names it, a unique field's value is not taken (as
// the dialect's "=" compares), a required field has a value. Each lookup is
// prepared once and each value looked up once.
class AddingRules {
  public:
    // For records of `kind` given by the values of these fields, in this order.
    AddingRules(std::shared_ptr<data::Database> database, const kinds::Kind& kind,
                const std::vector<QString>& fields);
    ~AddingRules();

    // Why the record may not be added, seen with the records added before
    // it; empty when it may.
    QString refusal(const std::vector<data::Value>& record);
    // Whether a refusal depends on the records added before (a unique
    // field): each is then written before the next is checked.
    bool seesEarlierRecords() const;

    AddingRules(const AddingRules&) = delete;
    AddingRules& operator=(const AddingRules&) = delete;

  private:
    struct Rule;
    std::shared_ptr<data::Database> db_;
    std::vector<std::unique_ptr<Rule>> rules_;
};

}  // namespace velinor::records
