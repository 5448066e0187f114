/*
 * Opens program databases in files or on servers, brings their schema up to date, and carries the
 * record operations that do not depend on the engine. A request to open one is turned into a
 * location, then into a connection, which open() shares while someone holds it. Table descriptions
 * in tables_ drive the checks, the upgrades and the SQL built here, so they must be read before
 * those run. Inserts reuse one kept statement, deletes go from dependent records up to their
 * parents, and noted changes wait in a queue while a transaction is open.
 */
#include "Database.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

#include "Bin.h"
#include "Clock.h"
#include "DataError.h"
#include "Migrations.h"
#include "Schema.h"
#include "ServerDatabase.h"
#include "SqliteDatabase.h"
#include "Transaction.h"
#include "kinds/Catalogue.h"

namespace velinor::data {

// The first match wins. Callers here use column positions as unchecked vector indexes, so -1 has
// to be tested before it is passed on.
int TableInfo::findColumn(const QString& wanted) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(wanted, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

int TableInfo::keyColumn() const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].isKey) return int(i);
    return -1;
}

namespace {
int& busyWaitMs() {
    static int milliseconds = 30000;
    return milliseconds;
}

bool& durable() {
    static bool value = true;
    return value;
}

// Open databases by what names them (see locationOf).
std::map<std::pair<bool, QString>, std::weak_ptr<Database>>& openDatabases() {
    // Weak pointers let a connection close with its last user; the map alone never keeps one open.
    // The bool in the key keeps a server's connection string apart from a file path that reads the
    // same.
    static std::map<std::pair<bool, QString>, std::weak_ptr<Database>> map;
    return map;
}
}  // namespace

namespace {
int& answerWaitMs() {
    static int milliseconds = 30000;
    return milliseconds;
}

Database::SilentServerQuestion& question() {
    static Database::SilentServerQuestion ask;
    return ask;
}
}  // namespace

void Database::setAnswerWait(int milliseconds) {
    answerWaitMs() = milliseconds;
}

int Database::answerWait() {
    return answerWaitMs();
}

void Database::setSilentServerQuestion(SilentServerQuestion ask) {
    question() = std::move(ask);
}

const Database::SilentServerQuestion& Database::silentServerQuestion() {
    return question();
}

void Database::setBusyWait(int milliseconds) {
    busyWaitMs() = milliseconds;
}

int Database::busyWait() {
    return busyWaitMs();
}

void Database::setDurableCommits(bool value) {
    durable() = value;
}

bool Database::durableCommits() {
    return durable();
}

namespace {
// What names an open database: a file by its canonical path, a server by
// its connection string.
QString locationOf(const DatabaseAddress& address) {
    const QString location = address.location();
    if (address.isServer()) return location;
    // QFileInfo follows links, so a link to a regular file passes, while a folder or a missing
    // path is refused here. That comes first because canonicalFilePath() gives an empty string for
    // a file that does not exist.
    const QFileInfo info(location);
    if (!info.exists() || !info.isFile())
        throw DataError(QStringLiteral("Databázový soubor %1 nebyl nalezen.").arg(location),
                        QStringLiteral("databázový soubor %1 nebyl nalezen").arg(location));
    // Relative paths, links and the plain path of one file all end as the same text, so open()
    // finds one shared connection for them.
    return info.canonicalFilePath();
}

std::shared_ptr<Database> connect(const DatabaseAddress& address, const QString& location,
                                  SchemaUse use = SchemaUse::Migrate) {
    if (address.isServer()) return std::make_shared<ServerDatabase>(address, use);
    return std::make_shared<SqliteDatabase>(location, use);
}
}  // namespace

// Not entered in the shared map, so a later open() cannot be handed a connection whose schema was
// left unmigrated.
std::shared_ptr<Database> Database::openAsItIs(const DatabaseAddress& address) {
    return connect(address, locationOf(address), SchemaUse::AsItIs);
}

std::shared_ptr<Database> Database::openUnshared(const DatabaseAddress& address) {
    return connect(address, locationOf(address));
}

