#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace velinor::settings {

// Whether a file can be made in the folder, tried rather than guessed.
bool canWriteIn(const QString& folder);

// Where the program keeps velinor.mdb and rezim.dat.
struct DataFolderPlaces {
    QString named;          // given by --data or VELINOR_DATA; empty when none
    QString programFolder;  // the program's own folder
    QString userFolder;     // the user's data folder of the desktop's conventions
    QString templateFile;   // the delivered empty database
    // Whether the records are in the folder's velinor.mdb; with a server the
    // folder holds only the mode file.
    bool holdsDatabase = true;
    // Whether files can be made in a folder; tried rather than guessed (tests
    // may say otherwise).
    std::function<bool(const QString& folder)> writable = canWriteIn;
};

struct DataFolderChoice {
    QString folder = {};  // empty when none can be used
    QString error = {};   // a Czech message saying why
    bool filled = false;  // the template was copied in
};

// A named folder wins; else the program's folder when it holds velinor.mdb
// and may be written (a build tree, a copied folder; an installed program's
// folder is skipped) and the records are not on a server; else the user's
// folder, made on first use.
// A chosen folder without velinor.mdb gets a copy of the delivered empty
// database: the installer's step, done for each user. The program never
// makes a schema itself.
DataFolderChoice chooseDataFolder(const DataFolderPlaces& places);

// What the command line and the environment say where the records are.
struct StartOptions {
    QString dataFolder;                // --data, else VELINOR_DATA; empty when neither names one
    QString server;                    // --server, else VELINOR_SERVER; empty: the file
    bool serverOnCommandLine = false;  // from --server, which every local user may read
};

// Reads the command line, the variables' values given. Handles --help and
// --version (printing, then ending the program), so it runs before any
// window can open.
StartOptions readStartOptions(const QStringList& arguments, const QString& dataVariable,
                              const QString& serverVariable);

// The places on this machine: the user folder of QStandardPaths, the template
// in ../share/velinor beside the program.
DataFolderPlaces dataFolderPlaces(const QString& named);

}  // namespace velinor::settings
