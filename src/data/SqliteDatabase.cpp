#include "SqliteDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "Bin.h"
#include "DataError.h"
#include "FileVfs.h"
#include "SqlFunctions.h"
#include "StatementPool.h"
#include "TranslatedQuery.h"

namespace velinor::data {

namespace {
// A decimal field is declared DECIMAL(15,places) and holds whole numbers in
// its last place.
int placesOfDeclaredType(const QString& declared) {
    const int comma = declared.indexOf(u',');
    return comma < 0 ? 0 : declared.mid(comma + 1).chopped(1).trimmed().toInt();
}

FieldKind kindOfDeclaredType(const QString& declared) {
    const QString t = declared.toUpper();
    if (t.startsWith(u"DECIMAL(")) return FieldKind::Decimal;
    if (t.contains(u"DATE")) return FieldKind::Date;
    if (t.contains(u"CURRENCY")) return FieldKind::Money;
    if (t.contains(u"INT")) return FieldKind::Integer;
    return FieldKind::Text;
}

class SqliteStatement final : public EngineStatement {
  public:
    SqliteStatement(const SqliteDatabase* db, sqlite3_stmt* stmt, std::string sql,
                    std::weak_ptr<StatementPool> pool)
        : db_(db), stmt_(stmt), sql_(std::move(sql)), pool_(std::move(pool)) {}
    ~SqliteStatement() override {
        if (const auto pool = pool_.lock())
            pool->giveBack(std::move(sql_), stmt_);
        else
            sqlite3_finalize(stmt_);
    }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bind(int index, const Value& value) override {
        int rc;
        if (value.isText()) {
            const QByteArray utf8 = value.text().toUtf8();
            rc = sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()),
                                   SQLITE_TRANSIENT);
        } else if (value.isDate()) {
            rc = sqlite3_bind_int64(stmt_, index, value.date().toJulianDay());
        } else if (value.isMoney()) {
            rc = sqlite3_bind_int64(stmt_, index, value.money().halere);
        } else if (value.isInteger()) {
            rc = sqlite3_bind_int64(stmt_, index, value.integer());
        } else if (value.isDecimal()) {
            rc = sqlite3_bind_int64(stmt_, index, value.decimal().units);
        } else {
            rc = sqlite3_bind_null(stmt_, index);
        }
        if (rc != SQLITE_OK) db_->fail(QStringLiteral("Parametr dotazu nelze nastavit"));
    }

    bool step() override {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) {
            affected_ = sqlite3_changes64(db_->handle());
            return false;
        }
        sqlite3_reset(stmt_);
        db_->fail(QStringLiteral("Dotaz selhal"));
    }

    void reset() override {
        // Resetting ends the statement's read of the file, so nothing stays locked.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    CellKind columnKind(int index) const override {
        switch (sqlite3_column_type(stmt_, index)) {
            case SQLITE_NULL:
                return CellKind::Null;
            case SQLITE_INTEGER:
                return CellKind::Number;
            default:
                return CellKind::Text;
        }
    }
    qint64 columnNumber(int index) const override { return sqlite3_column_int64(stmt_, index); }
    std::optional<qint64> columnScaled(int index, int places) const override {
        if (sqlite3_column_type(stmt_, index) == SQLITE_INTEGER)
            return sqlite3_column_int64(stmt_, index);
        // Another tool's text or fraction: as it reads.
        const auto decimal = regional::parseDecimal(QString::fromUtf8(columnText(index)), places);
        return decimal ? std::optional(decimal->units) : std::nullopt;
    }
    std::string_view columnText(int index) const override {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
        return text ? std::string_view(text, size_t(sqlite3_column_bytes(stmt_, index)))
                    : std::string_view();
    }
    qint64 affectedRows() const override { return affected_; }

  private:
    const SqliteDatabase* db_;
    sqlite3_stmt* stmt_;
    std::string sql_;
    std::weak_ptr<StatementPool> pool_;
    qint64 affected_ = 0;
};
}  // namespace