std::shared_ptr<Database> Database::open(const DatabaseAddress& address) {
    const QString location = locationOf(address);
    const std::pair key(address.isServer(), location);
    auto& map = openDatabases();
    // Expired entries are dropped as they are met.
    for (auto it = map.begin(); it != map.end();)
        it = it->second.expired() ? map.erase(it) : std::next(it);
    // lock() can still give nothing if the last owner let go after the sweep; then a new
    // connection is made and replaces the entry.
    if (auto it = map.find(key); it != map.end())
        if (auto existing = it->second.lock()) return existing;
    // The map is written after the connection succeeds, so an open that throws leaves no entry
    // behind.
    auto db = connect(address, location);
    map[key] = db;
    return db;
}

// Members of this base, the kept insert among them, are destroyed after the derived engine's
// destructor has run. An engine that closes its connection there has to call dropKeptStatements()
// first.
Database::~Database() = default;

// One statement is prepared and run once for each key: parameter 1 is the value, parameter 2 the
// key. The position in `column` is not checked and must be valid for the table.
qint64 Database::setColumnOfKeys(const TableInfo& table, std::span<const qint64> keys, int column,
                                 const Value& value) const {
    Statement update = prepare("UPDATE " + quoteIdentifier(table.name) + " SET " +
                               quoteIdentifier(table.columns[size_t(column)].name) + " = " +
                               dialect().parameterSql(1) + " WHERE " + dialect().keySql(table) +
                               " = " + dialect().parameterSql(2));
    qint64 changed = 0;
    for (const qint64 key : keys) {
        // Bound again in every round, because reset() leaves the statement without values.
        update.bind(1, value);
        update.bind(2, Value(key));
        update.step();
        changed += update.affectedRows();
        update.reset();
    }
    return changed;
}

// `columns` holds positions in table.columns, and values[k] belongs to columns[k]. With columns
// {2, 0} the statement names the third field and then the first, and values[0] goes to the third.
qint64 Database::insert(const TableInfo& table, const std::vector<int>& columns,
                        const std::vector<Value>& values) const {
    std::string sql = "INSERT INTO " + quoteIdentifier(table.name);
    // SQL has no empty field list, so a record without given fields needs this form.
    if (columns.empty()) {
        sql += " DEFAULT VALUES";
    } else {
        std::string names, params;
        for (size_t k = 0; k < columns.size(); ++k) {
            names += (k ? ", " : "") + quoteIdentifier(table.columns[size_t(columns[k])].name);
            params += (k ? ", " : "") + dialect().parameterSql(int(k + 1));
        }
        sql += " (" + names + ") VALUES (" + params + ')';
    }
    const std::string returning = returningKeySql(table);
    sql += returning;
    // The orders' triggers make preparing an insert in a file cost more than
    // running it.
    if (sql != insertSql_ || !insert_.isValid()) {
        // Prepared before its text is remembered: if prepare() throws, insert_ and insertSql_
        // still match each other.
        insert_ = prepare(sql);
        insertSql_ = sql;
    }
    insert_.reset();  // also after a record that was refused
    insert_.bindAll(values);
    const bool row = insert_.step();
    // With a returning clause the new key arrives as a row, so no row means no record was added.
    if (!returning.empty() && !row) fail(QStringLiteral("Záznam nelze přidat"));
    // The key is read before the reset below, which ends the row it is read from.
    const qint64 key = returning.empty() ? lastInsertedKey() : insert_.columnInt64(0);
    insert_.reset();
    return key;
}

// An engine that needs no lock gives no statement and nothing happens. One step takes the locks; a
// row it may return is ignored.
void Database::lockForChange(const TableInfo& table, std::span<const qint64> keys,
                             const std::vector<std::pair<int, Value>>& assignments) const {
    if (std::optional<Statement> lock = lockForChangeStatement(table, keys, assignments))
        lock->step();
}

void Database::noteChange(Change change) const {
    pendingChanges_.push_back(std::move(change));
    if (transactionDepth_ == 0) deliverChanges();
}

