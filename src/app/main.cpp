#include <QApplication>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "MainMenu.h"
#include "MainWindow.h"
#include "QuitOnSignals.h"
#include "Startup.h"
#include "data/DataError.h"
#include "data/Database.h"
#include "data/DatabaseAddress.h"
#include "data/OutOfSpace.h"
#include "settings/DataFolder.h"
#include "ui/lists/ListLayouts.h"
#include "ui/services/CzechLocale.h"
#include "ui/services/ErrorBox.h"
#include "ui/services/MessageBox.h"
#include "ui/services/Pictures.h"
#include "ui/services/WindowTitles.h"

using namespace velinor;

namespace {
// The command line is read before any window can open, so that --help and
// --version work without a display.
settings::StartOptions startOptions(int argc, char** argv) {
    QCoreApplication reader(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velinor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELINOR_VERSION));
    settings::StartOptions options = settings::readStartOptions(
        QCoreApplication::arguments(), qEnvironmentVariable("VELINOR_DATA"),
        qEnvironmentVariable("VELINOR_SERVER"));
    // A password among the arguments is readable by every local user for the
    // whole run: refused before anything else, as --help is answered.
    if (options.serverOnCommandLine &&
        data::DatabaseAddress::server(options.server).holdsSecret()) {
        std::fprintf(stderr, "velinor: %s\n", qUtf8Printable(data::secretOnTheCommandLine()));
        std::exit(1);
    }
    return options;
}

// Said on standard error too, for whoever started the program from a
// terminal or a script.
int refuseToStart(const QString& message) {
    std::fprintf(stderr, "velinor: %s\n", qUtf8Printable(message));
    ui::messageBox(nullptr, message, QStringLiteral("Chyba"), ui::BoxIcon::Error);
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    data::reportFileSizeLimitAsFailedWrites();
    const settings::StartOptions options = startOptions(argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velinor"));
    QApplication::setOrganizationName(QStringLiteral("Kvarton"));
    QApplication::setApplicationVersion(QStringLiteral(VELINOR_VERSION));
    // The program ends through its exit window, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(ui::pictureIcon(QStringLiteral("velinor")));
    ui::installCzechRegionalForm();
    ui::askAboutSilentServers();
    // Each user's lists keep their size and column widths (~/.config/Kvarton/Velinor).
    ui::keepListLayoutsIn(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                          QStringLiteral("/seznamy.ini"));
    // The folder each kind of file was last saved in, for the next save dialog.
    ui::keepSaveFoldersIn(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                          QStringLiteral("/slozky.ini"));
    ui::keepTitlesWhole();

    // The server is reached first: one that cannot be used ends the program
    // before anything is made or changed. The connection then serves every
    // list for the whole run.
    data::DatabaseAddress server;
    std::shared_ptr<data::Database> connection;
    if (!options.server.isEmpty()) {
        server = data::DatabaseAddress::server(options.server);
        try {
            connection = data::Database::openUnshared(server);
        } catch (const data::DataError& error) {
            return refuseToStart(error.message());
        }
    }

    settings::DataFolderPlaces places = settings::dataFolderPlaces(options.dataFolder);
    places.holdsDatabase = !server.isServer();
    const settings::DataFolderChoice choice = settings::chooseDataFolder(places);
    if (choice.folder.isEmpty()) return refuseToStart(choice.error);

    std::unique_ptr<app::MainWindow> mainWindow;
    app::startProgram([&mainWindow, folder = choice.folder, connection]() -> QWidget* {
        mainWindow = std::make_unique<app::MainWindow>(folder, app::mainMenu(), connection);
        mainWindow->load();
        return mainWindow.get();
    });
    connection.reset();
    app::quitOnTerminationSignals();
    const int status = QApplication::exec();
    // The records close with the window, their last connection last: a
    // file's write-ahead log is folded into velinor.mdb and removed, so that
    // the file alone, copied anywhere, holds every record.
    mainWindow.reset();
    return status;
}
