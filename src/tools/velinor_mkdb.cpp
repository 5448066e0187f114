// Makes the program's empty tables: a new database file (the build places
// one beside the program), or the tables of a server's empty database.
// Nothing that exists is ever touched.

#include <QCoreApplication>
#include <cstdio>

#include "data/DataError.h"
#include "data/OutOfSpace.h"
#include "data/Schema.h"
#include "settings/CommandLine.h"

using namespace velinor;

// Reads the command line, refuses wrong usage and a connection that carries a secret, and only
// then has createDatabase() make the tables. Returns 0 once they are made and 1 for a refusal or a
// DataError; the messages go to stderr, so a build script can rely on the exit code.
int main(int argc, char** argv) {
    velinor::data::reportFileSizeLimitAsFailedWrites();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velinor-mkdb"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELINOR_VERSION));
    settings::CommandLine line(
        QStringLiteral("velinor-mkdb SOUBOR | velinor-mkdb --server SPOJENÍ"),
        QStringLiteral(
            "Založí prázdné tabulky programu Velinor: v novém databázovém souboru, nebo\n"
            "v prázdné databázi serveru PostgreSQL. Existující soubor ani databázi, která už\n"
            "obsahuje tabulky, nezmění.\n\n"
            "  velinor-mkdb velinor.mdb\n"
            "  velinor-mkdb --server \"service=kancelar\"\n"
            "  velinor-mkdb --server \"host=server.firma.cz dbname=velinor user=spravce\"\n\n"
            "SPOJENÍ je popis spojení knihovny libpq (klíčová slova nebo adresa\n"
            "postgresql://…); heslo patří do souboru ~/.pgpass, služby do pg_service.conf."));
    const QCommandLineOption server(
        QStringLiteral("server"),
        QStringLiteral("Založí tabulky v prázdné databázi serveru PostgreSQL."),
        QStringLiteral("spojení"));
    // The option and the argument are declared before process() reads the arguments.
    line.addOption(server);
    line.addArgument(QStringLiteral("SOUBOR"),
                     QStringLiteral("Nový databázový soubor (bez --server)."));
    line.process(QCoreApplication::arguments());
    const QStringList args = line.arguments();
    // The two forms exclude each other: with --server no file name may follow, without it exactly
    // one must. "--server service=kancelar velinor.mdb" therefore gets the help text and 1, as
    // does a call with no arguments.
    if (line.isSet(server) ? !args.isEmpty() : args.size() != 1) {
        std::fprintf(stderr, "%s", qUtf8Printable(line.helpText()));
        return 1;
    }
    // Arguments can be read by other users in the system's process list, so a connection holding a
    // secret is turned down before createDatabase() is reached. The message printed is a general
    // one and does not repeat the connection.
    if (line.isSet(server) && data::DatabaseAddress::server(line.value(server)).holdsSecret()) {
        std::fprintf(stderr, "velinor-mkdb: %s\n",
                     data::secretOnTheCommandLine().toUtf8().constData());
        return 1;
    }
    try {
        // The check above has left either a server connection or exactly one file name, so args[0]
        // exists in the second branch.
        if (line.isSet(server)) {
            data::createDatabase(data::DatabaseAddress::server(line.value(server)));
        } else {
            data::createDatabase(data::DatabaseAddress(args[0]));
        }
    } catch (const data::DataError& e) {
        std::fprintf(stderr, "velinor-mkdb: %s\n", e.message().toUtf8().constData());
        return 1;
    }
    return 0;
}
