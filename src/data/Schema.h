#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace velinor::data {

// The five tables of velinor.mdb and the indexes of their fixed sort orders,
// kept in this one place. The program only opens the file; this is used by the
// build (the delivered empty file), by tests and by benchmarks.
const char* schemaSql();

// The program's tables and their fields, as the schema makes them.
const std::vector<std::pair<QString, QStringList>>& programTables();

// Creates a new database file with the empty tables. Refuses to touch an
// existing file and returns false then.
bool createDatabaseFile(const QString& path);

}  // namespace velinor::data
