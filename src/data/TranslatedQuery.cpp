/*
 * Builds the SQL of one translated selection by joining its stored parts. The full statement and
 * the key statement take the same whereSql and orderSql, so both give the same rows in the same
 * order. The two forms that differ between engines are left to the database.
 */
#include "TranslatedQuery.h"

namespace velinor::data {

std::string TranslatedQuery::tableSql() const {
    return quoteIdentifier(table->name);
}

std::string TranslatedQuery::columnSql(int tableColumn) const {
    return tableSql() + '.' + quoteIdentifier(table->columns[size_t(tableColumn)].name);
}

std::string TranslatedQuery::selectSql() const {
    std::string sql = "SELECT ";
    for (size_t k = 0; k < columns.size(); ++k)
        sql += (k ? ", " : "") + columnSql(columns[k].tableColumn) + " AS " +
               quoteIdentifier(columns[k].name);
    return sql + " FROM " + tableSql() + whereSql + orderSql;
}

std::string TranslatedQuery::rowsInOrderSql(const std::vector<int>& fields) const {
    std::string sql = "SELECT " + db->dialect().keySql(*table);
    // The given fields are positions in the result's columns, not in the table, so each goes
    // through tableColumn first.
    for (int f : fields) sql += ", " + columnSql(columns[size_t(f)].tableColumn);
    return sql + " FROM " + tableSql() + whereSql + orderSql;
}

// With no fields, the select list is the key alone.
std::string TranslatedQuery::keySql() const {
    return rowsInOrderSql({});
}

std::string TranslatedQuery::firstRowsSql(int count) const {
    std::vector<int> all(columns.size());
    for (size_t k = 0; k < all.size(); ++k) all[k] = int(k);
    return rowsInOrderSql(all) + " LIMIT " + std::to_string(count);
}

std::string TranslatedQuery::keysWithFirstRowsSql(int count) const {
    return db->keysWithFirstRowsSql(*this, count);
}

std::string TranslatedQuery::rowsByKeySql(int count) const {
    return db->rowsByKeySql(*this, count);
}

}  // namespace velinor::data
