#include "Transaction.h"

#include "DataError.h"
#include "Database.h"

namespace velinor::data {

namespace {
std::string savepoint(int depth) {
    return "velinor_" + std::to_string(depth);
}
}  // namespace

Transaction::Transaction(const Database& db)
    : db_(db), depth_(db.transactionDepth_), changesBefore_(db.pendingChanges_.size()) {
    if (depth_ == 0) {
        // Nothing is written into a file that is no longer the one in place.
        db_.checkStillThere();
        db_.finishUnfinishedReads();
        db_.beginTransaction();
    } else
        db_.execute("SAVEPOINT " + savepoint(depth_));
    ++db_.transactionDepth_;
}

Transaction::~Transaction() {
    if (finished_) return;
    --db_.transactionDepth_;
    db_.pendingChanges_.resize(changesBefore_);
    try {
        if (depth_ == 0) {
            // A failed write may have ended the transaction already.
            if (db_.inTransaction()) db_.execute("ROLLBACK");
        } else {
            db_.execute("ROLLBACK TO " + savepoint(depth_));
            db_.execute("RELEASE " + savepoint(depth_));
        }
    } catch (const DataError&) {
        // Nothing more can be done; the database keeps what was last committed.
    }
}

void Transaction::commit() {
    if (finished_) throw DataError(QStringLiteral("Transakce již byla ukončena."));
    // A commit that fails leaves the work undone: the destructor rolls back.
    db_.execute(depth_ == 0 ? std::string("COMMIT") : "RELEASE " + savepoint(depth_));
    finished_ = true;
    --db_.transactionDepth_;
    if (depth_ == 0) db_.deliverChanges();
}

}  // namespace velinor::data
