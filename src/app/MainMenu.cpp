/*
 * Supplies the main menu as data: one entry per button, with its place in the grid and the
 * function that opens its window. MainWindow builds the buttons from these entries and calls open
 * with its OpenWindows when one is clicked.
 */
#include "MainMenu.h"

#include "CalendarWindow.h"
#include "OpenWindows.h"
#include "addresses/AddressBookWindow.h"
#include "companies/CompaniesWindow.h"
#include "diary/DiaryWindow.h"
#include "notebook/NotebookWindow.h"
#include "orders/OrdersWindow.h"

namespace velinor::app {

namespace {
// Each instance is a plain function with the signature that MainMenuEntry::open expects, so a list
// needs only its window type here.
template <class W>
QDialog& openList(OpenWindows& windows) {
    return windows.list<W>();
}

// The calendar goes through window() with a function that creates it, where the lists use list().
QDialog& openCalendar(OpenWindows& windows) {
    return windows.window<CalendarWindow>([] { return new CalendarWindow; });
}
}  // namespace

// The order matters: MainWindow makes the first entry the default button. Its openDueRevisions
// also finds the orders by the name "cmdZakázky". A column plus its span stays within four, as in
// 2 + 2 for the companies.
std::vector<MainMenuEntry> mainMenu() {
    return {
        {.button = QStringLiteral("cmdZakázky"),
         .caption = QStringLiteral("Seznam &zakázek"),
         .picture = QStringLiteral("orders"),
         .row = 0,
         .column = 0,
         .columnSpan = 2,
         .open = openList<orders::OrdersWindow>},
        {.button = QStringLiteral("cmdPodniky"),
         .caption = QStringLiteral("Seznam &podniků"),
         .picture = QStringLiteral("companies"),
         .row = 0,
         .column = 2,
         .columnSpan = 2,
         .open = openList<companies::CompaniesWindow>},
        {.button = QStringLiteral("cmdDiář"),
         .caption = QStringLiteral("&Diář"),
         .picture = QStringLiteral("diary"),
         .row = 1,
         .column = 0,
         .open = openList<diary::DiaryWindow>},
        {.button = QStringLiteral("cmdKalendář"),
         .caption = QStringLiteral("&Kalendář"),
         .picture = QStringLiteral("calendar"),
         .row = 1,
         .column = 1,
         .open = openCalendar},
        {.button = QStringLiteral("cmdAdresy"),
         .caption = QStringLiteral("&Adresář"),
         .picture = QStringLiteral("addresses"),
         .row = 1,
         .column = 2,
         .open = openList<addresses::AddressBookWindow>},
        {.button = QStringLiteral("cmdZápisník"),
         .caption = QStringLiteral("Zá&pisník"),
         .picture = QStringLiteral("notebook"),
         .row = 1,
         .column = 3,
         .open = openList<notebook::NotebookWindow>},
    };
}

}  // namespace velinor::app