void Database::deliverChanges() const {
    // The queue is emptied before the listener is called, so a change the listener itself notes
    // neither disturbs this loop nor is delivered twice. Without a listener the changes are
    // dropped.
    std::vector<Change> changes;
    changes.swap(pendingChanges_);
    if (listener_)
        for (const Change& change : changes) listener_(change);
}

std::vector<std::string> Database::unnumberedUpgradeSql() const {
    // False also for a table that does not exist: a field cannot be added to it. The answer comes
    // from tables_, which migrate() reads again before it asks a step for its SQL.
    const auto missing = [this](const std::string& table, const std::string& column) {
        const TableInfo* info = findTable(QString::fromStdString(table));
        return info && info->findColumn(QString::fromStdString(column)) < 0;
    };
    std::vector<std::string> sql = schemaRewriteSql();
    for (std::string& field : schema().addedFieldsSql(missing)) sql.push_back(std::move(field));
    if (!hasBin())
        for (std::string& bin : schema().binSql()) sql.push_back(std::move(bin));
    for (std::string& own : upgradeSql()) sql.push_back(std::move(own));
    return sql;
}

bool Database::migrate() {
    return migrate(migrationSteps());
}

// Steps must come in rising order of version, since each one raises the number the next is
// compared with. A database at 2 given steps 1 to 4 skips 1 and 2, then takes 3 and 4 in separate
// transactions, so a failure in 4 leaves 3 in place.
bool Database::migrate(const std::vector<MigrationStep>& steps) {
    int version = schemaVersion();
    bool migrated = false;
    for (const MigrationStep& step : steps) {
        if (step.version <= version) continue;
        requireMayChangeSchema(version);
        Transaction transaction(*this);
        lockSchemaChange();
        // Another copy of the program may have taken the step meanwhile:
        // the lock is held, so the version and the tables are read again.
        version = schemaVersion();
        // Leaves the transaction without a commit; `version` now holds the number just read, and
        // the remaining steps are compared with that.
        if (step.version <= version) continue;
        // A step may build its SQL from what the tables lack, so it must see them as they are
        // under the lock.
        tables_.clear();
        reloadSchema();
        for (const std::string& statement : step.sql(*this)) execute(statement);
        // The number is written in the same transaction as the step, so neither can be stored
        // without the other.
        for (const std::string& statement : schemaVersionSql(step.version)) execute(statement);
        transaction.commit();
        version = step.version;
        migrated = true;
        // Pointers that findTable() gave out earlier are invalid from here on, because they point
        // into this vector.
        tables_.clear();
        reloadSchema();
    }
    return migrated;
}

// The engine must have filled tables_ before calling this. The first check accepts what later
// steps would add; the last one does not, so a read-only database that lacks a step's tables or
// fields is refused there.
void Database::openSchema(bool writable, SchemaUse use) {
    requireProgramTables(false);
    if (use == SchemaUse::AsItIs) return;
    const int version = schemaVersion();
    // Checked before migrate(), so a newer database is refused with nothing written.
    if (version > currentSchemaVersion()) {
        const QString reason =
            address_.isServer()
                ? QStringLiteral("databáze na serveru %1 je novější verze programu").arg(name())
                : QStringLiteral("soubor %1 je databáze novější verze programu").arg(name());
        // The numbers are filled into the second literal alone, so a %1 inside a file name stays
        // untouched.
        throw DataError(
            reason.at(0).toUpper() + reason.mid(1) +
                QStringLiteral(" Velinor (verze schématu %1; tento program zná nejvýše verzi %2). "
                               "Otevřete ji novější verzí programu; nic v ní nebylo změněno.")
                    .arg(version)
                    .arg(currentSchemaVersion()),
            reason);
    }
    if (writable) migrate();
    requireProgramTables();
}

