#pragma once

#include <cstddef>

namespace velinor::data {

class Database;

// A unit of work on a database: everything done through its
// connection between construction and commit() is stored together, or,
// when the object goes out of scope uncommitted (an exception, an early return),
// not at all. Transactions nest; an inner one is a savepoint of the outer.
class Transaction {
  public:
    explicit Transaction(const Database& db);
    ~Transaction();
    void commit();

    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

  private:
    const Database& db_;
    int depth_;
    size_t changesBefore_;  // the changes noted before it began
    bool finished_ = false;
};

}  // namespace velinor::data
