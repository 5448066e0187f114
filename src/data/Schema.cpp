#include "Schema.h"

#include <sqlite3.h>

#include <QFileInfo>

#include "Bin.h"
#include "DataError.h"
#include "FileVfs.h"
#include "SchemaParts.h"
#include "ServerDatabase.h"
#include "SqlFunctions.h"

namespace velinor::data {

using namespace schema_parts;

namespace {
constexpr FieldKind kText = FieldKind::Text;
constexpr FieldKind kDate = FieldKind::Date;
constexpr FieldKind kMoney = FieldKind::Money;
constexpr FieldKind kKey = FieldKind::Integer;

std::string quoted(const char* name) {
    return quoteIdentifier(QString::fromUtf8(name));
}
}  // namespace

const std::vector<SchemaTable>& schemaTables();

namespace {
bool isText(const char* table, const char* column) {
    for (const SchemaTable& t : schemaTables())
        if (std::string_view(t.name) == table)
            for (const SchemaColumn& c : t.columns)
                if (std::string_view(c.name) == column) return c.kind == FieldKind::Text;
    return false;
}
}  // namespace

// Dates are dates, prices exact to the haléř, every text compares in Czech
// order without regard to letter case; ID is the row key the engine assigns,
// never reused.
const std::vector<SchemaTable>& schemaTables() {
    static const std::vector<SchemaTable> tables = {
        {"Podnik",
         {{"Podnik", kText},
          {"Ulice", kText},
          {"Město", kText},
          {"PSČ", kText},
          {"Kontakt", kText},
          {"Telefon", kText},
          {"Fax", kText},
          {"Mobil", kText},
          {"E-mail", kText},
          {"IČO", kText},
          {"DIČ", kText},
          {"Poznámka", kText, true},
          {"ID", kKey}}},
        {"Zakázky",
         {{"Předmět_revize", kText},
          {"Datum", kDate},
          {"Podnik", kText},
          {"Ulice", kText},
          {"Město", kText},
          {"Cena", kMoney},
          {"Předchozí", kDate},
          {"Poznámka", kText, true},
          {"ID", kKey},
          {"Příští_revize", kDate, false, true},
          {"Převzato", kDate, false, true}}},
        {"Adresář",
         {{"Příjmení", kText},
          {"Jméno", kText},
          {"Ulice", kText},
          {"Město", kText},
          {"PSČ", kText},
          {"Telefon", kText},
          {"Mobil", kText},
          {"Fax", kText},
          {"E-mail", kText},
          {"Poznámka", kText, true},
          {"ID", kKey}}},
        {"Diář",
         {{"Vyřízeno", kText},
          {"Datum", kDate},
          {"Čas", kText},
          {"Předmět", kText},
          {"Poznámka", kText, true},
          {"ID", kKey}}},
        {"Zápisník", {{"Předmět", kText}, {"Poznámka", kText, true}, {"ID", kKey}}},
    };
    return tables;
}

const std::vector<SchemaIndex>& schemaIndexes() {
    static const std::vector<SchemaIndex> indexes = {
        {"Podnik_Podnik", "Podnik", {"Podnik"}},
        {"Podnik_Ulice", "Podnik", {"Ulice"}},
        {"Podnik_Město", "Podnik", {"Město"}},
        {"Podnik_Kontakt", "Podnik", {"Kontakt"}},
        {"Zakázky_Datum", "Zakázky", {"Datum"}},
        {"Zakázky_Předchozí", "Zakázky", {"Předchozí"}},
        {"Zakázky_Předmět_revize", "Zakázky", {"Předmět_revize"}},
        {"Zakázky_Podnik", "Zakázky", {"Podnik"}},
        {"Zakázky_Město", "Zakázky", {"Město"}},
        {"Zakázky_Ulice", "Zakázky", {"Ulice"}},
        // The next revisions in order; those no later order has taken on in
        // order (the revisions coming due); the orders of a company and
        // subject by date, which keep Převzato.
        {"Zakázky_Příští_revize", "Zakázky", {"Příští_revize"}},
        {"Zakázky_Příští_revize_nepřevzaté",
         "Zakázky",
         {"Příští_revize"},
         false,
         "\"Převzato\" IS NULL"},
        {"Zakázky_Podnik_Předmět_revize_Datum",
         "Zakázky",
         {"Podnik", "Předmět_revize", "Datum"},
         true},
        {"Adresář_Příjmení", "Adresář", {"Příjmení"}},
        {"Diář_Datum_Čas", "Diář", {"Datum", "Čas"}},
        {"Zápisník_Předmět", "Zápisník", {"Předmět"}},
    };
    return indexes;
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
            return sql + "INTEGER PRIMARY KEY AUTOINCREMENT";
    }
    return sql;
}

