#pragma once

#include <functional>

#include "Database.h"
#include "Schema.h"

struct pg_conn;
struct pg_result;

namespace velinor::data {

// Name of the collation every text column on a server declares.
inline constexpr const char* kServerCollation = "velinor_czech";

// A database on a PostgreSQL server, spoken to through libpq. The
// connection is opened at once and opened again by the next request after
// it broke; nothing is held open between requests (no cursor, no
// transaction) unless a transaction is under way.
class ServerDatabase final : public Database {
  public:
    // Connects and reads the schema, which must be the program's.
    explicit ServerDatabase(const DatabaseAddress& address, SchemaUse use = SchemaUse::Migrate);
    ~ServerDatabase() override;

    // Makes the program's tables in the server's database, which must hold none.
    static void createSchema(const DatabaseAddress& address);

    int schemaVersion() const override;
    void backupTo(const QString& target) const override;
    Statement prepare(const std::string& sql) const override;
    void execute(const std::string& sql) const override;
    const SqlDialect& dialect() const override { return serverDialect(); }
    const EngineSchema& schema() const override { return serverSchema(); }
    [[noreturn]] void fail(const QString& context) const override;

    int blockRows() const override { return 256; }
    std::string rowsByKeySql(const TranslatedQuery& query, int count) const override;
    std::string keysWithFirstRowsSql(const TranslatedQuery& query, int count) const override;
    void afterBulkChange(const TableInfo& table) const override;
    void renewStatistics(const TableInfo& table) const override;
    void bindKeys(Statement& statement, std::span<const qint64> keys, int count) const override;
    void runTogether(std::span<Statement* const> statements) const override;
    bool runsTogether() const override { return true; }
    std::string lockRowSql() const override { return " FOR UPDATE"; }
    QString refusalToStore(const TableInfo& table, int column, const Value& value) const override;
    std::optional<Statement> lockForChangeStatement(
        const TableInfo& table, std::span<const qint64> keys,
        const std::vector<std::pair<int, Value>>& assignments) const override;
    qint64 deleteRows(const TableInfo& table, std::span<const qint64> keys,
                      const std::vector<Value>& entry, const QString& belongsTo) const override;
    void lockForAdding(const TableInfo& table, const std::vector<int>& columns,
                       const std::vector<std::vector<Value>>& records) const override;
    qint64 setColumnOfKeys(const TableInfo& table, std::span<const qint64> keys, int column,
                           const Value& value) const override;
    QString userName() const override;
    qint64 roundTrips() const override { return roundTrips_; }
    void watchOthersChanges() const override;
    std::vector<Change> othersChanges() const override;
    int changeSocket() const override;
    bool isCut() const override;
    bool reconnectStep() const override;
    bool isIdle() const override;

    void beginTransaction() const override;
    bool inTransaction() const override;

    void readRows(const TableInfo& table, const std::vector<int>& columns,
                  const RowSink& sink) const override;
    void writeRows(const TableInfo& table, const std::vector<int>& columns,
                   const std::function<void(const RowSink&)>& produce) const override;
    void beginSnapshot() const override;

    // The connection, opened again if it broke outside a transaction.
    pg_conn* connection() const;
    // Runs a request and gives its result, or throws with the reason.
    pg_result* run(const QString& context, const std::string& sql, int count = 0,
                   const unsigned int* types = nullptr, const char* const* values = nullptr,
                   const int* lengths = nullptr) const;
    // Throws for a failed result (and frees it), keeps a good one.
    void check(pg_result* result, const QString& context) const;
    void countRoundTrip() const { ++roundTrips_; }

  private:
    struct NoSchema {};
    ServerDatabase(const DatabaseAddress& address, NoSchema);
    void openConnection(const std::function<void()>& check);
    void prepareSession() const;
    static std::string listenSql();
    void connect() const;
    void loadSchema();
    // Whether a statement's one value is true.
    bool holds(const std::string& sql) const;
    std::vector<std::string> schemaVersionSql(int version) const override;
    void lockSchemaChange() const override;
    void requireMayChangeSchema(int version) const override;
    std::vector<std::string> upgradeSql() const override;
    void reloadSchema() override { loadSchema(); }
    std::string returningKeySql(const TableInfo& table) const override;
    [[noreturn]] void failWith(pg_result* result, const QString& context) const;
    // Waits for the server to send something, at most answerWait() at a
    // time while it is silent; asks whether to wait longer, else gives up:
    // the request is cancelled and the connection closed, and it throws.
    void awaitInput(bool committing) const;
    // The same for room to send more (an upload to a server gone silent).
    void awaitSocket(bool writing, bool committing) const;
    // Sends what libpq holds back, waiting as for an answer while the
    // server takes nothing (the connection is non-blocking meanwhile).
    void sendHeldBack() const;
    // … until a whole result is in.
    void awaitAnswer(bool committing) const;
    [[noreturn]] void giveUp(bool committing, int seconds) const;

    // libpq's connection parameters, as connect() and reconnectStep() use them.
    struct ConnectParameters;

    mutable pg_conn* conn_ = nullptr;
    mutable bool reconnecting_ = false;    // conn_ is a connection not yet made
    mutable int reconnectPoll_ = 0;        // the last PQconnectPoll answer while reconnecting
    mutable qint64 reconnectStarted_ = 0;  // steady ms when that connection was started
    mutable qint64 roundTrips_ = 0;
    mutable bool asking_ = false;         // the user is asked about a silent server
    mutable bool readOnly_ = false;       // the transaction open is a snapshot for reading
    mutable bool listening_ = false;      // others' changes are heard (LISTEN)
    mutable bool missedChanges_ = false;  // a reconnection may have missed some
};

}  // namespace velinor::data
