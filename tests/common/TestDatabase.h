#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "data/DatabaseAddress.h"
#include "data/Value.h"

namespace velinor::test {

using FieldValues = std::vector<std::pair<QString, data::Value>>;

// A fresh database file with the program's empty tables in a temporary folder.
class TestDatabase {
  public:
    TestDatabase();
    const QString& path() const { return path_; }
    data::DatabaseAddress address() const { return path_; }
    QString folder() const { return dir_.path(); }

    // Appends one record through the recordset's add path.
    void append(const QString& table, const FieldValues& fields);
    // Runs SQLite's own SQL on the file (triggers that make a write fail, damage).
    void execute(const QString& sql);
    // The first value of SQLite's own statement ("PRAGMA integrity_check").
    QString value(const QString& sql) const;
    // Runs a query text and gives each record as its values joined by "|".
    QStringList rows(const QString& query) const;

  private:
    QTemporaryDir dir_;
    QString path_;
};

}  // namespace velinor::test