// Looks just for what is missing; additional tables or fields are no reason to refuse.
void Database::requireProgramTables(bool complete) const {
    const bool server = address_.isServer();
    const auto refuse = [&](const QString& what) {
        const QString reason =
            (server ? QStringLiteral("na serveru %1 není databáze programu Velinor")
                    : QStringLiteral("soubor %1 není databáze programu Velinor"))
                .arg(name());
        throw DataError(reason.at(0).toUpper() + reason.mid(1) + QStringLiteral(" (%1).").arg(what),
                        reason);
    };
    for (const SchemaTable& table : schemaTables()) {
        // What the steps add may be missing before they are taken.
        if (!complete && table.since > 1) continue;
        const QString name = QString::fromStdString(table.name);
        const TableInfo* info = findTable(name);
        // refuse() throws, so `info` is not null in the loop below.
        if (!info)
            refuse((server ? QStringLiteral("chybí na něm tabulka %1")
                           : QStringLiteral("chybí v něm tabulka %1"))
                       .arg(name));
        // A field with `since` 3 may be missing when `complete` is false, but is refused when the
        // check runs again after the steps.
        for (const SchemaColumn& column : table.columns) {
            const QString field = QString::fromStdString(column.name);
            if (info->findColumn(field) < 0 &&
                (complete || (!column.addedLater && column.since == 1)))
                refuse(QStringLiteral("v tabulce %1 chybí pole %2").arg(name, field));
        }
    }
}

void Database::makeBackupFile(const QString& target) {
    const QFileInfo file(target);
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    const auto refuse = [](const QString& why) { throw DataError(why, why); };
    // A link would put the copy wherever it points, even where nothing is yet.
    if (file.isSymLink())
        refuse(QStringLiteral("Cíl zálohy %1 je symbolický odkaz; záloha se do odkazu neukládá.")
                   .arg(target));
    // exists() follows links and says no for one that points to nothing, which is why links are
    // refused before this.
    if (file.exists())
        refuse(QStringLiteral("Soubor %1 už existuje; záloha jej nepřepíše.").arg(target));
    if (!QFileInfo(file.absolutePath()).isDir())
        refuse(QStringLiteral("Složka %1 pro zálohu neexistuje.").arg(folder));
    // Made new, for the owner alone: the copy holds the firm's clients and prices.
    QFile made(target);
    // NewOnly makes the open fail if a file has appeared since the check above, so that file is
    // not overwritten. The permissions are given at creation, leaving no moment when others could
    // read it.
    if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        // Asked after the open has failed, just to choose the clearer message.
        if (!QFileInfo(file.absolutePath()).isWritable())
            refuse(QStringLiteral("Do složky %1 nelze zapisovat; záloha se do ní nevejde.")
                       .arg(folder));
        refuse(QStringLiteral("Zálohu %1 nelze vytvořit: %2").arg(target, made.errorString()));
    }
}

