#include <QApplication>

#include "DataFolder.h"
#include "Form1.h"
#include "Startup.h"
#include "frmAdresář.h"
#include "frmDiář.h"
#include "frmPodniky.h"
#include "frmZakázky.h"
#include "frmZápisník.h"
#include "ui/common/AppFolder.h"
#include "ui/common/CzechLocale.h"
#include "ui/common/Forms.h"
#include "ui/common/MessageBox.h"
#include "ui/common/Pictures.h"

using namespace velinor;

namespace {
template <class List>
void registerList(const char* button) {
    Form1::setListWindow(QString::fromUtf8(button),
                         []() -> QDialog& { return ui::loadForm<List>(); });
}
}  // namespace

// The command line is read before any window can open, so that --help and
// --version work without a display.
QString namedDataFolder(int argc, char** argv) {
    QCoreApplication reader(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velinor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELINOR_VERSION));
    return app::namedDataFolder(QCoreApplication::arguments(),
                                qEnvironmentVariable("VELINOR_DATA"));
}

int main(int argc, char** argv) {
    const QString named = namedDataFolder(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velinor"));
    QApplication::setOrganizationName(QStringLiteral("Kvarton"));
    // The program ends through its exit window, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(ui::pictureIcon(QStringLiteral("velinor")));
    ui::installCzechRegionalForm();

    const app::DataFolderChoice choice = app::chooseDataFolder(app::dataFolderPlaces(named));
    if (choice.folder.isEmpty()) {
        ui::messageBox(nullptr, choice.error, QStringLiteral("Chyba"), ui::BoxIcon::Error);
        return 1;
    }
    ui::setAppFolder(choice.folder);

    registerList<frmZakázky>("cmdZakázky");
    registerList<frmPodniky>("cmdPodniky");
    registerList<frmDiář>("cmdDiář");
    registerList<frmAdresář>("cmdAdresy");
    registerList<frmZápisník>("cmdZápisník");
    app::startProgram();
    return QApplication::exec();
}
