/*
 * Shows one fixed error box and wraps handler bodies, so that a std::exception thrown inside ends
 * as that box and a false result.
 */
#include "ErrorBox.h"

#include <exception>

#include "Busy.h"
#include "MessageBox.h"

namespace velinor::ui {

void unexpectedError(QWidget* parent) {
    messageBox(
        parent,
        QStringLiteral("Došlo k neočekávané chybě!!! Při setrvávajících problémech se poraďte "
                       "s výrobcem programu. (") +
            kMakerContact + u')',
        QStringLiteral("Chyba!"), BoxIcon::Error);
}

bool guarded(QWidget* window, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const std::exception&) {
        // Restored first, so the box does not appear under an hourglass.
        defaultPointer(window);
        unexpectedError(window);
        return false;
    }
}

}  // namespace velinor::ui
