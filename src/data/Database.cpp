#include "Database.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <map>

#include "DataError.h"
#include "Schema.h"
#include "SqlFunctions.h"

namespace velinor::data {

int TableInfo::findColumn(const QString& wanted) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(wanted, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

namespace {
FieldKind kindOfDeclaredType(const QString& declared) {
    const QString t = declared.toUpper();
    if (t.contains(u"DATE")) return FieldKind::Date;
    if (t.contains(u"CURRENCY")) return FieldKind::Money;
    if (t.contains(u"INT")) return FieldKind::Integer;
    return FieldKind::Text;
}

int& busyWaitMs() {
    static int milliseconds = 30000;
    return milliseconds;
}

bool& durableCommits() {
    static bool durable = true;
    return durable;
}

std::map<QString, std::weak_ptr<Database>>& openDatabases() {
    static std::map<QString, std::weak_ptr<Database>> map;
    return map;
}
}  // namespace

void Database::setBusyWait(int milliseconds) {
    busyWaitMs() = milliseconds;
}

int Database::busyWait() {
    return busyWaitMs();
}

void Database::setDurableCommits(bool durable) {
    durableCommits() = durable;
}

std::shared_ptr<Database> Database::open(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw DataError(QStringLiteral("Databázový soubor %1 nebyl nalezen.").arg(path),
                        QStringLiteral("databázový soubor %1 nebyl nalezen").arg(path));
    const QString key = info.canonicalFilePath();
    auto& map = openDatabases();
    if (auto it = map.find(key); it != map.end())
        if (auto existing = it->second.lock()) return existing;
    std::shared_ptr<Database> db(new Database(key));
    map[key] = db;
    return db;
}

Database::Database(const QString& path) : path_(path) {
    // A file the user may not write is only read, and read so that SQLite
    // makes no companion files: they would take the file's read-only
    // permissions and block every save after the file is made writable
    // again. Unless a -wal with changes of its own lies beside it, the file is
    // read as it stands (immutable); such a -wal is read where it lies.
    const bool readOnly = !QFileInfo(path).isWritable();
    QByteArray name = path.toUtf8();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (readOnly) {
        const bool walWithChanges = QFileInfo(path + QStringLiteral("-wal")).size() > 0;
        name = QUrl::fromLocalFile(path).toEncoded() +
               (walWithChanges ? QByteArray("?mode=ro") : QByteArray("?immutable=1"));
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    }
    const int rc = sqlite3_open_v2(name.constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
        sqlite3_close(db_);
        db_ = nullptr;
        throw DataError(QStringLiteral("Databázový soubor %1 nelze otevřít: %2").arg(path, why),
                        QStringLiteral("databázový soubor %1 nelze otevřít").arg(path));
    }
    sqlite3_extended_result_codes(db_, 1);
    // A writer waits for another one to finish instead of failing.
    sqlite3_busy_timeout(db_, busyWaitMs());
    try {
        registerSqlFunctions(db_);
        // Lists walk large tables in index order; a bigger page cache spares
        // most of the re-reads (64 MB at most).
        execute("PRAGMA cache_size = -65536");
        loadSchema();
        requireProgramTables();
        // Write-ahead logging: a reader (a list scrolled part-way, a second
        // copy of the program) never holds back a writer. A file that cannot
        // be switched (read-only, in a read-only folder) keeps its journal.
        if (!readOnly) {
            try {
                execute("PRAGMA journal_mode = WAL");
            } catch (const DataError&) {
            }
        }
        // Every commit is on the disk when it returns (tests may spare the waits).
        execute(durableCommits() ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF");
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

Database::~Database() {
    auto& map = openDatabases();
    if (auto it = map.find(path_); it != map.end() && it->second.expired()) map.erase(it);
    sqlite3_close_v2(db_);
}

void Database::requireProgramTables() const {
    // Checked before anything is changed, so that a refused file stays as it was.
    const auto refuse = [this](const QString& what) {
        throw DataError(
            QStringLiteral("Soubor %1 není databáze programu Velinor (%2).").arg(path_, what),
            QStringLiteral("soubor %1 není databáze programu Velinor").arg(path_));
    };
    for (const auto& [name, columns] : programTables()) {
        const TableInfo* table = findTable(name);
        if (!table) refuse(QStringLiteral("chybí v něm tabulka %1").arg(name));
        for (const QString& column : columns)
            if (table->findColumn(column) < 0)
                refuse(QStringLiteral("v tabulce %1 chybí pole %2").arg(name, column));
    }
}

void Database::loadSchema() {
    Statement tables =
        prepare("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    std::vector<QString> names;
    while (tables.step())
        names.push_back(QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(tables.handle(), 0))));
    for (const QString& name : names) {
        TableInfo table{name, {}};
        Statement columns = prepare("SELECT name, type, pk FROM pragma_table_info(?)");
        columns.bind(1, Value(name));
        while (columns.step()) {
            const auto* column =
                reinterpret_cast<const char*>(sqlite3_column_text(columns.handle(), 0));
            const auto* type =
                reinterpret_cast<const char*>(sqlite3_column_text(columns.handle(), 1));
            table.columns.push_back({QString::fromUtf8(column),
                                     kindOfDeclaredType(QString::fromUtf8(type ? type : "")),
                                     sqlite3_column_int(columns.handle(), 2) > 0});
        }
        tables_.push_back(std::move(table));
    }
}

const TableInfo* Database::findTable(const QString& name) const {
    for (const TableInfo& t : tables_)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

void Database::backupTo(const QString& target) const {
    const QFileInfo file(target);
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    const auto refuse = [](const QString& why) { throw DataError(why, why); };
    // A link would put the copy wherever it points, even where nothing is yet.
    if (file.isSymLink())
        refuse(QStringLiteral("Cíl zálohy %1 je symbolický odkaz; záloha se do odkazu neukládá.")
                   .arg(target));
    if (file.exists())
        refuse(QStringLiteral("Soubor %1 už existuje; záloha jej nepřepíše.").arg(target));
    if (!QFileInfo(file.absolutePath()).isDir())
        refuse(QStringLiteral("Složka %1 pro zálohu neexistuje.").arg(folder));
    // Made new, for the owner alone: the copy holds the firm's clients and prices.
    QFile made(target);
    if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (!QFileInfo(file.absolutePath()).isWritable())
            refuse(QStringLiteral("Do složky %1 nelze zapisovat; záloha se do ní nevejde.")
                       .arg(folder));
        refuse(QStringLiteral("Zálohu %1 nelze vytvořit: %2").arg(target, made.errorString()));
    }
    made.close();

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

Statement Database::prepare(const std::string& sql) const {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        // The engine's limits on a statement's shape, said as the user would understand them.
        const QString why = QString::fromUtf8(sqlite3_errmsg(db_));
        if (why == QStringLiteral("parser stack overflow") || why.startsWith(u"Expression tree"))
            throw DataError(QStringLiteral(
                "Dotaz je příliš složitý: podmínky jsou do sebe vnořeny příliš hluboko."));
        if (why == QStringLiteral("too many SQL variables"))
            throw DataError(QStringLiteral("Dotaz obsahuje příliš mnoho hodnot k porovnání."));
        fail(QStringLiteral("Dotaz nelze provést"));
    }
    return Statement(this, stmt);
}

void Database::execute(const std::string& sql) const {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        sqlite3_free(message);
        fail(QStringLiteral("Příkaz nelze provést"));
    }
}

qint64 Database::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(db_);
}

Database::Failure Database::explainFailure() const {
    const int code = sqlite3_extended_errcode(db_);
    const QFileInfo file(path_);
    const auto actionable = [](const QString& text) { return Failure{text, true}; };
    switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return actionable(QStringLiteral("databázi právě zapisuje jiný program a ani za %1 s "
                                             "ji neuvolnil; zkuste to prosím znovu")
                                  .arg(qMax(1, busyWaitMs() / 1000)));
        case SQLITE_FULL:
            return actionable(QStringLiteral("disk je plný; rozdělaná změna nebyla uložena"));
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

void Database::fail(const QString& context) const {
    const Failure why = explainFailure();
    throw DataError(QStringLiteral("%1 (%2): %3").arg(context, path_, why.text),
                    why.actionable ? why.text : QString());
}

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) {
    other.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void Statement::bind(int index, const Value& value) {
    int rc;
    if (value.isText()) {
        const QByteArray utf8 = value.text().toUtf8();
        rc = sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    } else if (value.isDate()) {
        rc = sqlite3_bind_int64(stmt_, index, value.date().toJulianDay());
    } else if (value.isMoney()) {
        rc = sqlite3_bind_int64(stmt_, index, value.money().halere);
    } else if (value.isInteger()) {
        rc = sqlite3_bind_int64(stmt_, index, value.integer());
    } else {
        rc = sqlite3_bind_null(stmt_, index);
    }
    if (rc != SQLITE_OK) db_->fail(QStringLiteral("Parametr dotazu nelze nastavit"));
}

void Statement::bindAll(const std::vector<Value>& values, int firstIndex) {
    for (size_t i = 0; i < values.size(); ++i) bind(firstIndex + int(i), values[i]);
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlite3_reset(stmt_);
    db_->fail(QStringLiteral("Dotaz selhal"));
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

qint64 Statement::columnInt64(int index) const {
    return sqlite3_column_int64(stmt_, index);
}

Value Statement::columnValue(int index, FieldKind kind) const {
    switch (sqlite3_column_type(stmt_, index)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return storedValue(sqlite3_column_int64(stmt_, index), kind);
        default:
            return textOfUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index)),
                              sqlite3_column_bytes(stmt_, index));
    }
}

}  // namespace velinor::data
