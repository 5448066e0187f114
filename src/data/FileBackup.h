#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace velinor::data {

// What the backups of a file need of the engine, on files that no program
// writes (a backup) or through a connection of their own.

// Empty when the file is a sound database (SQLite's quick check of every page
// and b-tree, with the program's collation); otherwise what is wrong, in words.
QString fileIntegrityProblem(const QString& path);
// The number of records of each of the program's tables in a backup, read
// without changing or adding any file beside it.
std::vector<std::pair<QString, qint64>> backupRecordCounts(const QString& path);
// Replaces the whole content of the database file `target` by that of the
// backup `source`, as one transaction of the target: a program that has the
// target open then reads the backup's records; a failure leaves the target
// as it was. Throws DataError.
void replaceDatabaseContent(const QString& target, const QString& source);

}  // namespace velinor::data
