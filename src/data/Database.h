#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Change.h"
#include "DatabaseAddress.h"
#include "SqlDialect.h"
#include "Value.h"

namespace velinor::data {

class EngineSchema;
struct MigrationStep;

// Whether opening a database brings its schema to the program's version
// (Migrations.h), or reads it as it is, writing nothing.
enum class SchemaUse { Migrate, AsItIs };

struct ColumnInfo {
    QString name;
    FieldKind kind;
    bool isKey = false;  // the row key the engine assigns; never written
    int places = 0;      // a decimal's places
};

struct TableInfo {
    QString name;
    std::vector<ColumnInfo> columns;
    // Index of a column by name without regard to letter case, or -1.
    int findColumn(const QString& name) const;
    // The column holding the row key, or -1.
    int keyColumn() const;
};

// What a column of a result row holds, as the engines hand it over: dates as
// Julian day numbers and prices as whole haléře are numbers too.
enum class CellKind { Null, Number, Text };

// One engine's prepared statement; see Statement.
class EngineStatement {
  public:
    virtual ~EngineStatement() = default;
    virtual void bind(int index, const Value& value) = 0;  // 1-based
    virtual bool step() = 0;
    // Ready to run again, without values bound.
    virtual void reset() = 0;
    virtual CellKind columnKind(int index) const = 0;
    virtual qint64 columnNumber(int index) const = 0;
    virtual std::string_view columnText(int index) const = 0;
    // A decimal column of `places` places as a number in its last place
    // (as the file stores it; a server sends it as text); none when the
    // cell holds no such number.
    virtual std::optional<qint64> columnScaled(int index, int places) const = 0;
    // The records the statement wrote, inserted or deleted.
    virtual qint64 affectedRows() const = 0;
};

// A prepared statement; values bind and read back in the program's types.
class Statement {
  public:
    Statement() = default;
    explicit Statement(std::unique_ptr<EngineStatement> engine) : engine_(std::move(engine)) {}

    bool isValid() const { return engine_ != nullptr; }
    EngineStatement& engine() const { return *engine_; }
    void bind(int index, const Value& value) { engine_->bind(index, value); }
    void bindAll(const std::vector<Value>& values, int firstIndex = 1);
    bool step() { return engine_->step(); }  // true while a row is there; throws on error
    void reset() { engine_->reset(); }
    CellKind columnKind(int index) const { return engine_->columnKind(index); }
    qint64 columnInt64(int index) const { return engine_->columnNumber(index); }
    std::string_view columnText(int index) const { return engine_->columnText(index); }
    qint64 affectedRows() const { return engine_->affectedRows(); }
    // A column of the current row as a field of that kind holds it.
    Value columnValue(int index, FieldKind kind, int places = 0) const;

  private:
    std::unique_ptr<EngineStatement> engine_;
};

struct TranslatedQuery;

// One open database: a file (SQLite) or a PostgreSQL server. Record sources
// on the same database share one connection, so that a reader of one never
// blocks a writer of another. Opening never creates anything: a missing,
// foreign or damaged database is an error.
//
// Above this class nothing knows the engine: the query dialect is mapped onto
// each engine's SQL by the parts below ("How the engine writes …").
class Database {
  public:
    static std::shared_ptr<Database> open(const DatabaseAddress& address);
    // A connection of its own, shared with no one: as another copy of the
    // program on another computer would have it.
    static std::shared_ptr<Database> openUnshared(const DatabaseAddress& address);
    // A connection of its own to a database of the program as it is, of any
    // version, with nothing written to it: for asking its version.
    static std::shared_ptr<Database> openAsItIs(const DatabaseAddress& address);
    virtual ~Database();

    const DatabaseAddress& address() const { return address_; }
    // The file's path or the server, as messages name it.
    QString name() const { return address_.displayName(); }
    const TableInfo* findTable(const QString& name) const;
    // The number of the last schema step the database took (Migrations.h);
    // 0 for one made before the steps were numbered.
    virtual int schemaVersion() const = 0;
    // Runs the steps the database lacks, each in a transaction of its own
    // that writes its number, after waiting for anyone else doing the same;
    // the engine then reads its tables again. False when it lacked none.
    bool migrate(const std::vector<MigrationStep>& steps);
    bool migrate();
    // What a database made before the steps were numbered lacks of the
    // schema of the first numbered version (fields, the bin, what the
    // engine itself needs: upgradeSql); rewrites no record.
    std::vector<std::string> unnumberedUpgradeSql() const;
    const std::vector<TableInfo>& tables() const { return tables_; }

