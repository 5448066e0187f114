/*
 * Settles which folder the program keeps its data in and makes that folder ready.
 * readStartOptions() takes the folder and server from the command line or the variables,
 * dataFolderPlaces() sets a named folder beside the machine's own places, and chooseDataFolder()
 * picks one of them. The pick then goes through use(), which checks that it can be written and
 * copies in the empty database when one is needed. Failures come back as a message in the result,
 * except for a wrong command line, which ends the program.
 */
#include "DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "CommandLine.h"

namespace velinor::settings {

namespace {
const QString kDatabase = QStringLiteral("velinor.mdb");

// Each return sets either the error or the folder, never both, so an empty folder marks a failure.
DataFolderChoice use(const QString& folder, const DataFolderPlaces& places) {
    DataFolderChoice choice;
    const QString database = QDir(folder).filePath(kDatabase);
    // Without a database here only the mode file needs the folder, hence a message of its own. An
    // unwritable folder that passes this test does hold the database and is caught by the next
    // one.
    if (!places.writable(folder) && !places.holdsDatabase) {
        choice.error = QStringLiteral(
                           "Do složky %1 nelze zapisovat. Velinor v ní potřebuje "
                           "zapisovat soubor režimu rezim.dat.")
                           .arg(QDir::toNativeSeparators(folder));
        return choice;
    }
    if (!places.writable(folder)) {
        choice.error = QStringLiteral(
                           "Do složky %1 nelze zapisovat. Velinor v ní potřebuje "
                           "zapisovat do databáze %2 a jejích pomocných souborů.")
                           .arg(QDir::toNativeSeparators(folder), kDatabase);
        return choice;
    }
    // An existing database is left as it is, and with the records on a server none is made.
    if (places.holdsDatabase && !QFileInfo::exists(database)) {
        if (!QFileInfo::exists(places.templateFile)) {
            // Said with the way on: the tool delivered with the program makes one.
            choice.error = QStringLiteral(
                               "Ve složce %1 není databáze %2 a chybí i prázdná "
                               "databáze dodaná s programem (%3).\n\nPrázdnou databázi "
                               "vytvoří příkaz:\nvelinor-mkdb \"%4\"")
                               .arg(QDir::toNativeSeparators(folder), kDatabase,
                                    QDir::toNativeSeparators(places.templateFile),
                                    QDir::toNativeSeparators(database));
            return choice;
        }
        // QFile::copy() does not overwrite: should a database have appeared since the check above,
        // the copy fails and that file stays untouched.
        if (!QFile::copy(places.templateFile, database)) {
            choice.error = QStringLiteral(
                               "Prázdnou databázi se nepodařilo zkopírovat do "
                               "složky %1.")
                               .arg(QDir::toNativeSeparators(folder));
            return choice;
        }
        // The firm's clients and prices are the user's alone, whatever the
        // umask (and a copy of the read-only installed file would be read-only).
        // SQLite gives the file's companions the file's permissions.
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        choice.filled = true;
    }
    // Made absolute so that a folder named relative to the working directory still means the same
    // place if that directory changes later.
    choice.folder = QDir(folder).absolutePath();
    return choice;
}
}  // namespace

// Opening the probe creates a real file under a unique name, which also finds out a read-only file
// system that permission bits would not show. The file is removed when the probe goes out of
// scope. A folder that does not exist gives false.
bool canWriteIn(const QString& folder) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".velinor-XXXXXX")));
    return probe.open();
}

DataFolderChoice chooseDataFolder(const DataFolderPlaces& places) {
    if (!places.named.isEmpty()) {
        // A named folder is neither created nor replaced by another place: a mistyped name ends in
        // this error, not in a new empty database somewhere else.
        if (!QFileInfo(places.named).isDir())
            return {.error = QStringLiteral("Složka %1, ve které má být databáze programu, "
                                            "neexistuje.")
                                 .arg(QDir::toNativeSeparators(places.named))};
        return use(places.named, places);
    }
    // With the records on a server the mode is each user's own: the program's
    // folder, shared by its users, is passed over.
    if (places.holdsDatabase && QFileInfo::exists(QDir(places.programFolder).filePath(kDatabase)) &&
        places.writable(places.programFolder))
        return use(places.programFolder, places);
    // Has to be asked before mkpath(), after which the folder exists in either case and a new one
    // could not be told from the user's own.
    const bool made = !places.userFolder.isEmpty() && !QFileInfo::exists(places.userFolder);
    // mkpath() also makes missing parent folders and succeeds when the folder is already there.
    // The empty path is tested first because QStandardPaths returns one when it can determine no
    // location.
    if (places.userFolder.isEmpty() || !QDir().mkpath(places.userFolder))
        return {.error = QStringLiteral("Složku pro data programu (%1) nelze vytvořit.")
                             .arg(QDir::toNativeSeparators(places.userFolder))};
    // A folder the program makes is the user's alone; one the user made keeps
    // the permissions the user gave it.
    if (made)
        QFile::setPermissions(places.userFolder,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return use(places.userFolder, places);
}

// An option that is given wins over its variable even when its value is empty: "--data=" counts as
// set, so the folder is empty and the choice falls to the program's or the user's folder whatever
// the variable says.
StartOptions readStartOptions(const QStringList& arguments, const QString& dataVariable,
                              const QString& serverVariable) {
    CommandLine line(
        QStringLiteral("velinor [volby]"),
        QStringLiteral(
            "Velinor: evidence zakázek, podniků, adres, diáře a zápisníku pro revizní techniky."));
    const QCommandLineOption data(
        QStringLiteral("data"),
        QStringLiteral("Složka s databází velinor.mdb. Jinak ji určí proměnná VELINOR_DATA; "
                       "bez ní je to složka programu, leží-li v ní velinor.mdb a lze-li do ní "
                       "zapisovat, a jinak uživatelská složka dat (~/.local/share/Kvarton/Velinor, "
                       "přesněji $XDG_DATA_HOME/Kvarton/Velinor). Pracuje-li program se "
                       "serverem, je v ní jen soubor režimu rezim.dat."),
        QStringLiteral("složka"));
    const QCommandLineOption server(
        QStringLiteral("server"),
        QStringLiteral("Záznamy sdílené celou kanceláří na serveru PostgreSQL místo souboru "
                       "velinor.mdb. Spojení se zadává jako v libpq: \"service=kancelar\" "
                       "(služba z pg_service.conf), \"host=server dbname=velinor\" nebo "
                       "\"postgresql://server/velinor\"; heslo patří do ~/.pgpass. Jinak "
                       "spojení určí proměnná VELINOR_SERVER."),
        QStringLiteral("spojení"));
    // Both must be known before process() runs, or the parser would reject them as unknown.
    line.addOption(data);
    line.addOption(server);
    line.process(arguments);
    // Reached only when the arguments were right and neither help nor version was asked for. With
    // "service=a" in the variable and "service=b" after --server, the server is "service=b" and
    // the flag is true.
    return {.dataFolder = line.isSet(data) ? line.value(data) : dataVariable,
            .server = line.isSet(server) ? line.value(server) : serverVariable,
            .serverOnCommandLine = line.isSet(server)};
}

// Needs the application object, and its names set beforehand, because the user folder's path is
// built from them. holdsDatabase keeps its default of true, so a caller whose records are on a
// server has to clear it.
DataFolderPlaces dataFolderPlaces(const QString& named) {
    const QString program = QCoreApplication::applicationDirPath();
    return {.named = named,
            .programFolder = program,
            .userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
            .templateFile = QDir(program).filePath(QStringLiteral("../share/velinor/velinor.mdb"))};
}

}  // namespace velinor::settings