std::string fileIndexSql(const SchemaIndex& index, bool ifNotExists = true) {
    std::string columns;
    for (const char* c : index.columns)
        columns += (columns.empty() ? "" : ", ") +
                   (!isText(index.table, c) ? quoted(c)
                    : index.exact           ? exactTextSql(false, quoted(c))
                                            : quoted(c) + " COLLATE " + kCzechCollation);
    return std::string(ifNotExists ? "CREATE INDEX IF NOT EXISTS " : "CREATE INDEX ") +
           quoted(index.name) + " ON " + quoted(index.table) + " (" + columns + ")" +
           (index.where ? std::string(" WHERE ") + index.where : "") + (ifNotExists ? ";\n" : "");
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
        default:
            return column;
    }
}

std::string serverColumnSql(const SchemaTable& table, const SchemaColumn& c);
std::string serverIndexSql(const SchemaIndex& index);

// The constraint of an indexed text's length, which the server's error names.
std::string lengthConstraint(const char* table, const char* column) {
    return quoted((std::string(table) + '_' + column + "_délka").c_str());
}

std::string serverLengthCheckSql(const char* column) {
    return "(char_length(" + quoted(column) + ") <= " + std::to_string(kServerIndexedTextLimit) +
           " AND octet_length(" + quoted(column) +
           ") <= " + std::to_string(kServerIndexedTextBytes) + ')';
}

}  // namespace

std::string readableViewName(const char* table) {
    return std::string(table) + "_čitelně";
}

std::vector<std::string> fileViewsSql() {
    std::vector<std::string> views;
    for (const SchemaTable& table : schemaTables()) {
        std::string columns;
        for (const SchemaColumn& c : table.columns)
            columns += (columns.empty() ? "" : ", ") + readableColumnSql(c);
        views.push_back("CREATE VIEW IF NOT EXISTS " +
                        quoted(readableViewName(table.name).c_str()) + " AS SELECT " + columns +
                        " FROM " + quoted(table.name));
    }
    return views;
}

