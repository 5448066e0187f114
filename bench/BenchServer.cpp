/*
 * Supplies the PostgreSQL server for the benchmarks: the one the environment names, or a
 * throw-away cluster that the constructor starts by script and the destructor stops. The
 * connection text is settled once, without a database, and later calls append a dbname to it.
 * Databases are made and dropped through a helper that connects, runs one statement and
 * disconnects; a failed statement ends the process.
 */
#include "BenchServer.h"

#include <libpq-fe.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace velinor::bench {

Server::Server() {
    connection_ = qEnvironmentVariable("VELINOR_BENCH_SERVER");
    if (!connection_.isEmpty()) return;
    started_ = true;
    QProcess start;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VELINOR_TEST_SERVER_DURABLE", "1");
    start.setProcessEnvironment(environment);
    start.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    start.start("bash", {VELINOR_TEST_SERVER_SCRIPT, "start", state_.path(), VELINOR_MKDB});
    start.waitForFinished(120000);
    if (start.exitCode() != 0) qFatal("the benchmark's server did not start");
    QFile file(state_.filePath("conninfo"));
    if (!file.open(QIODevice::ReadOnly)) qFatal("the benchmark's server left no connection");
    connection_ = QString::fromUtf8(file.readAll()).trimmed();
}

Server::~Server() {
    if (started_) QProcess::execute("bash", {VELINOR_TEST_SERVER_SCRIPT, "stop", state_.path()});
}

data::DatabaseAddress Server::database(const QString& name) const {
    administer("DROP DATABASE IF EXISTS " + name);
    // Sent apart from the DROP, since neither may run inside a transaction. The name goes in
    // unquoted, so it must be a plain lower-case identifier.
    administer("CREATE DATABASE " + name + " TEMPLATE template0 ENCODING 'UTF8'");
    return data::DatabaseAddress::server(connection_ + " dbname=" + name);
}

void Server::drop(const QString& name) const {
    // FORCE ends sessions still open on the database, which would otherwise block the drop.
    administer("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
}

void Server::administer(const QString& sql, const QString& name) const {
    PGconn* conn = PQconnectdb((connection_ + " dbname=" + name).toUtf8().constData());
    PGresult* result = PQexec(conn, sql.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        qFatal("%s: %s", qPrintable(sql), PQerrorMessage(conn));
    PQclear(result);
    PQfinish(conn);
}

}  // namespace velinor::bench
