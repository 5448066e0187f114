#include "Schema.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "Bin.h"
#include "DataError.h"
#include "FileVfs.h"
#include "Migrations.h"
#include "SchemaParts.h"
#include "ServerDatabase.h"
#include "SqlFunctions.h"
#include "kinds/Catalogue.h"

namespace velinor::data {

using namespace schema_parts;

namespace {
std::string quoted(const std::string& name) {
    return quoteIdentifier(QString::fromStdString(name));
}

FieldKind kindOf(kinds::FieldType type) {
    switch (type) {
        case kinds::FieldType::Text:
        case kinds::FieldType::LongText:
        case kinds::FieldType::Choice:
            return FieldKind::Text;
        case kinds::FieldType::Date:
            return FieldKind::Date;
        case kinds::FieldType::Money:
            return FieldKind::Money;
        case kinds::FieldType::Key:
        case kinds::FieldType::Integer:
        case kinds::FieldType::Reference:
            return FieldKind::Integer;
        case kinds::FieldType::Decimal:
            return FieldKind::Decimal;
    }
    return FieldKind::Text;
}

// Where a field stands in its table: the steps add fields at the end.
int columnGroup(const kinds::Field& field) {
    return field.since == 1 ? (field.addedLater ? 1 : 0) : field.since;
}

SchemaTable tableOf(const kinds::Kind& kind) {
    std::vector<const kinds::Field*> fields;
    for (const kinds::Field& f : kind.fields) fields.push_back(&f);
    std::stable_sort(fields.begin(), fields.end(), [](const auto* a, const auto* b) {
        return columnGroup(*a) < columnGroup(*b);
    });
    SchemaTable table{kind.table.toStdString(), {}, kind.since};
    for (const kinds::Field* f : fields)
        table.columns.push_back({f->name.toStdString(), kindOf(f->type),
                                 f->type == kinds::FieldType::Key,
                                 f->type == kinds::FieldType::LongText, f->decimals, f->addedLater,
                                 std::max(f->since, kind.since)});
    return table;
}

bool isText(const std::string& table, const std::string& column) {
    for (const SchemaTable& t : schemaTables())
        if (t.name == table)
            for (const SchemaColumn& c : t.columns)
                if (c.name == column) return c.kind == FieldKind::Text;
    return false;
}

// The catalogue written out, made again when a kind was declared since (the
// tests' own, before they open a database).
struct Written {
    std::vector<SchemaTable> tables;
    std::vector<SchemaIndex> indexes;
    std::vector<std::pair<QString, QStringList>> programTables;
};

const Written& written() {
    static std::mutex mutex;
    static std::vector<std::unique_ptr<Written>> made;  // earlier ones stay valid
    const std::lock_guard lock(mutex);
    const std::vector<kinds::Kind>& catalogue = kinds::catalogue();
    if (!made.empty() && made.back()->tables.size() == catalogue.size()) return *made.back();
    auto next = std::make_unique<Written>();
    for (const kinds::Kind& kind : catalogue) {
        next->tables.push_back(tableOf(kind));
        QStringList columns;
        for (const SchemaColumn& c : next->tables.back().columns)
            columns << QString::fromStdString(c.name);
        next->programTables.emplace_back(kind.table, columns);
        for (const kinds::Index& index : kind.indexes) {
            SchemaIndex sorting{
                index.name.toStdString(),  kind.table.toStdString(),         {}, index.exact,
                index.where.toStdString(), std::max(index.since, kind.since)};
            for (const QString& field : index.fields)
                sorting.columns.push_back(field.toStdString());
            next->indexes.push_back(std::move(sorting));
        }
    }
    made.push_back(std::move(next));
    return *made.back();
}
}  // namespace

// Dates are dates, prices exact to the haléř, every text compares in Czech
// order without regard to letter case; ID is the row key the engine assigns,
// never reused.
const std::vector<SchemaTable>& schemaTables() {
    return written().tables;
}

const std::vector<SchemaIndex>& schemaIndexes() {
    return written().indexes;
}

namespace {

// A field's declaration in the file: dates as Julian day numbers (DATE),
// prices as whole haléře (CURRENCY), texts without a collation, so that any
// SQLite filters and sorts them (the program's statements and indexes say
// CZECH); AUTOINCREMENT keeps a key from being reused.
std::string fileColumnSql(const SchemaColumn& c) {
    std::string sql = quoted(c.name) + ' ';
    switch (c.kind) {
        case FieldKind::Text:
            return sql + (c.longText ? "LONGTEXT" : "TEXT");
        case FieldKind::Date:
            return sql + "DATE";
        case FieldKind::Money:
            return sql + "CURRENCY";
        case FieldKind::Integer:
            return sql + (c.key ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "INTEGER");
        case FieldKind::Decimal:
            // Whole numbers in the last place, exact, as prices in haléře.
            return sql + "DECIMAL(" + std::to_string(kDecimalDigits) + "," +
                   std::to_string(c.places) + ")";
    }
    return sql;
}

std::string fileIndexSql(const SchemaIndex& index, bool ifNotExists = true) {
    std::string columns;
    for (const std::string& c : index.columns)
        columns += (columns.empty() ? "" : ", ") +
                   (!isText(index.table, c) ? quoted(c)
                    : index.exact           ? exactTextSql(false, quoted(c))
                                            : quoted(c) + " COLLATE " + kCzechCollation);
    return std::string(ifNotExists ? "CREATE INDEX IF NOT EXISTS " : "CREATE INDEX ") +
           quoted(index.name) + " ON " + quoted(index.table) + " (" + columns + ")" +
           (index.where.empty() ? "" : " WHERE " + index.where) + (ifNotExists ? ";\n" : "");
}

// A field as people read it: a date as d.M.yyyy, a price in crowns with a
// decimal comma, in plain SQL that any SQLite runs.
std::string readableColumnSql(const SchemaColumn& c) {
    const std::string column = quoted(c.name);
    switch (c.kind) {
        case FieldKind::Date:
            return "ltrim(strftime('%d', " + column + "), '0') || '.' || ltrim(strftime('%m', " +
                   column + "), '0') || '.' || strftime('%Y', " + column + ") AS " + column;
        case FieldKind::Money:
            return "CASE WHEN " + column + " IS NULL THEN NULL ELSE (CASE WHEN " + column +
                   " < 0 THEN '-' ELSE '' END) || (abs(" + column +
                   ") / 100) || ',' || substr('0' "
                   "|| (abs(" +
                   column + ") % 100), -2) END AS " + column;
        case FieldKind::Decimal: {
            std::string scale = "1";
            for (int p = 0; p < c.places; ++p) scale += '0';
            return "CASE WHEN " + column + " IS NULL THEN NULL ELSE (CASE WHEN " + column +
                   " < 0 THEN '-' ELSE '' END) || (abs(" + column + ") / " + scale + ")" +
                   (c.places == 0
                        ? std::string()
                        : " || ',' || substr('" + scale.substr(1) + "' || (abs(" + column + ") % " +
                              scale + "), -" + std::to_string(c.places) + ")") +
                   " END AS " + column;
        }
        default:
            return column;
    }
}

std::string serverColumnSql(const SchemaTable& table, const SchemaColumn& c);
std::string serverIndexSql(const SchemaIndex& index);

// The constraint of an indexed text's length, which the server's error names.
std::string lengthConstraint(const std::string& table, const std::string& column) {
    return quoted(table + '_' + column + "_délka");
}

std::string serverLengthCheckSql(const std::string& column) {
    return "(char_length(" + quoted(column) + ") <= " + std::to_string(kServerIndexedTextLimit) +
           " AND octet_length(" + quoted(column) +
           ") <= " + std::to_string(kServerIndexedTextBytes) + ')';
}

}  // namespace

std::string readableViewName(const std::string& table) {
    return table + "_čitelně";
}

namespace {
std::string fileViewSql(const SchemaTable& table) {
    std::string columns;
    for (const SchemaColumn& c : table.columns)
        columns += (columns.empty() ? "" : ", ") + readableColumnSql(c);
    return "CREATE VIEW IF NOT EXISTS " + quoted(readableViewName(table.name)) + " AS SELECT " +
           columns + " FROM " + quoted(table.name);
}

// SQLite counts a table's records on its narrowest index, and opening an
// index needs its collation: a table whose every index sorts in Czech gets
// one on its key alone, so that another tool's count needs nothing of ours.
std::optional<std::string> fileCountIndexSql(const SchemaTable& table) {
    bool plainIndex = false;
    for (const SchemaIndex& index : schemaIndexes()) {
        if (index.table != table.name) continue;
        bool czech = false;
        for (const std::string& c : index.columns) czech |= !index.exact && isText(index.table, c);
        plainIndex |= !czech && index.where.empty();
    }
    if (plainIndex) return std::nullopt;
    return "CREATE INDEX IF NOT EXISTS " + quoted(table.name + "_ID") + " ON " +
           quoted(table.name) + " (\"ID\")";
}

// A table as the schema of `version` has it: the fields the later steps add
// are not yet there.
SchemaTable asOf(const SchemaTable& table, int version) {
    SchemaTable shown = table;
    std::erase_if(shown.columns, [&](const SchemaColumn& c) { return c.since > version; });
    return shown;
}
}  // namespace

std::vector<SchemaTable> schemaTablesAsOf(int version) {
    std::vector<SchemaTable> tables;
    for (const SchemaTable& table : schemaTables())
        if (table.since <= version) tables.push_back(asOf(table, version));
    return tables;
}

std::vector<std::string> fileViewsSql(int version) {
    std::vector<std::string> views;
    for (const SchemaTable& table : schemaTablesAsOf(version)) views.push_back(fileViewSql(table));
    return views;
}

std::vector<std::string> fileCountIndexesSql(int version) {
    std::vector<std::string> sql;
    for (const SchemaTable& table : schemaTablesAsOf(version))
        if (auto index = fileCountIndexSql(table)) sql.push_back(std::move(*index));
    return sql;
}

std::vector<std::string> fileCollationUpgradeSql(int schemaVersion) {
    // The texts' declared collation goes, the sort orders' indexes name it
    // instead: the records and the indexes' entries stay as they are, only
    // the schema's text changes (SQLite's way for a change that leaves the
    // stored content alone), and every connection reads it anew by the
    // schema's version.
    std::vector<std::string> sql = {"PRAGMA writable_schema = ON"};
    for (const SchemaTable& table : schemaTables())
        sql.push_back("UPDATE sqlite_schema SET sql = replace(sql, ' COLLATE " +
                      std::string(kCzechCollation) + "', '') WHERE type = 'table' AND name = '" +
                      table.name + "'");
    for (const SchemaIndex& index : schemaIndexes())
        if (!index.exact)
            sql.push_back(
                "UPDATE sqlite_schema SET sql = " + quoteLiteral(fileIndexSql(index, false)) +
                " WHERE type = 'index' AND name = '" + index.name + "'");
    sql.push_back("PRAGMA schema_version = " + std::to_string(schemaVersion + 1));
    sql.push_back("PRAGMA writable_schema = OFF");
    return sql;
}

namespace {
std::string fileTableSql(const SchemaTable& table) {
    std::string sql = "CREATE TABLE " + quoted(table.name) + " (\n";
    for (size_t k = 0; k < table.columns.size(); ++k)
        sql +=
            "  " + fileColumnSql(table.columns[k]) + (k + 1 < table.columns.size() ? ",\n" : "\n");
    return sql + ")";
}
}  // namespace

std::string fileSchemaSql() {
    std::string sql;
    for (const SchemaTable& table : schemaTables()) sql += fileTableSql(table) + ";\n";
    for (const SchemaIndex& index : schemaIndexes()) sql += fileIndexSql(index);
    for (const std::string& trigger : takenOnTriggersSql(false)) sql += trigger + ";\n";
    for (const std::string& bin : binSchemaSql(false)) sql += bin + ";\n";
    for (const std::string& view : fileViewsSql(currentSchemaVersion())) sql += view + ";\n";
    for (const std::string& index : fileCountIndexesSql(currentSchemaVersion()))
        sql += index + ";\n";
    return sql;
}

std::vector<std::string> schema_parts::addedFieldsSql(
    bool server,
    const std::function<bool(const std::string& table, const std::string& column)>& missing) {
    std::vector<std::string> statements;
    for (const SchemaTable& table : schemaTables())
        for (const SchemaColumn& c : table.columns)
            // A field added without a default is no value in every record:
            // no record is rewritten.
            if (c.addedLater && missing(table.name, c.name))
                statements.push_back("ALTER TABLE " + quoted(table.name) +
                                     (server
                                          ? " ADD COLUMN IF NOT EXISTS " + serverColumnSql(table, c)
                                          : " ADD COLUMN " + fileColumnSql(c)));
    // With the fields come the indexes and triggers added with them, and
    // Převzato set in every record (written only where a later order exists).
    if (statements.empty()) return statements;
    for (const SchemaIndex& index : schemaIndexes())
        if (index.since == 1)
            statements.push_back(server ? serverIndexSql(index) : fileIndexSql(index));
    for (std::string& trigger : takenOnTriggersSql(server))
        statements.push_back(std::move(trigger));
    statements.push_back(recomputeTakenOnSql(server));
    return statements;
}

std::vector<std::string> serverLengthChecksSql(int version) {
    // NOT VALID: the records already stored are as their index took them.
    std::vector<std::string> sql;
    for (const SchemaTable& table : schemaTablesAsOf(version))
        for (const SchemaColumn& c : table.columns)
            if (indexedText(table.name, c.name)) {
                const std::string name = lengthConstraint(table.name, c.name);
                sql.push_back("ALTER TABLE " + quoted(table.name) + " DROP CONSTRAINT IF EXISTS " +
                              name + ", ADD CONSTRAINT " + name + " CHECK " +
                              serverLengthCheckSql(c.name) + " NOT VALID");
            }
    return sql;
}

bool indexedText(const std::string& table, const std::string& column) {
    if (!isText(table, column)) return false;
    for (const SchemaIndex& index : schemaIndexes())
        if (index.table == table)
            for (const std::string& c : index.columns)
                if (c == column) return true;
    return false;
}

bool fitsServerIndex(const QString& text) {
    if (text.size() <= kServerIndexedTextLimit && text.size() * 3 <= kServerIndexedTextBytes)
        return true;
    return text.toUcs4().size() <= kServerIndexedTextLimit &&
           text.toUtf8().size() <= kServerIndexedTextBytes;
}

QString tooLongForServer(const QString& field) {
    return QStringLiteral(
               "text pole %1 je delší, než server u tohoto pole pojme (nejvýše %2 znaků; "
               "znaků mimo českou abecedu, jako „ “ – …, méně: nejvýše %3 bajtů v UTF-8)")
        .arg(field)
        .arg(kServerIndexedTextLimit)
        .arg(kServerIndexedTextBytes);
}

namespace {

// A field's declaration on a server.
std::string serverColumnSql(const SchemaTable& table, const SchemaColumn& c) {
    std::string sql = quoted(c.name) + ' ';
    switch (c.kind) {
        case FieldKind::Text:
            sql += std::string("text COLLATE ") + kServerCollation;
            // An index entry holds at most about 2.7 kB.
            if (indexedText(table.name, c.name))
                sql += " CONSTRAINT " + lengthConstraint(table.name, c.name) + " CHECK " +
                       serverLengthCheckSql(c.name);
            return sql;
        case FieldKind::Date:
            return sql + "date";
        case FieldKind::Money:
            return sql + "numeric(17, 2)";
        case FieldKind::Integer:
            return sql + (c.key ? "bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY" : "bigint");
        case FieldKind::Decimal:
            return sql + "numeric(" + std::to_string(kDecimalDigits) + ", " +
                   std::to_string(c.places) + ")";
    }
    return sql;
}

std::string serverTableSql(const SchemaTable& table) {
    std::string sql = "CREATE TABLE " + quoted(table.name) + " (\n";
    for (size_t k = 0; k < table.columns.size(); ++k)
        sql += "  " + serverColumnSql(table, table.columns[k]) +
               (k + 1 < table.columns.size() ? ",\n" : "\n");
    // The key lists of the lists are read by index-only scans, which need
    // the visibility map current: vacuum after 2 % of the rows changed (the
    // default waits for 20 %).
    return sql +
           ") WITH (autovacuum_vacuum_scale_factor = 0.02, "
           "autovacuum_vacuum_insert_scale_factor = 0.02, "
           "autovacuum_analyze_scale_factor = 0.02)";
}

std::string serverIndexSql(const SchemaIndex& index) {
    std::string columns, texts;
    for (const std::string& c : index.columns) {
        const bool text = indexedText(index.table, c);
        const std::string term = !text         ? quoted(c)
                                 : index.exact ? exactTextSql(true, quoted(c))
                                               : "rtrim(" + quoted(c) + ")";
        columns += (columns.empty() ? "" : ", ") + term + " NULLS FIRST";
        if (text && !index.exact) texts += (texts.empty() ? "" : ", ") + quoted(c);
    }
    // A sort by rtrim(text) reads its keys from the index alone only when
    // the text itself is in the index too.
    return "CREATE INDEX IF NOT EXISTS " + quoted(index.name) + " ON " + quoted(index.table) +
           " (" + columns + ", \"ID\")" + (texts.empty() ? "" : " INCLUDE (" + texts + ")") +
           (index.where.empty() ? "" : " WHERE " + index.where) + ";\n";
}

}  // namespace

std::string serverSchemaSql() {
    // Texts in a Czech collation of ICU that ignores letter case (and so
    // sorts and compares as the file does); trailing blanks are left out by
    // the statements, and the indexes of the sort orders are on the trimmed
    // texts, no value first, the key breaking ties. Prices exact in haléře
    // (15 whole digits), the key an identity that keeps copied keys. An
    // indexed text holds at most kServerIndexedTextLimit characters, said by
    // a constraint of its own that the program turns into a message.
    std::string sql = "CREATE COLLATION IF NOT EXISTS " + std::string(kServerCollation) +
                      " (provider = icu, locale = 'cs-u-ks-level2', deterministic = false);\n";
    for (const SchemaTable& table : schemaTables()) sql += serverTableSql(table) + ";\n";
    for (const SchemaIndex& index : schemaIndexes()) sql += serverIndexSql(index);
    for (const std::string& trigger : takenOnTriggersSql(true)) sql += trigger + ";\n";
    for (const std::string& notice : changeNoticesSql(currentSchemaVersion()))
        sql += notice + ";\n";
    for (const std::string& bin : binSchemaSql(true)) sql += bin + ";\n";
    for (const std::string& version : serverSchemaVersionSql(currentSchemaVersion()))
        sql += version + ";\n";
    return sql;
}

std::vector<std::string> schema_parts::stepSql(bool server, int version) {
    std::vector<std::string> sql;
    std::vector<std::string> made, grown;  // tables made, and given fields, by the step
    for (const SchemaTable& table : schemaTables()) {
        if (table.since == version) {
            const SchemaTable now = asOf(table, version);
            sql.push_back(server ? serverTableSql(now) : fileTableSql(now));
            made.push_back(table.name);
            continue;
        }
        if (table.since > version) continue;
        for (const SchemaColumn& c : table.columns)
            if (c.since == version) {
                sql.push_back("ALTER TABLE " + quoted(table.name) + " ADD COLUMN " +
                              (server ? serverColumnSql(table, c) : fileColumnSql(c)));
                if (grown.empty() || grown.back() != table.name) grown.push_back(table.name);
            }
    }
    for (const SchemaIndex& index : schemaIndexes())
        if (index.since == version)
            sql.push_back(server ? serverIndexSql(index) : fileIndexSql(index));
    for (const SchemaTable& table : schemaTables()) {
        const bool isMade = std::find(made.begin(), made.end(), table.name) != made.end();
        const bool isGrown = std::find(grown.begin(), grown.end(), table.name) != grown.end();
        if (!isMade && !isGrown) continue;
        if (server) {
            // A table made later tells the open lists of its changes too.
            if (isMade)
                for (std::string& notice : changeNoticeTriggersSql(table.name))
                    sql.push_back(std::move(notice));
            continue;
        }
        const SchemaTable now = asOf(table, version);
        if (isGrown) sql.push_back("DROP VIEW IF EXISTS " + quoted(readableViewName(table.name)));
        sql.push_back(fileViewSql(now));
        if (isMade)
            if (auto index = fileCountIndexSql(now)) sql.push_back(std::move(*index));
    }
    return sql;
}

std::vector<std::string> serverSchemaVersionSql(int version) {
    return {
        "CREATE OR REPLACE FUNCTION " + quoteIdentifier(QString::fromUtf8(kServerVersionFunction)) +
        "() RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT " + std::to_string(version) + "'"};
}

const std::vector<std::pair<QString, QStringList>>& programTables() {
    return written().programTables;
}

bool createDatabaseFile(const QString& path) {
    if (QFileInfo::exists(path)) return false;
    writeFileSchema(path);
    return true;
}

void writeFileSchema(const QString& path) {
    sqlite3* db = nullptr;
    useFileVfs();
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        throw DataError(QStringLiteral("Soubor %1 nelze vytvořit: %2").arg(path, why));
    }
    char* message = nullptr;
    registerSqlFunctions(db);
    const std::string sql = "BEGIN;" + fileSchemaSql() +
                            "PRAGMA user_version = " + std::to_string(currentSchemaVersion()) +
                            ";COMMIT;";
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    const QString why = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw DataError(QStringLiteral("Schéma nelze vytvořit: %1").arg(why),
                        (rc & 0xFF) == SQLITE_FULL ? fullDiskReason() : QString());
}

