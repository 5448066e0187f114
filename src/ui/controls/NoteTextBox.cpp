/*
 * Sorts out Enter before the text editor sees it: with Ctrl it becomes a line break in the note,
 * otherwise the event is left to the parent; Tab moves the focus on.
 */
#include "NoteTextBox.h"

#include <QKeyEvent>

namespace velinor::ui {

NoteTextBox::NoteTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
}

void NoteTextBox::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers().testFlag(Qt::ControlModifier)) {
        insertPlainText(QStringLiteral("\r\n"));
        return;
    }
    if (enter) {
        event->ignore();  // to the dialog, whose default button takes it
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

}  // namespace velinor::ui
