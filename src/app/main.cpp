#include <QApplication>

#include "Startup.h"
#include "ui/common/CzechLocale.h"
#include "ui/common/Pictures.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velinor"));
    // The program ends through its exit window, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(velinor::ui::pictureIcon(QStringLiteral("velinor")));
    velinor::ui::installCzechRegionalForm();
    velinor::app::startProgram();
    return QApplication::exec();
}