    // Writes a consistent copy of every record to a new database file, also
    // while others write. An existing target is never replaced.
    virtual void backupTo(const QString& target) const = 0;

    // Throws when the database is no longer where it was opened (a file
    // moved away, deleted or replaced by another, which the open connection
    // would go on using unseen): asked before a list reads it again and
    // before every transaction.
    virtual void checkStillThere() const {}
    // Folds what the database keeps beside its file (a file's write-ahead
    // log) into the file itself, as far as no reader holds it back; asked when
    // the program has been idle a moment after its own changes.
    virtual void foldLog() const {}

    virtual Statement prepare(const std::string& sql) const = 0;
    virtual void execute(const std::string& sql) const = 0;
    // Throws the connection's last error with some context, said in words a
    // user can act on where the engine's own words would not help.
    [[noreturn]] virtual void fail(const QString& context) const = 0;

    // How the engine's SQL writes what the dialect says.
    virtual const SqlDialect& dialect() const = 0;
    // How the engine's schema is written (Schema.h).
    virtual const EngineSchema& schema() const = 0;

    // How a recordset reads and writes ------------------------------------
    // Rows read together when a list shows or walks them.
    virtual int blockRows() const = 0;
    // The key, then the result's columns, of up to `count` rows by key.
    virtual std::string rowsByKeySql(const TranslatedQuery& query, int count) const = 0;
    virtual void bindKeys(Statement& statement, std::span<const qint64> keys, int count) const = 0;
    // Whether a walk may read the result in order through one open statement
    // (cheap in a file; a server would send the whole result at once).
    virtual bool walksInOrder() const { return false; }
    // One statement giving the result's keys in order and the first `count`
    // rows, so that a condition is evaluated once: rows of the key alone
    // with the last column 0, then rows of the key and every column with the
    // last column 1, in any order. Empty when the engine has none.
    virtual std::string keysWithFirstRowsSql(const TranslatedQuery& query, int count) const {
        return {};
    }
    // Many records of the table were changed at once (committed): what the
    // engine keeps about the table for planning is renewed, while the program
    // goes on.
    virtual void afterBulkChange(const TableInfo& table) const {}
    // The same, done before it returns (a tool that ends next); outside a
    // transaction.
    virtual void renewStatistics(const TableInfo& table) const {}
    // Whether a key list is read in parts through one statement kept open
    // between them (a file); a server sends a result whole.
    virtual bool readsKeysInParts() const { return false; }
    // Reads left open part-way (a key list still coming in) are read to
    // their end before anything is written through the connection.
    void addUnfinishedRead(const void* owner, std::function<void()> finish) const;
    void removeUnfinishedRead(const void* owner) const;
    void finishUnfinishedReads() const;
    // Runs the statements (bound, not yet stepped) as one round trip where
    // the engine can; each is then stepped as usual.
    virtual void runTogether(std::span<Statement* const> statements) const {}
    // Whether runTogether sends the statements as one request, in one
    // transaction of their own when none is open.
    virtual bool runsTogether() const { return false; }
    // Appended to a SELECT of one row by key inside a transaction, so that no
    // other writer can change the row until the transaction ends.
    virtual std::string lockRowSql() const { return {}; }
    // Why the database cannot keep this value in that column (on a server, a
    // sorted text too long for its index), or empty: asked before a write.
    virtual QString refusalToStore(const TableInfo& table, int column, const Value& value) const {
        return {};
    }
    // Takes, inside a transaction and before the rows' own locks, what the
    // database's triggers would lock for a change of these records (the
    // columns `assignments` writes; none for a delete), so that every writer
    // locks in one order and two of them cannot wait for each other.
    void lockForChange(const TableInfo& table, std::span<const qint64> keys,
                       const std::vector<std::pair<int, Value>>& assignments) const;
    // The same for records about to be added (their values by column): a
    // writer adding several (a restore from the bin) takes every lock its
    // triggers would take one by one, at once and in the one order.
    virtual void lockForAdding(const TableInfo& table, const std::vector<int>& columns,
                               const std::vector<std::vector<Value>>& records) const {}
    // The statement of lockForChange, bound and not yet run; none when the
    // change needs no lock.
    virtual std::optional<Statement> lockForChangeStatement(
        const TableInfo& table, std::span<const qint64> keys,
        const std::vector<std::pair<int, Value>>& assignments) const {
        return std::nullopt;
    }
    // Inserts one record and gives its key; the statement is kept for the
    // next record of the same fields (an append of thousands).
    qint64 insert(const TableInfo& table, const std::vector<int>& columns,
                  const std::vector<Value>& values) const;
    // Deletes the records of these keys, keeping each in the bin (Bin.h) by
    // the same transaction, and with them the records that belong to them
    // (their kinds' parent link), kept in the bin under the same stamp so
    // that they come back with them; how many of the table's there were.
    // Inside a transaction.
    qint64 deleteKeys(const TableInfo& table, std::span<const qint64> keys) const;
    // Sets one column of the records of these keys to a value (a file: a
    // prepared seek per key; a server: one statement); how many there were.
    virtual qint64 setColumnOfKeys(const TableInfo& table, std::span<const qint64> keys, int column,
                                   const Value& value) const;
    // Who works through this connection, as the bin names a deleter: the
    // login name on this computer (a server: the role signed in).
    virtual QString userName() const;
    // Whether the database has the bin (Bin.h), and a delete from the table
    // keeps its records there; what a delete's entries say besides the key and
    // the record: the table, who, when.
    bool hasBin() const;
    bool keepsDeleted(const TableInfo& table) const;
    // `at`: the stamp, given for the records deleted with another.
    std::vector<Value> binEntryValues(const TableInfo& table, const QString& at = {}) const;
    // Grows with every change made through this connection: an open walk
    // over a result is valid only while it stays.
    virtual qint64 changeCount() const { return 0; }
    // Requests sent and answered so far (a server's round trips; 0 for a file).
    virtual qint64 roundTrips() const { return 0; }

