#pragma once

#include <QString>
#include <functional>
#include <vector>

class QDialog;

namespace velinor::app {

class OpenWindows;

// A button of the main menu and the window it opens.
struct MainMenuEntry {
    QString button;   // its object name: "cmdZakázky"
    QString caption;  // "Seznam &zakázek"
    QString picture;  // one of the program's pictures
    int row;          // in the main window's grid of four columns
    int column;
    int columnSpan = 1;
    // The window to show modally (built, or found built); without it the
    // button stays disabled.
    std::function<QDialog&(OpenWindows&)> open = {};
};

// The program's main menu: the five lists and the calendar. A new list is a
// library of its own and one row here.
std::vector<MainMenuEntry> mainMenu();

}  // namespace velinor::app
