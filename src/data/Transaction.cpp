#include "Transaction.h"

#include <sqlite3.h>

#include "DataError.h"
#include "Database.h"

namespace velinor::data {

namespace {
std::string savepoint(int depth) {
    return "velinor_" + std::to_string(depth);
}
}  // namespace

Transaction::Transaction(const Database& db) : db_(db), depth_(db.transactionDepth_) {
    // The outer level takes the write lock at once, so that a second writer
    // waits here instead of failing half-way through the work.
    db_.execute(depth_ == 0 ? std::string("BEGIN IMMEDIATE") : "SAVEPOINT " + savepoint(depth_));
    ++db_.transactionDepth_;
}

Transaction::~Transaction() {
    if (finished_) return;
    --db_.transactionDepth_;
    try {
        if (depth_ == 0) {
            // A failed write may have ended the transaction already.
            if (!sqlite3_get_autocommit(db_.handle())) db_.execute("ROLLBACK");
        } else {
            db_.execute("ROLLBACK TO " + savepoint(depth_));
            db_.execute("RELEASE " + savepoint(depth_));
        }
    } catch (const DataError&) {
        // Nothing more can be done; the file keeps what was last committed.
    }
}

void Transaction::commit() {
    if (finished_) throw DataError(QStringLiteral("Transakce již byla ukončena."));
    db_.execute(depth_ == 0 ? std::string("COMMIT") : "RELEASE " + savepoint(depth_));
    finished_ = true;
    --db_.transactionDepth_;
}

}  // namespace velinor::data