void createDatabase(const DatabaseAddress& address) {
    if (!address.isServer()) {
        if (!createDatabaseFile(address.location()))
            throw DataError(QStringLiteral("Soubor %1 už existuje; nový jej nenahradí.")
                                .arg(address.location()));
        return;
    }
    ServerDatabase::createSchema(address);
}

namespace {
template <bool server>
class SchemaOf final : public EngineSchema {
  public:
    std::vector<std::string> addedFieldsSql(
        const std::function<bool(const std::string&, const std::string&)>& missing) const override {
        return schema_parts::addedFieldsSql(server, missing);
    }
    std::vector<std::string> takenOnTriggersSql() const override {
        return schema_parts::takenOnTriggersSql(server);
    }
    std::vector<std::string> dropTakenOnTriggersSql() const override {
        return schema_parts::dropTakenOnTriggersSql(server);
    }
    std::string recomputeTakenOnSql() const override {
        return schema_parts::recomputeTakenOnSql(server);
    }
    std::vector<std::string> binSql() const override { return binSchemaSql(server); }
    std::vector<std::string> stepSql(int version) const override {
        return schema_parts::stepSql(server, version);
    }
};
}  // namespace

const EngineSchema& fileSchema() {
    static const SchemaOf<false> schema;
    return schema;
}

const EngineSchema& serverSchema() {
    static const SchemaOf<true> schema;
    return schema;
}

}  // namespace velinor::data
