/*
 * Runs one translated query for many names. The constructor translates the text with a marker as
 * the name and remembers which parameter holds it; each lookup then prepares its statement on
 * first use, binds the name there and steps once.
 */
#include "NameQuery.h"

#include "DataError.h"

namespace velinor::data {

NameQuery::NameQuery(std::shared_ptr<Database> database, const QString& front, const QString& back)
    : db_(std::move(database)) {
    // A marker of our own in place of the name finds the literal's parameter.
    const QString marker = QStringLiteral("\x01velinor-name\x01");
    query_ = translateDialect(front + marker + back, *db_);
    for (size_t k = 0; k < query_.params.size(); ++k)
        if (query_.params[k].isText() && query_.params[k].text() == marker) nameParam_ = int(k);
    if (nameParam_ < 0) throw DataError(QStringLiteral("Dotaz nemá místo pro název."));
}

NameQuery::~NameQuery() = default;

// Binds the query's own parameters first, then puts the name over the marker. Statement parameters
// count from 1 and the vector from 0, hence the added one. A statement not yet prepared is
// skipped.
void NameQuery::bindName(const QString& name) {
    for (Statement* s : {exists_.get(), rows_.get()}) {
        if (!s) continue;
        s->reset();
        s->bindAll(query_.params);
        s->bind(nameParam_ + 1, Value(name));
    }
}

bool NameQuery::finds(const QString& name) {
    if (!exists_) exists_ = std::make_unique<Statement>(db_->prepare(query_.keySql()));
    bindName(name);
    const bool found = exists_->step();
    exists_->reset();
    return found;
}

std::optional<std::vector<Value>> NameQuery::firstRecord(const QString& name) {
    if (!rows_) rows_ = std::make_unique<Statement>(db_->prepare(query_.selectSql()));
    bindName(name);
    if (!rows_->step()) return std::nullopt;
    std::vector<Value> values;
    for (size_t c = 0; c < query_.columns.size(); ++c)
        values.push_back(
            rows_->columnValue(int(c), query_.columns[c].kind, query_.columns[c].places));
    // The reset comes after the columns are read, since they belong to the current row.
    rows_->reset();
    return values;
}

}  // namespace velinor::data
