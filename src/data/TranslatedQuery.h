#pragma once

#include <QString>
#include <string>
#include <vector>

#include "Database.h"
#include "Value.h"

namespace velinor::data {

// A query text of the dialect mapped onto the engine's SQL: names resolved
// against the database's schema, every literal turned into a bound parameter,
// Like into the engine's form of it. The parts are kept apart so that a
// recordset can run the same selection for its row keys and fetch the shown
// rows by key.
struct TranslatedQuery {
    struct Column {
        QString name;     // as the select list names it, without the table
        int tableColumn;  // index into table->columns
        FieldKind kind;
        int places = 0;  // a decimal's
    };

    const Database* db = nullptr;  // whose SQL the parts are
    const TableInfo* table = nullptr;
    std::vector<Column> columns;
    std::string whereSql;       // empty or " WHERE …" with numbered parameters
    std::string orderSql;       // empty or " ORDER BY …"
    std::vector<Value> params;  // values of the parameters 1, 2, … of whereSql
    // The condition has a Like: no index finds its records, every one is read.
    bool matchesText = false;

    std::string tableSql() const;
    // A column of the table, qualified and quoted: "Table"."Column".
    std::string columnSql(int tableColumn) const;
    std::string selectSql() const;  // the whole statement, as the text asked for it
    std::string keySql() const;     // the row keys of the result, in its order
    // The row key, then the given result fields, in the result's order.
    std::string rowsInOrderSql(const std::vector<int>& fields) const;
    // The key and every column of the result's first `count` rows.
    std::string firstRowsSql(int count) const;
    // The keys and the first `count` rows in one statement, when the engine
    // has one (Database::keysWithFirstRowsSql); else empty.
    std::string keysWithFirstRowsSql(int count) const;
    // The result's columns of up to `count` rows given by key: the key first,
    // then the columns; the keys bind through Database::bindKeys.
    std::string rowsByKeySql(int count) const;
};

}  // namespace velinor::data
