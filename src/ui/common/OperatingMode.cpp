/*
 * Reads and writes the mode through a QPointer to one text box; with no box, or after its
 * destruction, reads give "1" and writes do nothing.
 */
#include "OperatingMode.h"

#include <QLineEdit>
#include <QPointer>

namespace velinor::ui {

namespace {
QPointer<QLineEdit>& box() {
    static QPointer<QLineEdit> b;
    return b;
}
}  // namespace

void setModeTextBox(QLineEdit* b) {
    box() = b;
}

QString modeText() {
    return box() ? box()->text() : QStringLiteral("1");
}

void setModeText(const QString& text) {
    if (box()) box()->setText(text);
}

}  // namespace velinor::ui
