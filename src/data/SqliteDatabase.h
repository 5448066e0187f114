#pragma once

#include <memory>

#include "DataError.h"
#include "Database.h"
#include "Schema.h"

struct sqlite3;

namespace velinor::data {

class StatementPool;

// A database file, read and written through SQLite. Texts compare in Czech
// order through our collation, Like through our function; the row key is the
// file's rowid.
class SqliteDatabase final : public Database {
  public:
    explicit SqliteDatabase(const QString& path, SchemaUse use = SchemaUse::Migrate);
    ~SqliteDatabase() override;

    const QString& path() const { return address_.location(); }
    sqlite3* handle() const { return db_; }

    int schemaVersion() const override;
    void backupTo(const QString& target) const override;
    Statement prepare(const std::string& sql) const override;
    void execute(const std::string& sql) const override;
    const SqlDialect& dialect() const override { return fileDialect(); }
    const EngineSchema& schema() const override { return fileSchema(); }
    [[noreturn]] void fail(const QString& context) const override;

    int blockRows() const override { return 64; }
    std::string rowsByKeySql(const TranslatedQuery& query, int count) const override;
    void bindKeys(Statement& statement, std::span<const qint64> keys, int count) const override;
    bool walksInOrder() const override { return true; }
    bool readsKeysInParts() const override { return true; }
    qint64 deleteRows(const TableInfo& table, std::span<const qint64> keys,
                      const std::vector<Value>& entry, const QString& belongsTo) const override;
    qint64 changeCount() const override;

    void beginTransaction() const override;
    bool inTransaction() const override;

    void readRows(const TableInfo& table, const std::vector<int>& columns,
                  const RowSink& sink) const override;
    void writeRows(const TableInfo& table, const std::vector<int>& columns,
                   const std::function<void(const RowSink&)>& produce) const override;
    void beginSnapshot() const override;
    void checkStillThere() const override;
    void foldLog() const override;
    void watchOthersChanges() const override;
    // Another connection's commit changes the file's data version; which
    // table it wrote is not known.
    std::vector<Change> othersChanges() const override;

  private:
    qint64 dataVersion() const;
    std::vector<std::string> schemaVersionSql(int version) const override;
    std::vector<std::string> schemaRewriteSql() const override;
    std::vector<std::string> upgradeSql() const override;
    void loadSchema();
    void reloadSchema() override { loadSchema(); }
    qint64 lastInsertedKey() const override;
    struct Failure {
        QString text;
        bool actionable;  // the user can do something about it
        DataError::Problem problem = DataError::Problem::Unexpected;
    };
    Failure explainFailure() const;

    sqlite3* db_ = nullptr;
    std::shared_ptr<StatementPool> pool_;  // made with the connection
    mutable qint64 seenVersion_ = -1;
    // The file opened (device and inode), to find it still at its path.
    quint64 device_ = 0, inode_ = 0;  // the data version last heard; -1: not watched
};

}  // namespace velinor::data