    // Transactions (see Transaction) ---------------------------------------
    virtual void beginTransaction() const = 0;
    virtual bool inTransaction() const = 0;
    int transactionDepth() const { return transactionDepth_; }
    // Begins a transaction that reads one state of the database throughout,
    // however others write meanwhile; ended by COMMIT.
    virtual void beginSnapshot() const = 0;

    // Changes -------------------------------------------------------------
    // Notes a write made through this connection: the listener hears of it
    // when its transaction commits (at once outside one); a rollback forgets it.
    void noteChange(Change change) const;
    using ChangeListener = std::function<void(const Change&)>;
    void setChangeListener(ChangeListener listener) { listener_ = std::move(listener); }
    // Starts hearing of what other connections commit (a server: LISTEN).
    virtual void watchOthersChanges() const {}
    // What other connections committed since the last call, without waiting
    // and without sending anything to a server. Only between requests.
    virtual std::vector<Change> othersChanges() const { return {}; }
    // A socket that turns readable when another connection's change arrives;
    // -1 when the engine must be asked instead (a file).
    virtual int changeSocket() const { return -1; }
    // Whether the way others' changes are heard is cut (a server's
    // connection broken or refused): what they commit is not heard until
    // reconnectStep() succeeds or a request connects anew.
    virtual bool isCut() const { return false; }
    // One step of connecting anew, waiting at most a moment: true once
    // connected and listening again (what was missed meanwhile comes as one
    // change of everything). For a list's watch, which steps it until done.
    virtual bool reconnectStep() const { return true; }
    // No request under way and no transaction open: others' changes may be
    // asked for.
    virtual bool isIdle() const { return transactionDepth_ == 0; }

    // Bulk transfer (copies, backups) --------------------------------------
    using RowSink = std::function<void(const std::vector<Value>&)>;
    // Every record of a table, these columns, in key order.
    virtual void readRows(const TableInfo& table, const std::vector<int>& columns,
                          const RowSink& sink) const = 0;
    // Writes the records `produce` hands to its sink, keys included.
    virtual void writeRows(const TableInfo& table, const std::vector<int>& columns,
                           const std::function<void(const RowSink&)>& produce) const = 0;

