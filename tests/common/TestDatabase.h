#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "data/DatabaseAddress.h"
#include "data/Value.h"

namespace velinor::test {

using FieldValues = std::vector<std::pair<QString, data::Value>>;

// Whether this run's databases are on the test server: CTest runs the suites
// that hold for both engines a second time with VELINOR_TEST_SERVER_FILE
// naming the file where scripts/test-server.sh wrote its connection.
bool onServer();
// The test server's connection (without a database); fails the run when
// the server was asked for and is not there.
QString testServer();

// Runs a statement on a database of the test server (its maintenance
// database unless named), as its administrator would; gives the first value
// of a result.
QString administerServer(const QString& sql, const QString& database = QStringLiteral("postgres"));

// Runs a query text on a database and gives each record as its values joined
// by "|", as the program shows them.
QStringList rowsOf(const data::DatabaseAddress& address, const QString& query);

// A fresh database with the program's empty tables: a file in a temporary
// folder, or a database on the test server that no other test uses meanwhile
// (one of the test program's own, emptied for each test).
class TestDatabase {
  public:
    enum class Contents { ProgramTables, Nothing };
    explicit TestDatabase(Contents contents = Contents::ProgramTables);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const data::DatabaseAddress& address() const { return address_; }
    // The database's name on the test server.
    const QString& serverDatabase() const { return serverDatabase_; }
    // The file (a file's own tests only).
    const QString& path() const;
    QString folder() const { return dir_.path(); }
    // The tools' arguments that name this database, then `more`.
    QStringList tool(const QStringList& more = {}) const;

    // Appends one record through the recordset's add path.
    void append(const QString& table, const FieldValues& fields);
    // Runs the engine's own SQL.
    void execute(const QString& sql);
    // A date of a Julian day number, and a price of a number of haléře, as an
    // expression of the engine's SQL (fixtures filled by one statement).
    QString dateSql(const QString& julianDay) const;
    QString priceSql(const QString& halere) const;
    // Makes the engine refuse writes of this kind ("INSERT", "UPDATE",
    // "DELETE") to a table where the condition holds (SQL of both engines
    // over OLD and NEW; empty: always), with this message.
    void refuseWrites(const QString& table, const QString& operation, const QString& condition,
                      const QString& message);
    // Makes it a database of before the schema's steps were numbered (as
    // the program of December 2026 left it), to be shaped further as an
    // older one was.
    void forgetSchemaVersion();
    // What the database's schema is, besides its records (tables, fields,
    // indexes, triggers, functions, the schema's version), read without
    // opening it as the program does: equal for two databases whose
    // schemas are the same.
    QString schemaFingerprint() const;
    // The first value of the engine's own statement ("PRAGMA integrity_check").
    QString value(const QString& sql) const;
    // Runs a query text and gives each record as its values joined by "|".
    QStringList rows(const QString& query) const;

  private:
    QTemporaryDir dir_;
    QString path_;
    QString serverDatabase_;
    data::DatabaseAddress address_;
};

}  // namespace velinor::test

// In a test function about what only a file does (its folder, its locks, its
// journal): the run on the server passes it by, saying why.
#define VELINOR_FILE_ENGINE_ONLY()                                               \
    do {                                                                         \
        if (velinor::test::onServer()) QSKIP("a database file's own behaviour"); \
    } while (false)

// The same for what only a server's connection does.
#define VELINOR_SERVER_ENGINE_ONLY()                                                  \
    do {                                                                              \
        if (!velinor::test::onServer()) QSKIP("a server connection's own behaviour"); \
    } while (false)
