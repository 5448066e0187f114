/*
 * Starts the program with the splash, or goes straight to the main window if setting up the splash
 * throws.
 */
#include "Startup.h"

#include <QWidget>

#include "SplashWindow.h"

namespace velinor::app {

void startProgram(const std::function<QWidget*()>& makeMain) {
    // Captures makeMain by value, because the splash calls this after startProgram() has returned.
    const auto showMain = [makeMain] { makeMain()->show(); };
    try {
        auto* splash = new SplashWindow(showMain);
        splash->setAttribute(Qt::WA_DeleteOnClose);
        splash->load();
        splash->show();
    } catch (...) {
        showMain();
    }
}

}  // namespace velinor::app
