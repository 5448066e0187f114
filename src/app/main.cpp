#include <QApplication>

#include "MainMenu.h"
#include "MainWindow.h"
#include "Startup.h"
#include "settings/DataFolder.h"
#include "ui/services/CzechLocale.h"
#include "ui/services/MessageBox.h"
#include "ui/services/Pictures.h"

using namespace velinor;

namespace {
// The command line is read before any window can open, so that --help and
// --version work without a display.
QString namedDataFolder(int argc, char** argv) {
    QCoreApplication reader(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velinor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELINOR_VERSION));
    return settings::namedDataFolder(QCoreApplication::arguments(),
                                     qEnvironmentVariable("VELINOR_DATA"));
}
}  // namespace

int main(int argc, char** argv) {
    const QString named = namedDataFolder(argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velinor"));
    QApplication::setOrganizationName(QStringLiteral("Kvarton"));
    QApplication::setApplicationVersion(QStringLiteral(VELINOR_VERSION));
    // The program ends through its exit window, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(ui::pictureIcon(QStringLiteral("velinor")));
    ui::installCzechRegionalForm();

    const settings::DataFolderChoice choice =
        settings::chooseDataFolder(settings::dataFolderPlaces(named));
    if (choice.folder.isEmpty()) {
        ui::messageBox(nullptr, choice.error, QStringLiteral("Chyba"), ui::BoxIcon::Error);
        return 1;
    }

    app::startProgram([folder = choice.folder]() -> QWidget* {
        auto* main = new app::MainWindow(folder, app::mainMenu());
        main->load();
        return main;
    });
    return QApplication::exec();
}
