/*
 * Moves each statement between its caller and the idle list, so that one in use is never handed
 * out twice.
 */
#include "StatementPool.h"

#include <sqlite3.h>

namespace velinor::data {

sqlite3_stmt* StatementPool::take(const std::string& sql) {
    for (auto it = idle_.begin(); it != idle_.end(); ++it)
        if (it->first == sql) {
            sqlite3_stmt* statement = it->second;
            // Two reads of one text at once thus hold separate statements, and both may come back
            // here.
            idle_.erase(it);
            return statement;
        }
    return nullptr;
}

void StatementPool::giveBack(std::string sql, sqlite3_stmt* statement) {
    // A statement left part-way would keep its read of the file open.
    sqlite3_reset(statement);
    // A reset alone keeps the bound values.
    sqlite3_clear_bindings(statement);
    idle_.emplace_front(std::move(sql), statement);
    if (idle_.size() > kKept) {
        sqlite3_finalize(idle_.back().second);
        idle_.pop_back();
    }
}

void StatementPool::clear() {
    for (auto& [sql, statement] : idle_) sqlite3_finalize(statement);
    // Emptied, or the destructor's clear would finalize them again.
    idle_.clear();
}

}  // namespace velinor::data
