/*
 * Switches a widget's wait cursor on and off, ignoring a null widget, and runs pending events.
 */
#include "Busy.h"

#include <QCoreApplication>
#include <QWidget>

namespace velinor::ui {

void hourglass(QWidget* window) {
    if (window) window->setCursor(Qt::WaitCursor);
}

void defaultPointer(QWidget* window) {
    if (window) window->unsetCursor();
}

void doEvents() {
    QCoreApplication::processEvents();
}

}  // namespace velinor::ui
