#pragma once

#include <list>
#include <string>
#include <utility>

struct sqlite3_stmt;

namespace velinor::data {

// A file connection's compiled statements, given back when done and handed
// out again for the same text: a list read again (a refresh, another user's
// change shown) compiles nothing, and its block read is a union of 64 seeks
// that takes longer to compile than to run.
class StatementPool {
  public:
    StatementPool() = default;
    ~StatementPool() { clear(); }
    StatementPool(const StatementPool&) = delete;
    StatementPool& operator=(const StatementPool&) = delete;

    // A statement of this text given back earlier, or nullptr.
    sqlite3_stmt* take(const std::string& sql);
    // Keeps it, reset and without values, for the next `take` of its text;
    // the one given back longest ago goes when too many are kept.
    void giveBack(std::string sql, sqlite3_stmt* statement);
    // Finalizes every kept statement (a schema read again, the file closed).
    void clear();

  private:
    static constexpr size_t kKept = 32;
    std::list<std::pair<std::string, sqlite3_stmt*>> idle_;  // newest first
};

}  // namespace velinor::data
