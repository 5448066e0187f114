/*
 * Offers typed characters to the keyTyped listeners, who may change or discard them, before they
 * reach the text; pasted ones take the same way while pasteFiltered_ is set. Masks are translated
 * into Qt's input masks. Without focus the box may paint a formatted text, while text() keeps what
 * was typed.
 */
#include "MaskedEdit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionFrame>

namespace velinor::ui {

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent) {}

void MaskedEdit::setMask(const QString& mask, QChar prompt) {
    if (mask.isEmpty()) {
        setInputMask(QString());
        return;
    }
    // In Qt's masks 9 is a required digit and the character after the semicolon fills empty
    // places: "##:##" with '_' becomes "99:99;_".
    QString qtMask;
    for (const QChar c : mask) qtMask += c == u'#' ? QChar(u'9') : c;
    setInputMask(qtMask + u';' + prompt);
    setMaxLength(int(mask.size()));
}

QString MaskedEdit::typedText() const {
    if (inputMask().isEmpty()) return text();
    // An untouched "##:##" still reads as ":", which has no letter or digit and so counts as
    // nothing; "1:" is returned as it is.
    for (const QChar c : text())
        if (c.isLetterOrNumber()) return text();
    return {};
}

void MaskedEdit::setDisplayFormat(std::function<QString(const QString&)> format) {
    displayFormat_ = std::move(format);
    update();
}

QString MaskedEdit::shownText() const {
    if (hasFocus() || !displayFormat_ || text().isEmpty()) return displayText();
    return displayFormat_(text());
}

void MaskedEdit::paintEvent(QPaintEvent* event) {
    const QString shown = shownText();
    if (shown == displayText()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // The frame as the style draws a line edit, the formatted text inside it.
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    contents = contents.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(contents, Qt::AlignVCenter | (alignment() & Qt::AlignHorizontal_Mask), shown);
}

void MaskedEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        paste();
        return;
    }
    int code = 0;
    // A key held with Ctrl or Alt is a command (select all, copy), not typing.
    const bool command =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event->key() == Qt::Key_Backspace)
        code = 8;
    else if (!command && !event->text().isEmpty() && event->text().at(0).isPrint())
        code = event->text().at(0).unicode();
    if (code != 0) {
        emit keyTyped(code);
        if (code == 0) return;  // discarded
        // The event still carries the original character, so a replacement is inserted here: '.'
        // (46) changed to ',' (44) puts in a comma. An unchanged code goes on to the line edit.
        if (code != 8 && code != event->text().at(0).unicode()) {
            insert(QString(QChar(code)));
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void MaskedEdit::paste() {
    if (isReadOnly()) return;
    if (!pasteFiltered_) {
        QLineEdit::paste();
        return;
    }
    // Accepted characters are gathered and inserted at once, replacing the selection; a listener
    // that reads the box during the loop still sees the old text.
    QString accepted;
    for (const QChar c : QGuiApplication::clipboard()->text()) {
        int code = c.unicode();
        emit keyTyped(code);
        if (code != 0) accepted += QChar(code);
    }
    insert(accepted);
}

void MaskedEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QStringLiteral("edit-paste")) {
            // QLineEdit::paste is not virtual, so the standard action would call the unfiltered
            // one; its connections are cut and this class's paste is put in.
            action->disconnect();
            connect(action, &QAction::triggered, this, &MaskedEdit::paste);
        }
    }
    menu->exec(event->globalPos());
    delete menu;
}

}  // namespace velinor::ui