// The pointer leads into tables_ and holds until the schema is read again.
const TableInfo* Database::findTable(const QString& wanted) const {
    for (const TableInfo& t : tables_)
        if (t.name.compare(wanted, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// Values take consecutive parameters: two values with firstIndex 3 go to parameters 3 and 4.
void Statement::bindAll(const std::vector<Value>& values, int firstIndex) {
    for (size_t i = 0; i < values.size(); ++i) bind(firstIndex + int(i), values[i]);
}

Value Statement::columnValue(int index, FieldKind kind, int places) const {
    // Tried for number and text cells alike, since engines differ in how they send decimals. With
    // 2 places, 12.5 becomes 1250 units. A cell that holds no such number falls through and is
    // read as what it is.
    if (kind == FieldKind::Decimal && columnKind(index) != CellKind::Null)
        if (const auto units = engine_->columnScaled(index, places)) return Decimal{*units, places};
    // The cell decides here, not the field: text found in a number field comes back as text
    // instead of being lost.
    switch (columnKind(index)) {
        case CellKind::Null:
            return {};
        case CellKind::Number:
            return storedValue(columnInt64(index), kind, places);
        case CellKind::Text:
            break;
    }
    const std::string_view text = columnText(index);
    return textOfUtf8(text.data(), qsizetype(text.size()));
}

// The name a"b becomes "a""b", so a quote inside it cannot end the identifier.
std::string quoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return '"' + quoted.toStdString() + '"';
}

QString Database::userName() const {
    // Goes by the effective user. The entry lies in storage the C library reuses, so the name is
    // copied at once; an account without an entry falls back to the environment.
    if (const passwd* user = ::getpwuid(::geteuid())) return QString::fromLocal8Bit(user->pw_name);
    return qEnvironmentVariable("USER");
}

bool Database::hasBin() const {
    return findTable(QString::fromUtf8(kBinTable)) != nullptr;
}

bool Database::keepsDeleted(const TableInfo& table) const {
    // The bin's own records are excluded, so deleting from the bin does not put them back into it.
    return table.name != QLatin1String(kBinTable) && hasBin();
}

std::vector<Value> Database::binEntryValues(const TableInfo& table, const QString& at) const {
    // The order is relied on: deleteKeys() takes the stamp from position 2.
    return {Value(table.name), Value(userName()), Value(at.isEmpty() ? binTime(Clock::now()) : at)};
}

qint64 Database::deleteKeys(const TableInfo& table, std::span<const qint64> keys) const {
    // Made once before anything is deleted, so that every level below shares this stamp.
    const std::vector<Value> entry = binEntryValues(table);
    // What belongs to the records goes first, to the bin under their stamp.
    std::function<void(const TableInfo&, std::span<const qint64>)> deleteChildren =
        [&](const TableInfo& parent, std::span<const qint64> parentKeys) {
            // Works depth first: for a record with children and grandchildren, the grandchildren
            // are deleted first, then the children, and the given keys last.
            for (const kinds::Kind* child : kinds::childrenOf(parent.name)) {
                const TableInfo* rows = findTable(child->table);
                if (!rows || parentKeys.empty()) continue;
                Statement find = prepare("SELECT " + dialect().keySql(*rows) + " FROM " +
                                         quoteIdentifier(rows->name) + " WHERE " +
                                         quoteIdentifier(child->parent->field) + " = " +
                                         dialect().parameterSql(1));
                // All keys are collected before the first delete, so no read is still running over
                // rows that are being removed.
                std::vector<qint64> childKeys;
                for (const qint64 key : parentKeys) {
                    find.bind(1, Value(key));
                    while (find.step()) childKeys.push_back(find.columnInt64(0));
                    find.reset();
                }
                // Also ends the recursion: a level without records goes no deeper.
                if (childKeys.empty()) continue;
                deleteChildren(*rows, childKeys);
                deleteRows(*rows, childKeys, binEntryValues(*rows, entry[2].text()), parent.name);
                // Notes the dependent records alone; this method does not note the deletion of
                // `keys` themselves.
                noteChange({rows->name, ChangeKind::Deleted, childKeys, nullptr});
            }
        };
    deleteChildren(table, keys);
    // The count covers the table's own records, not the dependent ones. The empty name marks them
    // as belonging to no other record.
    return deleteRows(table, keys, entry, {});
}

std::string quoteLiteral(const std::string& text) {
    std::string out = "'";
    // Works byte by byte, which suits UTF-8, where an apostrophe's byte never occurs inside a
    // longer character. O'Neil becomes 'O''Neil'.
    for (const char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + '\'';
}

// `owner` serves as an identity and is never dereferenced. Whatever `finish` captures must live
// until the entry is removed.
void Database::addUnfinishedRead(const void* owner, std::function<void()> finish) const {
    unfinishedReads_.emplace_back(owner, std::move(finish));
}

void Database::removeUnfinishedRead(const void* owner) const {
    std::erase_if(unfinishedReads_, [owner](const auto& read) { return read.first == owner; });
}

void Database::finishUnfinishedReads() const {
    while (!unfinishedReads_.empty()) {
        // A copy, not a reference: `finish` may remove its own entry, which would otherwise
        // destroy the function while it runs.
        const auto [owner, finish] = unfinishedReads_.back();
        finish();
        removeUnfinishedRead(owner);  // one that failed is not tried again here
    }
}

}  // namespace velinor::data