std::vector<std::string> fileCountIndexesSql() {
    // SQLite counts a table's records on its narrowest index, and opening an
    // index needs its collation: a table whose every index sorts in Czech
    // gets one on its key alone, so that another tool's count needs nothing
    // of ours.
    std::vector<std::string> sql;
    for (const SchemaTable& table : schemaTables()) {
        bool plainIndex = false;
        for (const SchemaIndex& index : schemaIndexes()) {
            if (std::string_view(index.table) != table.name) continue;
            bool czech = false;
            for (const char* c : index.columns) czech |= !index.exact && isText(index.table, c);
            plainIndex |= !czech && !index.where;
        }
        if (!plainIndex)
            sql.push_back("CREATE INDEX IF NOT EXISTS " +
                          quoted((std::string(table.name) + "_ID").c_str()) + " ON " +
                          quoted(table.name) + " (\"ID\")");
    }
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

std::string fileSchemaSql() {
    std::string sql;
    for (const SchemaTable& table : schemaTables()) {
        sql += "CREATE TABLE " + quoted(table.name) + " (\n";
        for (size_t k = 0; k < table.columns.size(); ++k)
            sql += "  " + fileColumnSql(table.columns[k]) +
                   (k + 1 < table.columns.size() ? ",\n" : "\n");
        sql += ");\n";
    }
    for (const SchemaIndex& index : schemaIndexes()) sql += fileIndexSql(index);
    for (const std::string& trigger : takenOnTriggersSql(false)) sql += trigger + ";\n";
    for (const std::string& bin : binSchemaSql(false)) sql += bin + ";\n";
    for (const std::string& view : fileViewsSql()) sql += view + ";\n";
    for (const std::string& index : fileCountIndexesSql()) sql += index + ";\n";
    return sql;
}

std::vector<std::string> schema_parts::addedFieldsSql(
    bool server, const std::function<bool(const char* table, const char* column)>& missing) {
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
        statements.push_back(server ? serverIndexSql(index) : fileIndexSql(index));
    for (std::string& trigger : takenOnTriggersSql(server))
        statements.push_back(std::move(trigger));
    statements.push_back(recomputeTakenOnSql(server));
    return statements;
}

std::vector<std::string> serverLengthChecksSql() {
    // NOT VALID: the records already stored are as their index took them.
    std::vector<std::string> sql;
    for (const SchemaTable& table : schemaTables())
        for (const SchemaColumn& c : table.columns)
            if (indexedText(table.name, c.name)) {
                const std::string name = lengthConstraint(table.name, c.name);
                sql.push_back("ALTER TABLE " + quoted(table.name) + " DROP CONSTRAINT IF EXISTS " +
                              name + ", ADD CONSTRAINT " + name + " CHECK " +
                              serverLengthCheckSql(c.name) + " NOT VALID");
            }
    return sql;
}

bool indexedText(const char* table, const char* column) {
    if (!isText(table, column)) return false;
    for (const SchemaIndex& index : schemaIndexes())
        if (std::string_view(index.table) == table)
            for (const char* c : index.columns)
                if (std::string_view(c) == column) return true;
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
            return sql + "bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
    }
    return sql;
}

std::string serverIndexSql(const SchemaIndex& index) {
    std::string columns, texts;
    for (const char* c : index.columns) {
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
           (index.where ? std::string(" WHERE ") + index.where : "") + ";\n";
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
    for (const SchemaTable& table : schemaTables()) {
        sql += "CREATE TABLE " + quoted(table.name) + " (\n";
        for (size_t k = 0; k < table.columns.size(); ++k)
            sql += "  " + serverColumnSql(table, table.columns[k]) +
                   (k + 1 < table.columns.size() ? ",\n" : "\n");
        // The key lists of the lists are read by index-only scans, which need
        // the visibility map current: vacuum after 2 % of the rows changed
        // (the default waits for 20 %).
        sql +=
            ") WITH (autovacuum_vacuum_scale_factor = 0.02, "
            "autovacuum_vacuum_insert_scale_factor = 0.02, "
            "autovacuum_analyze_scale_factor = 0.02);\n";
    }
    for (const SchemaIndex& index : schemaIndexes()) sql += serverIndexSql(index);
    for (const std::string& trigger : takenOnTriggersSql(true)) sql += trigger + ";\n";
    for (const std::string& notice : changeNoticesSql()) sql += notice + ";\n";
    for (const std::string& bin : binSchemaSql(true)) sql += bin + ";\n";
    return sql;
}

const std::vector<std::pair<QString, QStringList>>& programTables() {
    static const std::vector<std::pair<QString, QStringList>> tables = [] {
        std::vector<std::pair<QString, QStringList>> out;
        for (const SchemaTable& table : schemaTables()) {
            QStringList columns;
            for (const SchemaColumn& c : table.columns) columns << QString::fromUtf8(c.name);
            out.emplace_back(QString::fromUtf8(table.name), columns);
        }
        return out;
    }();
    return tables;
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
    const std::string sql = "BEGIN;" + fileSchemaSql() + "COMMIT;";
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
        const std::function<bool(const char*, const char*)>& missing) const override {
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