SqliteDatabase::SqliteDatabase(const QString& path, SchemaUse use)
    : Database(DatabaseAddress(path)), pool_(std::make_shared<StatementPool>()) {
    // A file the user may not write is only read, and read so that SQLite
    // makes no companion files: they would take the file's read-only
    // permissions and block every save after the file is made writable
    // again. Unless a -wal with changes of its own lies beside it, the file is
    // read as it stands (immutable); such a -wal is read where it lies.
    const bool readOnly = !QFileInfo(path).isWritable() || use == SchemaUse::AsItIs;
    QByteArray name = path.toUtf8();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (readOnly) {
        const bool walWithChanges = QFileInfo(path + QStringLiteral("-wal")).size() > 0;
        name = QUrl::fromLocalFile(path).toEncoded() +
               (walWithChanges ? QByteArray("?mode=ro") : QByteArray("?immutable=1"));
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    }
    useFileVfs();
    const int rc = sqlite3_open_v2(name.constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
        sqlite3_close(db_);
        db_ = nullptr;
        throw DataError(QStringLiteral("Databázový soubor %1 nelze otevřít: %2").arg(path, why),
                        QStringLiteral("databázový soubor %1 nelze otevřít").arg(path));
    }
    sqlite3_extended_result_codes(db_, 1);
    if (struct stat info{}; ::stat(name.constData(), &info) == 0 && !readOnly) {
        device_ = info.st_dev;
        inode_ = info.st_ino;
    }
    // A writer waits for another one to finish instead of failing.
    sqlite3_busy_timeout(db_, busyWait());
    try {
        registerSqlFunctions(db_);
        // Lists walk large tables in index order; a bigger page cache spares
        // most of the re-reads (64 MB at most).
        execute("PRAGMA cache_size = -65536");
        loadSchema();
        // A file of an older version takes the steps since; one that cannot
        // be written is refused when it lacks what they would give it.
        openSchema(!readOnly, use);
        // Write-ahead logging: a reader (a list scrolled part-way, a second
        // copy of the program) never holds back a writer. A file that cannot
        // be switched (read-only, in a read-only folder) keeps its journal.
        if (!readOnly) {
            try {
                execute("PRAGMA journal_mode = WAL");
                // A log folded into the file starts again from its beginning;
                // beyond this it is cut back, so it never keeps more than a
                // few MB on the disk.
                execute("PRAGMA journal_size_limit = 4194304");
            } catch (const DataError&) {
            }
        }
        // Every commit is on the disk when it returns (tests may spare the waits).
        execute(durableCommits() ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF");
    } catch (...) {
        pool_->clear();
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

SqliteDatabase::~SqliteDatabase() {
    dropKeptStatements();
    pool_->clear();
    // The last connection to the file that closes folds the write-ahead log
    // into it and removes the log: velinor.mdb alone then holds every record.
    sqlite3_close_v2(db_);
}

void SqliteDatabase::foldLog() const {
    if (!db_ || inTransaction() || sqlite3_db_readonly(db_, "main") == 1) return;
    // Passive: readers and writers of other programs are never waited for;
    // what they hold back is folded next time.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

int SqliteDatabase::schemaVersion() const {
    Statement version = prepare("PRAGMA user_version");
    return version.step() ? int(version.columnInt64(0)) : 0;
}

std::vector<std::string> SqliteDatabase::schemaVersionSql(int version) const {
    return {"PRAGMA user_version = " + std::to_string(version)};
}

std::vector<std::string> SqliteDatabase::schemaRewriteSql() const {
    Statement collated =
        prepare("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND sql LIKE '% COLLATE " +
                std::string(kCzechCollation) + "%'");
    if (!collated.step() || collated.columnInt64(0) == 0) return {};
    // Run first in the upgrade, so that the version read here is still the file's.
    Statement version = prepare("PRAGMA schema_version");
    version.step();
    return fileCollationUpgradeSql(int(version.columnInt64(0)));
}

std::vector<std::string> SqliteDatabase::upgradeSql() const {
    std::vector<std::string> sql;
    // Ours by name: a view the user made with another tool counts for nothing.
    const std::vector<SchemaTable> first = schemaTablesAsOf(1);
    std::string names;
    for (const SchemaTable& table : first)
        names += (names.empty() ? "" : ", ") + quoteLiteral(readableViewName(table.name));
    Statement views = prepare(
        "SELECT count(*) FROM sqlite_schema WHERE type = 'view' AND name IN (" + names + ')');
    if (views.step() && size_t(views.columnInt64(0)) < first.size()) {
        for (std::string& view : fileViewsSql(1)) sql.push_back(std::move(view));
        for (std::string& index : fileCountIndexesSql(1)) sql.push_back(std::move(index));
    }
    return sql;
}

void SqliteDatabase::loadSchema() {
    // A statement compiled for the tables as they were is not handed out again.
    pool_->clear();
    Statement tables =
        prepare("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    std::vector<QString> names;
    while (tables.step()) {
        const std::string_view name = tables.columnText(0);
        names.push_back(QString::fromUtf8(name.data(), qsizetype(name.size())));
    }
    for (const QString& name : names) {
        TableInfo table{name, {}};
        Statement columns = prepare("SELECT name, type, pk FROM pragma_table_info(?)");
        columns.bind(1, Value(name));
        while (columns.step()) {
            const std::string_view column = columns.columnText(0);
            const std::string_view type = columns.columnText(1);
            const QString declared = QString::fromUtf8(type.data(), qsizetype(type.size()));
            table.columns.push_back({QString::fromUtf8(column.data(), qsizetype(column.size())),
                                     kindOfDeclaredType(declared), columns.columnInt64(2) > 0,
                                     placesOfDeclaredType(declared)});
        }
        tables_.push_back(std::move(table));
    }
}

void SqliteDatabase::backupTo(const QString& target) const {
    makeBackupFile(target);
    const QString folder = QDir::toNativeSeparators(QFileInfo(target).absolutePath());
    const auto refuse = [](const QString& why) { throw DataError(why, why); };
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(target.toUtf8().constData(), &copy, SQLITE_OPEN_READWRITE, nullptr);
    // The engine copies page by page and starts again whenever another
    // program writes meanwhile, so the copy is always one state of the file.
    sqlite3_backup* backup =
        rc == SQLITE_OK ? sqlite3_backup_init(copy, "main", db_, "main") : nullptr;
    rc = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
    while (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        sqlite3_sleep(50);
        rc = sqlite3_backup_step(backup, -1);
    }
    if (backup) sqlite3_backup_finish(backup);
    const int failure = sqlite3_extended_errcode(copy) & 0xFF;
    const QString why = QString::fromUtf8(sqlite3_errmsg(copy));
    const int closed = sqlite3_close(copy);
    if (rc != SQLITE_DONE || closed != SQLITE_OK) {
        // A failed backup leaves no file behind.
        QFile::remove(target);
        if (rc == SQLITE_FULL || failure == SQLITE_FULL)
            refuse(QStringLiteral("Na disku se složkou %1 není dost místa; záloha nebyla uložena.")
                       .arg(folder));
        refuse(QStringLiteral("Zálohu %1 nelze dokončit: %2").arg(target, why));
    }
}

Statement SqliteDatabase::prepare(const std::string& sql) const {
    sqlite3_stmt* stmt = pool_->take(sql);
    if (!stmt &&
        sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        // The engine's limits on a statement's shape, said as the user would understand them.
        const QString why = QString::fromUtf8(sqlite3_errmsg(db_));
        if (why == QStringLiteral("parser stack overflow") || why.startsWith(u"Expression tree"))
            throw DataError(QStringLiteral(
                "Dotaz je příliš složitý: podmínky jsou do sebe vnořeny příliš hluboko."));
        if (why == QStringLiteral("too many SQL variables"))
            throw DataError(QStringLiteral("Dotaz obsahuje příliš mnoho hodnot k porovnání."));
        fail(QStringLiteral("Dotaz nelze provést"));
    }
    return Statement(std::make_unique<SqliteStatement>(this, stmt, sql, pool_));
}

void SqliteDatabase::execute(const std::string& sql) const {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        sqlite3_free(message);
        fail(QStringLiteral("Příkaz nelze provést"));
    }
}

std::string SqliteDatabase::rowsByKeySql(const TranslatedQuery& query, int count) const {
    // One direct seek per key: cheaper than an IN list, which SQLite first
    // copies into a temporary index.
    std::string columnList = "rowid";
    for (const auto& c : query.columns) columnList += ", " + query.columnSql(c.tableColumn);
    std::string sql;
    for (int k = 0; k < count; ++k) {
        if (k) sql += " UNION ALL ";
        sql += "SELECT " + columnList + " FROM " + query.tableSql() + " WHERE rowid = ?" +
               std::to_string(k + 1);
    }
    return sql;
}

void SqliteDatabase::bindKeys(Statement& statement, std::span<const qint64> keys, int count) const {
    for (int k = 0; k < count; ++k)
        statement.bind(k + 1, size_t(k) < keys.size() ? Value(keys[size_t(k)]) : Value());
}

qint64 SqliteDatabase::lastInsertedKey() const {
    return sqlite3_last_insert_rowid(db_);
}

qint64 SqliteDatabase::deleteRows(const TableInfo& table, std::span<const qint64> keys,
                                  const std::vector<Value>& entry, const QString& belongsTo) const {
    // A prepared seek per key is the quickest way through a file.
    const std::string from = " FROM " + quoteIdentifier(table.name) + " WHERE rowid = ?1";
    Statement del = prepare("DELETE" + from);
    std::optional<Statement> keep;
    if (keepsDeleted(table))
        keep = prepare(binInsertSql() + " SELECT ?2, rowid, " +
                       binRecordSql(false, table, belongsTo) + ", ?3, ?4" + from);
    qint64 deleted = 0;
    for (qint64 key : keys) {
        if (keep) {
            keep->bind(1, Value(key));
            keep->bindAll(entry, 2);
            keep->step();
            keep->reset();
        }
        del.bind(1, Value(key));
        del.step();
        deleted += del.affectedRows();
        del.reset();
    }
    return deleted;
}

qint64 SqliteDatabase::changeCount() const {
    return sqlite3_total_changes64(db_);
}

void SqliteDatabase::beginTransaction() const {
    // The write lock at once, so that a second writer waits here instead of
    // failing half-way through the work.
    execute("BEGIN IMMEDIATE");
}

bool SqliteDatabase::inTransaction() const {
    return !sqlite3_get_autocommit(db_);
}

void SqliteDatabase::beginSnapshot() const {
    // A read transaction: the file's state at its first read stays until COMMIT.
    execute("BEGIN");
}

void SqliteDatabase::readRows(const TableInfo& table, const std::vector<int>& columns,
                              const RowSink& sink) const {
    std::string names;
    for (int c : columns)
        names += (names.empty() ? "" : ", ") + quoteIdentifier(table.columns[size_t(c)].name);
    Statement rows =
        prepare("SELECT " + names + " FROM " + quoteIdentifier(table.name) + " ORDER BY rowid");
    std::vector<Value> row;
    while (rows.step()) {
        row.clear();
        for (size_t k = 0; k < columns.size(); ++k) {
            const ColumnInfo& column = table.columns[size_t(columns[k])];
            row.push_back(rows.columnValue(int(k), column.kind, column.places));
        }
        sink(row);
    }
}

void SqliteDatabase::writeRows(const TableInfo& table, const std::vector<int>& columns,
                               const std::function<void(const RowSink&)>& produce) const {
    std::string names, params;
    for (size_t k = 0; k < columns.size(); ++k) {
        names += (k ? ", " : "") + quoteIdentifier(table.columns[size_t(columns[k])].name);
        params += (k ? ", ?" : "?") + std::to_string(k + 1);
    }
    Statement insert = prepare("INSERT INTO " + quoteIdentifier(table.name) + " (" + names +
                               ") VALUES (" + params + ')');
    produce([&](const std::vector<Value>& row) {
        insert.bindAll(row);
        insert.step();
        insert.reset();
    });
}

SqliteDatabase::Failure SqliteDatabase::explainFailure() const {
    const int code = sqlite3_extended_errcode(db_);
    const QFileInfo file(path());
    const auto actionable = [](const QString& text) { return Failure{text, true}; };
    switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {QStringLiteral("databázi právě zapisuje jiný program a ani za %1 s "
                                   "ji neuvolnil; zkuste to prosím znovu")
                        .arg(qMax(1, busyWait() / 1000)),
                    true, DataError::Problem::Busy};
        case SQLITE_FULL:
            return actionable(fullDiskReason());
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_PERM:
            // The file's companions (-wal, -shm, -journal) need a writable folder.
            if (!QFileInfo(file.absolutePath()).isWritable())
                return actionable(QStringLiteral("složka %1 není zapisovatelná; program v ní "
                                                 "potřebuje vytvářet pomocné soubory databáze "
                                                 "(%2-wal, %2-shm)")
                                      .arg(file.absolutePath(), file.fileName()));
            if ((code & 0xFF) == SQLITE_READONLY || !file.isWritable())
                return actionable(QStringLiteral("soubor je jen pro čtení"));
            if ((code & 0xFF) == SQLITE_IOERR)
                return actionable(QStringLiteral("chyba čtení nebo zápisu na disk (%1)")
                                      .arg(QString::fromUtf8(sqlite3_errmsg(db_))));
            break;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return actionable(
                QStringLiteral("soubor je poškozen nebo to není databáze programu Velinor"));
        case SQLITE_TOOBIG:
            return {QStringLiteral("hodnota je delší, než databáze pojme"), false};
        default:
            break;
    }
    return {QString::fromUtf8(sqlite3_errmsg(db_)), false};
}

void SqliteDatabase::fail(const QString& context) const {
    const Failure why = explainFailure();
    throw DataError(QStringLiteral("%1 (%2): %3").arg(context, path(), why.text),
                    why.actionable ? why.text : QString(), why.problem);
}

void SqliteDatabase::checkStillThere() const {
    if (inode_ == 0) return;
    const QString path = address_.location();
    struct stat info {};
    if (::stat(path.toUtf8().constData(), &info) != 0)
        throw DataError(QStringLiteral("Databázový soubor %1 nebyl nalezen.").arg(path),
                        QStringLiteral("databázový soubor %1 nebyl nalezen").arg(path));
    // Opened anew beside the companion files of the one it replaced, it
    // could take their pages for its own: the program starts again instead.
    if (info.st_dev != device_ || info.st_ino != inode_)
        throw DataError(
            QStringLiteral("Databázový soubor %1 byl mezitím nahrazen jiným; nic nebylo uloženo. "
                           "Ukončete program a spusťte jej znovu.")
                .arg(path),
            QStringLiteral("databázový soubor %1 byl nahrazen jiným").arg(path));
}

qint64 SqliteDatabase::dataVersion() const {
    Statement version = prepare("PRAGMA data_version");
    return version.step() ? version.columnInt64(0) : 0;
}

void SqliteDatabase::watchOthersChanges() const {
    if (seenVersion_ < 0) seenVersion_ = dataVersion();
}

std::vector<Change> SqliteDatabase::othersChanges() const {
    if (seenVersion_ < 0 || !isIdle()) return {};
    const qint64 now = dataVersion();
    if (now == seenVersion_) return {};
    seenVersion_ = now;
    return {Change{}};
}

}  // namespace velinor::data
