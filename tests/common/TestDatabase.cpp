/*
 * Gives each test a database of its own, either a file in a temporary folder or, when the
 * environment names a test server, a PostgreSQL database taken from a pool. The constructor
 * settles which of the two it is and fills the address that later calls open, so the same test
 * runs on both. Pooled databases return on destruction and are checked and emptied only when the
 * next test asks for one. Helpers that go around the program's data layer talk to libpq or SQLite
 * directly. SQL that the two kinds of database write differently is built here in both forms.
 */
#include "TestDatabase.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <map>
#include <stdexcept>
#include <vector>

#include "data/Database.h"
#include "data/RecordSource.h"
#include "data/Schema.h"

namespace velinor::test {

using namespace velinor::data;

// Only the variable's presence counts, so one set to an empty value still selects the server, and
// testServer() then stops the program when it cannot open the file.
bool onServer() {
    return qEnvironmentVariableIsSet("VELINOR_TEST_SERVER_FILE");
}

QString testServer() {
    // Read once per process; later calls return the same text even if the file changes or goes.
    static const QString server = [] {
        QFile file(qEnvironmentVariable("VELINOR_TEST_SERVER_FILE"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal(
                "the test server was asked for and is not there (%s): "
                "scripts/test-server.sh did not start it",
                qPrintable(file.fileName()));
        // Line ends around the connection text are cut off, because callers append " dbname=..."
        // to it.
        return QString::fromUtf8(file.readAll()).trimmed();
    }();
    return server;
}

// Statements on the server's maintenance database (making and dropping the
// tests' databases), which no test sees.
QString administerServer(const QString& sql, const QString& database) {
    const QByteArray conninfo = (testServer() + QStringLiteral(" dbname=") + database).toUtf8();
    PGconn* conn = PQconnectdb(conninfo.constData());
    PGresult* result =
        PQstatus(conn) == CONNECTION_OK ? PQexec(conn, sql.toUtf8().constData()) : nullptr;
    // A failed connection leaves no result to ask for a status, so it is counted as a fatal error
    // and takes the same path as a failed statement.
    const auto status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    // The message and the value belong to libpq's connection and result, so both are copied into
    // strings before PQclear and PQfinish free them.
    const QString why = QString::fromUtf8(PQerrorMessage(conn));
    const QString value = status == PGRES_TUPLES_OK && PQntuples(result) > 0
                              ? QString::fromUtf8(PQgetvalue(result, 0, 0))
                              : QString();
    PQclear(result);
    PQfinish(conn);
    // A failure ends the whole test program, so callers need no error check and an empty return
    // means no rows, an empty or null value, or a statement without a result.
    if (!ok) qFatal("test server: %s: %s", qPrintable(sql), qPrintable(why));
    return value;
}

namespace {

// What a test could have changed in a database besides its records: schemas,
// tables and their columns, indexes, constraints, triggers, functions, types,
// rights and settings. Two databases with the same fingerprint differ only in
// their records.
const char* const kSchemaFingerprint = R"(
WITH ns AS (SELECT oid FROM pg_namespace
            WHERE nspname NOT LIKE 'pg\_%' AND nspname <> 'information_schema')
SELECT md5(coalesce(string_agg(item, E'\n' ORDER BY item), '')) FROM (
  SELECT format('n %s %s', nspname, nspacl) AS item FROM pg_namespace
    WHERE oid IN (SELECT oid FROM ns)
  UNION ALL
  SELECT format('c %s %s %s %s %s', c.oid::regclass, c.relkind, pg_get_userbyid(c.relowner),
                c.relacl, c.relrowsecurity)
    FROM pg_class c WHERE c.relnamespace IN (SELECT oid FROM ns)
  UNION ALL
  SELECT format('a %s %s %s %s %s %s %s %s', a.attrelid::regclass, a.attnum, a.attname,
                format_type(a.atttypid, a.atttypmod), a.attnotnull, a.attcollation::regcollation,
                pg_get_expr(d.adbin, d.adrelid), a.attacl)
    FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid
    LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
    WHERE a.attnum > 0 AND NOT a.attisdropped AND c.relnamespace IN (SELECT oid FROM ns)
  UNION ALL
  SELECT format('i %s', pg_get_indexdef(i.indexrelid))
    FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid
    WHERE c.relnamespace IN (SELECT oid FROM ns)
  UNION ALL
  SELECT format('k %s %s %s', conrelid::regclass, conname, pg_get_constraintdef(oid))
    FROM pg_constraint WHERE connamespace IN (SELECT oid FROM ns)
  UNION ALL
  SELECT format('t %s %s', pg_get_triggerdef(oid), tgenabled) FROM pg_trigger
    WHERE NOT tgisinternal
  UNION ALL
  SELECT format('p %s %s %s', oid::regprocedure, md5(prosrc), proacl) FROM pg_proc
    WHERE pronamespace IN (SELECT oid FROM ns)
  UNION ALL
  SELECT format('y %s', oid::regtype) FROM pg_type
    WHERE typnamespace IN (SELECT oid FROM ns) AND typrelid = 0 AND typelem = 0
  UNION ALL
  SELECT format('o %s', collname) FROM pg_collation WHERE collnamespace IN (SELECT oid FROM ns)
  UNION ALL
  SELECT format('r %s %s', polname, polrelid::regclass) FROM pg_policy
  UNION ALL
  SELECT format('e %s', extname) FROM pg_extension
  UNION ALL
  SELECT format('d %s', datacl) FROM pg_database WHERE datname = current_database()
  UNION ALL
  SELECT format('s %s %s', setrole, setconfig) FROM pg_db_role_setting
    WHERE setdatabase = (SELECT oid FROM pg_database WHERE datname = current_database())
) items)";

// Empties every table and restarts the numbering, as a new database from the template has it.
const char* const kEmptyTables = R"(
DO $$DECLARE tables text; BEGIN
  SELECT string_agg(format('%I.%I', schemaname, tablename), ', ') INTO tables FROM pg_tables
    WHERE schemaname NOT LIKE 'pg\_%' AND schemaname <> 'information_schema';
  IF tables IS NOT NULL THEN EXECUTE 'TRUNCATE ' || tables || ' RESTART IDENTITY CASCADE'; END IF;
END$$)";

// The test program's databases on the test server. Making one from the
// template costs more than most tests, so each test program makes one (two
// while a test holds two at once) and every test after the first gets it
// emptied, or made anew when the test before it changed more than records.
class ServerDatabasePool {
  public:
    ~ServerDatabasePool() {
        for (const Entry& entry : entries_)
            if (!entry.inUse) drop(entry.name);
    }

    // Hands out the first free database made from the same template, reset before use, and makes a
    // new one only when none is free. A test holding one database while asking for a second from
    // that template therefore gets a different one.
    QString acquire(const QString& templateName) {
        for (Entry& entry : entries_) {
            if (entry.inUse || entry.templateName != templateName) continue;
            entry.inUse = true;
            reset(entry);
            return entry.name;
        }
        // The process number keeps test programs running side by side apart, and the count keeps
        // one program's databases apart: process 4711 makes velinor_test_4711_1, then
        // velinor_test_4711_2.
        entries_.push_back({QStringLiteral("velinor_test_%1_%2")
                                .arg(QCoreApplication::applicationPid())
                                .arg(entries_.size() + 1),
                            templateName, true});
        const Entry& made = entries_.back();
        // The database must exist before the fingerprint below is taken, since that query connects
        // to it by name.
        create(made);
        // What a fresh copy of the template looks like, before any test changes it.
        if (!freshFingerprints_.contains(templateName))
            freshFingerprints_[templateName] = administerServer(kSchemaFingerprint, made.name);
        return made.name;
    }

    // Only marks the database as free. Resetting waits for the next acquire, so the last test's
    // database is dropped without being emptied first.
    void release(const QString& name) {
        for (Entry& entry : entries_)
            if (entry.name == name) entry.inUse = false;
    }

  private:
    // The template is kept with the name so that a bare database is not handed to a test that
    // wants the program's tables.
    struct Entry {
        QString name, templateName;
        bool inUse;
    };

    static void create(const Entry& entry) {
        administerServer(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY")
                             .arg(entry.name, entry.templateName));
    }
    // IF EXISTS covers a database the test itself removed, and FORCE ends connections that would
    // otherwise make the server refuse the drop.
    static void drop(const QString& name) {
        administerServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    }

    void reset(const Entry& entry) {
        // Connections a test left open would hold the tables.
        administerServer(QStringLiteral("SELECT count(pg_terminate_backend(pid)) FROM "
                                        "pg_stat_activity WHERE datname = '%1' AND pid <> "
                                        "pg_backend_pid()")
                             .arg(entry.name));
        // Asked before the fingerprint, because connecting to a missing database would end the
        // program in administerServer.
        const bool exists = !administerServer(QStringLiteral("SELECT datname FROM pg_database "
                                                             "WHERE datname = '%1'")
                                                  .arg(entry.name))
                                 .isEmpty();
        // The entry for this template is present by now: acquire stores it when it makes the
        // template's first database, and only databases made earlier are reset.
        if (exists && administerServer(kSchemaFingerprint, entry.name) ==
                          freshFingerprints_.at(entry.templateName)) {
            // Same schema, so only records and number sequences need to go, which spares a new
            // copy of the template.
            administerServer(kEmptyTables, entry.name);
            return;
        }
        drop(entry.name);
        create(entry);
    }

    std::vector<Entry> entries_;
    // Keyed by template name, with one fingerprint taken from the first database made from each
    // template.
    std::map<QString, QString> freshFingerprints_;
};

ServerDatabasePool& serverDatabases() {
    // Made after the server's connection is read, so it is gone before that is.
    testServer();
    // Built on the first call, so a run on files makes no pool; its destructor drops the free
    // databases when the program ends.
    static ServerDatabasePool pool;
    return pool;
}

}  // namespace

// Without the program's tables, a file run only settles the path and leaves the file to whoever
// opens it, while a server run copies PostgreSQL's bare template0.
TestDatabase::TestDatabase(Contents contents) {
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
    const bool tables = contents == Contents::ProgramTables;
    if (!onServer()) {
        path_ = dir_.filePath(QStringLiteral("velinor.mdb"));
        if (tables) createDatabaseFile(path_);
        address_ = path_;
        return;
    }
    serverDatabase_ = serverDatabases().acquire(tables ? QStringLiteral("velinor_template")
                                                       : QStringLiteral("template0"));
    address_ = DatabaseAddress::server(testServer() + QStringLiteral(" dbname=") + serverDatabase_);
}

TestDatabase::~TestDatabase() {
    if (!serverDatabase_.isEmpty()) serverDatabases().release(serverDatabase_);
}

// A server run has no file, so asking for its path stops the program instead of giving an empty
// path.
const QString& TestDatabase::path() const {
    if (onServer()) qFatal("TestDatabase::path() in a run on the server: a file's test only");
    return path_;
}

// Puts the arguments that name this database in front of the others: "--server" and the location,
// or just the file's path.
QStringList TestDatabase::tool(const QStringList& more) const {
    if (address_.isServer())
        return QStringList{QStringLiteral("--server"), address_.location()} + more;
    return QStringList{path_} + more;
}

// Adds one record through the program's own recordset, in the order it needs: open the table,
// AddNew, set the fields, then Update to store them.
void TestDatabase::append(const QString& table, const FieldValues& fields) {
    RecordSource source;
    source.setDatabase(velinor::data::Database::open(address_));
    source.setRecordSource(table);
    source.Refresh();
    Recordset& rs = source.recordset();
    rs.AddNew();
    for (const auto& [name, value] : fields) rs.Fields(name).setValue(value);
    rs.Update();
}

void TestDatabase::execute(const QString& sql) {
    Database::open(address_)->execute(sql.toStdString());
}

// The server's answer is a hash and the file's a sorted list of lines, so compare only
// fingerprints from the same kind of database.
QString TestDatabase::schemaFingerprint() const {
    if (address_.isServer()) return administerServer(kSchemaFingerprint, serverDatabase_);
    sqlite3* db = nullptr;
    QStringList items;
    // Writable, though it only reads: a read-only connection would leave the
    // log it opens beside the file.
    if (sqlite3_open_v2(path_.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        // A table T with a key ID and a text Datum gives "table T 0:ID:INTEGER:1,1:Datum:TEXT:0",
        // that is position, name, type and place in the key.
        sqlite3_prepare_v2(db,
                           // A table by its fields: a field added later stands in
                           // the table's text otherwise than in a table made anew.
                           "SELECT type || ' ' || name || ' ' || coalesce(sql, '') FROM "
                           "sqlite_schema WHERE type <> 'table' UNION ALL SELECT 'table ' || "
                           "m.name || ' ' || group_concat(p.cid || ':' || p.name || ':' || "
                           "p.type || ':' || p.pk, ',') FROM sqlite_schema AS m, "
                           "pragma_table_info(m.name) AS p WHERE m.type = 'table' GROUP BY "
                           "m.name UNION ALL SELECT 'v ' || user_version FROM "
                           "pragma_user_version",
                           -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            items << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    // The joined SELECTs promise no order, so sorting keeps equal schemas equal as text.
    items.sort();
    return items.join(u'\n');
}

void TestDatabase::forgetSchemaVersion() {
    // Not through the program: it would refuse a database shaped as an older
    // one while it still claims the current version.
    if (address_.isServer()) {
        // Dropping the function also changes the schema fingerprint, so the pool makes this
        // database anew for the next test.
        administerServer(QStringLiteral("DROP FUNCTION \"velinor_verze_schématu\"()"),
                         serverDatabase_);
        return;
    }
    sqlite3* db = nullptr;
    // The version is written only if the file opened, and the handle is closed either way before a
    // failure is thrown.
    const bool done =
        sqlite3_open_v2(path_.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK &&
        sqlite3_exec(db, "PRAGMA user_version = 0", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!done) throw std::runtime_error("the file's schema version stays");
}

// Turns an SQL expression for a Julian day number into a date as this database stores it. On the
// server 2451545 becomes to_date((2451545)::text, 'J'), which is 1 January 2000; a file takes the
// number as it is.
QString TestDatabase::dateSql(const QString& julianDay) const {
    return address_.isServer() ? QStringLiteral("to_date((%1)::text, 'J')").arg(julianDay)
                               : julianDay;
}

QString TestDatabase::priceSql(const QString& halere) const {
    // The divisor 100.0 keeps the division from being a whole-number one: 12550 gives 125.50,
    // where dividing by 100 would give 125.
    return address_.isServer() ? QStringLiteral("((%1) / 100.0)").arg(halere) : halere;
}

// Makes the database itself refuse an operation on a table, for every row or only where the
// condition holds. The message is set inside a quoted SQL literal, so a single quote in it must
// come doubled.
void TestDatabase::refuseWrites(const QString& table, const QString& operation,
                                const QString& condition, const QString& message) {
    // Counts across all databases of the process, so several refusals in one database get
    // different names: refuse_1, refuse_2.
    static int made = 0;
    const QString name = QStringLiteral("refuse_%1").arg(++made);
    if (!address_.isServer()) {
        execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON \"%3\" %4 BEGIN SELECT "
                               "RAISE(ABORT, '%5'); END")
                    .arg(name, operation, table,
                         condition.isEmpty() ? QString() : QStringLiteral("WHEN ") + condition,
                         message));
        return;
    }
    // PostgreSQL needs a function for the trigger to call and parentheses around the WHEN
    // condition, neither of which SQLite asks for. The added function and trigger alter the
    // fingerprint, so the pool replaces this database before its next use.
    execute(
        QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS "
                       "$$BEGIN RAISE EXCEPTION '%2'; END$$; "
                       "CREATE TRIGGER %1 BEFORE %3 ON \"%4\" FOR EACH ROW %5 "
                       "EXECUTE FUNCTION %1()")
            .arg(name, message, operation, table,
                 condition.isEmpty() ? QString() : QStringLiteral("WHEN (") + condition + u')'));
}

// Gives the first column of the first row, or an empty string when the query finds none.
QString TestDatabase::value(const QString& sql) const {
    auto db = Database::open(address_);
    Statement statement = db->prepare(sql.toStdString());
    if (!statement.step()) return {};
    const std::string_view text = statement.columnText(0);
    // The view does not own its text, so it is copied while the statement is still alive.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QStringList TestDatabase::rows(const QString& query) const {
    return rowsOf(address_, query);
}

// Gives one string per record in the query's order, values joined by a bar: fields 7 and Praha
// give "7|Praha". Bars inside values are not escaped.
QStringList rowsOf(const DatabaseAddress& address, const QString& query) {
    RecordSource source;
    source.setDatabase(velinor::data::Database::open(address));
    source.setRecordSource(query);
    source.Refresh();
    Recordset& rs = source.recordset();
    QStringList out;
    for (int row = 0; row < rs.RecordCount(); ++row) {
        QStringList values;
        for (int c = 0; c < rs.fieldCount(); ++c) values << rs.valueAt(row, c).toText();
        out << values.join(u'|');
    }
    return out;
}

}  // namespace velinor::test
