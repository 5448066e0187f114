#include <QApplication>

#include "Form1.h"
#include "Startup.h"
#include "frmAdresář.h"
#include "frmDiář.h"
#include "frmPodniky.h"
#include "frmZakázky.h"
#include "frmZápisník.h"
#include "ui/common/CzechLocale.h"
#include "ui/common/Forms.h"
#include "ui/common/Pictures.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velinor"));
    // The program ends through its exit window, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(velinor::ui::pictureIcon(QStringLiteral("velinor")));
    velinor::ui::installCzechRegionalForm();
    Form1::setListWindow(QStringLiteral("cmdZakázky"),
                         []() -> QDialog& { return velinor::ui::loadForm<frmZakázky>(); });
    Form1::setListWindow(QStringLiteral("cmdPodniky"),
                         []() -> QDialog& { return velinor::ui::loadForm<frmPodniky>(); });
    Form1::setListWindow(QStringLiteral("cmdDiář"),
                         []() -> QDialog& { return velinor::ui::loadForm<frmDiář>(); });
    Form1::setListWindow(QStringLiteral("cmdAdresy"),
                         []() -> QDialog& { return velinor::ui::loadForm<frmAdresář>(); });
    Form1::setListWindow(QStringLiteral("cmdZápisník"),
                         []() -> QDialog& { return velinor::ui::loadForm<frmZápisník>(); });
    velinor::app::startProgram();
    return QApplication::exec();
}
