#include "TestDatabase.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QFile>
#include <atomic>
#include <stdexcept>

#include "data/Database.h"
#include "data/RecordSource.h"
#include "data/Schema.h"

namespace velinor::test {

using namespace velinor::data;

bool onServer() {
    return qEnvironmentVariableIsSet("VELINOR_TEST_SERVER_FILE");
}

QString testServer() {
    static const QString server = [] {
        QFile file(qEnvironmentVariable("VELINOR_TEST_SERVER_FILE"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal(
                "the test server was asked for and is not there (%s): "
                "scripts/test-server.sh did not start it",
                qPrintable(file.fileName()));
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
    const auto status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    const QString why = QString::fromUtf8(PQerrorMessage(conn));
    const QString value = status == PGRES_TUPLES_OK && PQntuples(result) > 0
                              ? QString::fromUtf8(PQgetvalue(result, 0, 0))
                              : QString();
    PQclear(result);
    PQfinish(conn);
    if (!ok) qFatal("test server: %s: %s", qPrintable(sql), qPrintable(why));
    return value;
}

TestDatabase::TestDatabase(Contents contents) {
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
    const bool tables = contents == Contents::ProgramTables;
    if (!onServer()) {
        path_ = dir_.filePath(QStringLiteral("velinor.mdb"));
        if (tables) createDatabaseFile(path_);
        address_ = path_;
        return;
    }
    static std::atomic<int> made = 0;
    serverDatabase_ =
        QStringLiteral("velinor_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
    administerServer(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY")
                         .arg(serverDatabase_, tables ? QStringLiteral("velinor_template")
                                                      : QStringLiteral("template0")));
    address_ = DatabaseAddress::server(testServer() + QStringLiteral(" dbname=") + serverDatabase_);
}

TestDatabase::~TestDatabase() {
    if (!serverDatabase_.isEmpty())
        administerServer(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(serverDatabase_));
}

const QString& TestDatabase::path() const {
    if (onServer()) qFatal("TestDatabase::path() in a run on the server: a file's test only");
    return path_;
}

QStringList TestDatabase::tool(const QStringList& more) const {
    if (address_.isServer())
        return QStringList{QStringLiteral("--server"), address_.location()} + more;
    return QStringList{path_} + more;
}

void TestDatabase::append(const QString& table, const FieldValues& fields) {
    RecordSource source;
    source.setDatabase(address_);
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

QString TestDatabase::dateSql(const QString& julianDay) const {
    return address_.isServer() ? QStringLiteral("to_date((%1)::text, 'J')").arg(julianDay)
                               : julianDay;
}

QString TestDatabase::priceSql(const QString& halere) const {
    return address_.isServer() ? QStringLiteral("((%1) / 100.0)").arg(halere) : halere;
}

void TestDatabase::refuseWrites(const QString& table, const QString& operation,
                                const QString& condition, const QString& message) {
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
    execute(
        QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS "
                       "$$BEGIN RAISE EXCEPTION '%2'; END$$; "
                       "CREATE TRIGGER %1 BEFORE %3 ON \"%4\" FOR EACH ROW %5 "
                       "EXECUTE FUNCTION %1()")
            .arg(name, message, operation, table,
                 condition.isEmpty() ? QString() : QStringLiteral("WHEN (") + condition + u')'));
}

QString TestDatabase::value(const QString& sql) const {
    auto db = Database::open(address_);
    Statement statement = db->prepare(sql.toStdString());
    if (!statement.step()) return {};
    const std::string_view text = statement.columnText(0);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QStringList TestDatabase::rows(const QString& query) const {
    return rowsOf(address_, query);
}

QStringList rowsOf(const DatabaseAddress& address, const QString& query) {
    RecordSource source;
    source.setDatabase(address);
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
