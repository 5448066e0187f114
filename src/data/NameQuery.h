#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "DialectTranslator.h"

namespace velinor::data {

// A query text of the windows' kind "front, a name, back", where the name
// stands inside a string literal (the usage check, the duplicate check, the
// company of an order). The text is mapped once; every name is then bound as
// that literal's value, so any name, quotes and all, is only ever a value,
// and many names cost one mapping.
class NameQuery {
  public:
    // `front` ends with the literal's opening quote, `back` begins with its closing one.
    NameQuery(std::shared_ptr<Database> database, const QString& front, const QString& back);
    ~NameQuery();

    // Whether the query finds a record for the name.
    bool finds(const QString& name);
    // The fields of the first record found for the name, in the query's order.
    std::optional<std::vector<Value>> firstRecord(const QString& name);
    const TranslatedQuery& query() const { return query_; }

  private:
    void bindName(const QString& name);

    std::shared_ptr<Database> db_;
    TranslatedQuery query_;
    int nameParam_ = -1;
    std::unique_ptr<Statement> exists_;
    std::unique_ptr<Statement> rows_;
};

}  // namespace velinor::data
