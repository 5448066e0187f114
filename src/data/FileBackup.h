#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "DataError.h"

namespace velinor::data {

// What the backups of a file need of the engine, on files that no program
// writes (a backup) or through a connection of their own.

// Empty when the file is a sound database (SQLite's quick check of every page
// and b-tree, with the program's collation); otherwise what is wrong, in words.
QString fileIntegrityProblem(const QString& path);
// The number of records of each of the program's tables in a backup, read
// without changing or adding any file beside it.
std::vector<std::pair<QString, qint64>> backupRecordCounts(const QString& path);
// The database to be replaced cannot be read as a database at all (damaged,
// another kind of file): nothing of it could be kept aside as records.
class DamagedDatabase : public DataError {
  public:
    using DataError::DataError;
};

// Rewrites the database file `copy` (a private copy, no one else's) to the
// page size of `target`, where they differ: a database in write-ahead-log
// mode takes content only of its own page size. Throws DataError.
void matchPageSize(const QString& copy, const QString& target);

// Replaces the whole content of the database file `target` by that of the
// backup `source` as one exclusive step of the target: its write lock is
// taken first (another program's write under way finishes before, none
// begins after); the records as they are then are copied into the new file
// `asidePart`, checked, and handed to `keepAside`, which gives the copy its
// lasting name; only then is the content replaced, in the same transaction.
// A program that has the target open then reads the backup's records. A
// failure at any point leaves the target as it was and no part behind.
// Throws DataError.
void replaceDatabaseContent(const QString& target, const QString& source, const QString& asidePart,
                            const std::function<void(const QString& asidePart)>& keepAside);

}  // namespace velinor::data