    // How long a writer waits for another writer before it gives up (30 s);
    // applies to the databases opened afterwards. Tests shorten it.
    static void setBusyWait(int milliseconds);
    static int busyWait();
    // How long a request waits for a server that says nothing before asking
    // whether to wait longer (30 s, just over the lock wait so that a lock
    // wait is named as such). A server that still takes new connections is
    // at work on a long request and is waited for without asking.
    static void setAnswerWait(int milliseconds);
    static int answerWait();
    // Asked, with the server's name and the seconds waited, whether to wait
    // for a silent server again as long; without it (the tools) the request
    // is given up at once.
    using SilentServerQuestion = std::function<bool(const QString& server, int seconds)>;
    static void setSilentServerQuestion(SilentServerQuestion question);
    static const SilentServerQuestion& silentServerQuestion();
    // Whether a commit waits until it is on the disk (it does); applies to the
    // files opened afterwards. Only tests turn it off, to fill fixtures fast.
    static void setDurableCommits(bool durable);
    static bool durableCommits();

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

  protected:
    explicit Database(DatabaseAddress address) : address_(std::move(address)) {}
    // What an unnumbered database of this engine lacks besides the
    // program's fields and the bin, read inside the upgrade's transaction:
    // run before everything else (a rewrite of the schema's own text) and
    // after it.
    virtual std::vector<std::string> schemaRewriteSql() const { return {}; }
    virtual std::vector<std::string> upgradeSql() const { return {}; }
    // The statements that record the schema's version.
    virtual std::vector<std::string> schemaVersionSql(int version) const = 0;
    // Inside a step's transaction, before its version is read again: waits
    // for whoever else changes the schema (a file's write lock does already).
    virtual void lockSchemaChange() const {}
    // Throws when this connection may not change the schema (a server's
    // user who does not own the tables), naming the version it has.
    virtual void requireMayChangeSchema(int version) const {}
    // Refuses a database of another program; unless it is to be read as it
    // is: refuses one of a newer version, with nothing written, then runs
    // the steps it lacks where it may be written, then refuses one still
    // without the program's tables and fields.
    void openSchema(bool writable, SchemaUse use);
    // Makes the empty file of a backup, for its owner alone, after the
    // checks every backup makes (no link, nothing replaced, a folder that
    // exists and may be written).
    static void makeBackupFile(const QString& target);
    // Refuses a database without the program's tables and fields (those
    // the schema's steps add only when `complete`); called before anything
    // is changed, so that a refused one stays as it was.
    void requireProgramTables(bool complete = true) const;
    // Reads the engine's tables and fields into tables_.
    virtual void reloadSchema() = 0;
    // Appended to an INSERT so that its row is the new key (a server); empty
    // where the engine tells the key afterwards (lastInsertedKey).
    virtual std::string returningKeySql(const TableInfo& table) const { return {}; }
    virtual qint64 lastInsertedKey() const { return 0; }
    // The engine's delete of deleteKeys for one table: keeps each record in
    // the bin with these entry values (binEntryValues) when it keeps any, as
    // belonging to a record of that table when deleted with it.
    virtual qint64 deleteRows(const TableInfo& table, std::span<const qint64> keys,
                              const std::vector<Value>& entry, const QString& belongsTo) const = 0;
    // Lets go of the statements the base keeps (before the engine closes).
    void dropKeptStatements() const { insert_ = Statement(); }

    DatabaseAddress address_;
    std::vector<TableInfo> tables_;

  private:
    friend class Transaction;
    void deliverChanges() const;
    mutable int transactionDepth_ = 0;
    mutable std::vector<Change> pendingChanges_;  // noted in the open transaction
    mutable std::string insertSql_;               // the last insert, kept
    mutable Statement insert_;
    mutable std::vector<std::pair<const void*, std::function<void()>>> unfinishedReads_;
    ChangeListener listener_;
};

// A name written as an SQL identifier, quotes doubled.
std::string quoteIdentifier(const QString& name);
// A text written as an SQL string literal, quotes doubled (only for names
// the program itself writes into a statement; values are bound).
std::string quoteLiteral(const std::string& text);

}  // namespace velinor::data
