#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace velinor::data {

struct ColumnInfo {
    QString name;
    FieldKind kind;
    bool isKey = false;  // the row key the engine assigns; never written
};

struct TableInfo {
    QString name;
    std::vector<ColumnInfo> columns;
    // Index of a column by name without regard to letter case, or -1.
    int findColumn(const QString& name) const;
};

class Statement;

// One open database file. Record sources on the same file share one connection,
// so that a reader of one never blocks a writer of another. Opening never creates
// a file: a missing, foreign or damaged file is an error.
class Database {
  public:
    static std::shared_ptr<Database> open(const QString& path);
    ~Database();

    const QString& path() const { return path_; }
    sqlite3* handle() const { return db_; }
    const TableInfo* findTable(const QString& name) const;
    const std::vector<TableInfo>& tables() const { return tables_; }

    // Writes a consistent copy of the whole file to a new file, also while
    // other programs write to it. An existing target is never replaced.
    void backupTo(const QString& target) const;

    Statement prepare(const std::string& sql) const;
    void execute(const std::string& sql) const;
    qint64 lastInsertRowId() const;
    // Throws the connection's last error with some context, said in words a
    // user can act on where the engine's own words would not help.
    [[noreturn]] void fail(const QString& context) const;

    // How long a writer waits for another writer before it gives up (30 s);
    // applies to the files opened afterwards. Tests shorten it.
    static void setBusyWait(int milliseconds);
    static int busyWait();
    // Whether a commit waits until it is on the disk (it does); applies to the
    // files opened afterwards. Only tests turn it off, to fill fixtures fast.
    static void setDurableCommits(bool durable);

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

  private:
    friend class Transaction;
    explicit Database(const QString& path);
    void loadSchema();
    void requireProgramTables() const;
    struct Failure {
        QString text;
        bool actionable;  // the user can do something about it
    };
    Failure explainFailure() const;

    QString path_;
    sqlite3* db_ = nullptr;
    std::vector<TableInfo> tables_;
    mutable int transactionDepth_ = 0;
};

// A prepared statement; values bind and read back in the program's types.
class Statement {
  public:
    Statement() = default;
    Statement(const Database* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    ~Statement();

    bool isValid() const { return stmt_ != nullptr; }
    sqlite3_stmt* handle() const { return stmt_; }
    void bind(int index, const Value& value);  // 1-based
    void bindAll(const std::vector<Value>& values, int firstIndex = 1);
    bool step();  // true while a row is there; throws on error
    void reset();
    qint64 columnInt64(int index) const;
    // A column of the current row as a field of that kind holds it.
    Value columnValue(int index, FieldKind kind) const;

  private:
    const Database* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace velinor::data
