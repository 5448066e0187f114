#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DatabaseAddress.h"
#include "Value.h"

namespace velinor::data {

// The program's tables and the indexes of their fixed sort orders, as the
// kinds of record declare them (kinds/Catalogue.h), written out for either
// engine. The program only opens a database; creating one is for the build
// (the delivered empty file), the tools, tests and benchmarks.
struct SchemaColumn {
    std::string name;  // UTF-8, as every name below
    FieldKind kind;
    bool key = false;       // the row key the engine assigns
    bool longText = false;  // a note: declared LONGTEXT in the file
    int places = 0;         // a decimal's
    // Added after the first release, before the versions were numbered: a
    // database of before the numbers may lack it.
    bool addedLater = false;
    int since = 1;  // the schema version whose step adds it
};
struct SchemaTable {
    std::string name;
    // The first release's fields with the key last, then those added later,
    // then those of each later version: the order the steps give them.
    std::vector<SchemaColumn> columns;
    int since = 1;
};
struct SchemaIndex {
    std::string name;
    std::string table;
    std::vector<std::string> columns;
    // Its texts as they are, letter for letter (exactTextSql), for lookups
    // of the same name rather than for a sort order.
    bool exact = false;
    // Holds only the records this condition picks (a partial index).
    std::string where = {};
    int since = 1;
};
const std::vector<SchemaTable>& schemaTables();
// The tables as the schema of an earlier version had them (what a step
// after it adds left out): what is made or given to a database of it.
std::vector<SchemaTable> schemaTablesAsOf(int version);
const std::vector<SchemaIndex>& schemaIndexes();

// The schema as one engine writes it (Database::schema()): what gives an
// older database its missing parts, and the triggers that keep
// Zakázky.Převzato, the date of the next order of the same company and
// subject.
class EngineSchema {
  public:
    virtual ~EngineSchema() = default;
    // The statements that give an older database the fields added later that
    // it lacks (`missing` says whether a table lacks a field), with their
    // indexes; empty when it lacks none.
    virtual std::vector<std::string> addedFieldsSql(
        const std::function<bool(const std::string& table, const std::string& column)>& missing)
        const = 0;
    // The triggers that keep Převzato, the statements that drop them inside a
    // transaction (a bulk copy sets every record at once instead), and the
    // one statement that sets it right in every record.
    virtual std::vector<std::string> takenOnTriggersSql() const = 0;
    virtual std::vector<std::string> dropTakenOnTriggersSql() const = 0;
    virtual std::string recomputeTakenOnSql() const = 0;
    // The statements that make the bin (Bin.h), also in an older database.
    virtual std::vector<std::string> binSql() const = 0;
    // What the numbered step of this version (after the first) gives a
    // database, from the kinds' declarations.
    virtual std::vector<std::string> stepSql(int version) const = 0;
};
const EngineSchema& fileSchema();
const EngineSchema& serverSchema();
// What gives a server database of the first version (one lock for all
// writers of orders, a limit of indexed texts in characters only) the
// triggers that lock a company's and subject's orders only and the limit in
// bytes too; Zakázky_skupiny is then there.
std::vector<std::string> upgradeServerSchemaSql();
inline constexpr const char* kServerGroupLocks = "Zakázky_skupiny";
// Locks, on a server, the groups of the orders of keys $1 (an int8 array), as
// they are and as a change would make them (the company and the subject
// those parameters give, where a change assigns them; 0 where it does not),
// before their rows: the order in which the triggers lock them.
std::string lockGroupsSql(int companyParameter, int subjectParameter);

// On a server the tables' triggers tell every listening connection of each
// committed write, on this channel: "table\tINSERT|UPDATE|DELETE\tkeys"
// (the keys, comma-separated, only for a few records). The statements that
// make them (also in an older database), and one that says whether it has them.
inline constexpr const char* kChangeChannel = "velinor";
std::vector<std::string> changeNoticesSql(int version);
// The triggers that tell of one table's changes (the function is there).
std::vector<std::string> changeNoticeTriggersSql(const std::string& table);
std::string hasChangeNoticesSql();

// Whether a text field is in an index of a sort order. On a server such a
// text holds at most this many characters (an index entry's limit); the
// file takes any length.
bool indexedText(const std::string& table, const std::string& column);
inline constexpr int kServerIndexedTextLimit = 600;
// … and at most this many bytes in UTF-8: an index entry holds the text twice
// (trimmed as the key, whole beside it) or two such texts, within the 2 704
// bytes PostgreSQL allows. A Czech text of 600 characters takes at most 1 200.
inline constexpr int kServerIndexedTextBytes = 1300;
// The constraints of that limit, as an older database gets them.
std::vector<std::string> serverLengthChecksSql(int version);
// Whether a server keeps this text in an indexed field.
bool fitsServerIndex(const QString& text);
// Why it does not, naming the field.
QString tooLongForServer(const QString& field);

// The statements that make the empty tables in a file (SQLite).
std::string fileSchemaSql();
// A file's views for other programs, one per table ("Zakázky_čitelně"): the
// same fields, dates as d.M.yyyy and prices in crowns with a decimal comma.
std::string readableViewName(const std::string& table);
std::vector<std::string> fileViewsSql(int version);
// The indexes that let another tool count a file's records (see there).
std::vector<std::string> fileCountIndexesSql(int version);
// What makes a file of an older version, whose texts declared the Czech
// collation (which only the program has), readable by any SQLite: run in one
// transaction; `schemaVersion` is the file's PRAGMA schema_version.
std::vector<std::string> fileCollationUpgradeSql(int schemaVersion);
// The statements that make them on a server (PostgreSQL), of the current
// schema version.
std::string serverSchemaSql();
// What records a server database's schema version (Migrations.h).
std::vector<std::string> serverSchemaVersionSql(int version);

// The program's tables and their fields.
const std::vector<std::pair<QString, QStringList>>& programTables();

// Creates a new database file with the empty tables. Refuses to touch an
// existing file and returns false then.
bool createDatabaseFile(const QString& path);
// Makes the empty tables in a file that is new and still empty.
void writeFileSchema(const QString& path);

// Creates the empty tables in a file or in a server's database. A file must
// not exist yet; a server's database must hold no tables. Throws DataError
// when it cannot.
void createDatabase(const DatabaseAddress& address);

}  // namespace velinor::data
