#pragma once

#include <QDateTime>
#include <QString>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "data/Value.h"

namespace velinor::data {
class Database;
}

namespace velinor::records {

// A record kept in the bin ("Koš") after its delete.
struct DeletedRecord {
    qint64 entry = 0;  // the bin's own key
    QString table;
    qint64 key = 0;  // the record's ID
    QDateTime deletedAt;
    QString deletedBy;
    // The record as it was, by field name in the table's order.
    std::vector<std::pair<QString, data::Value>> fields;
    data::Value field(const QString& name) const;
    // Texts another tool stored that are no UTF-8, as their bytes (the
    // fields show them as near as a text can); they come back byte for byte.
    std::map<QString, QByteArray> bytes;
    // Deleted with the record of this table it belongs to (a report's row
    // with its report): it comes back with that one.
    QString belongsTo;
    // The entry could not be read (another tool changed it): it is never
    // restored as an empty record.
    bool unreadable = false;
};

// The bin of a database: what each list deleted in the last 30 days, and its
// way back. Every delete fills it (data::Database::deleteKeys).
class RecordBin {
  public:
    explicit RecordBin(std::shared_ptr<data::Database> database);

    // The table's deleted records still kept, newest first, at most `limit`.
    std::vector<DeletedRecord> deleted(const QString& table, int limit = 10000) const;
    // How many the table has in the bin.
    qint64 count(const QString& table) const;

    struct Restored {
        int records = 0;
        // Records restored because a restored record names them (an
        // order its company): their tables and names.
        std::vector<std::pair<QString, QString>> broughtAlong;
    };
    // Puts the entries' records back with their IDs and takes them out of the
    // bin, in one transaction, with the records deleted with it as belonging
    // to it (a report's rows). A record that names one gone (its kind's
    // references: an order its company) comes back only with that one, which
    // then comes back from the bin too. Refused as a whole, naming the
    // record (DataError, Problem::Refused), when an ID has been taken since,
    // a unique value (a company's name) has been taken since, or what a
    // record names is neither there nor in the bin.
    Restored restore(const std::vector<qint64>& entries) const;
    // Drops the entries older than the bin keeps them (by the program's
    // clock); how many. An entry counts as old as the newest one deleted
    // before it, so that one stamped by a clock set back stays; nothing is
    // dropped while the clock is more than kClockFarDays past the newest
    // entry not stamped after today (a clock set wrong), unless the user
    // has confirmed today's date.
    qint64 dropExpired(bool dateConfirmed = false) const;
    static constexpr int kClockFarDays = 62;

  private:
    std::vector<DeletedRecord> read(const std::string& condition,
                                    const std::vector<data::Value>& values, int limit) const;
    std::shared_ptr<data::Database> db_;
};

}  // namespace velinor::records
