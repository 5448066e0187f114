/*
 * Shows one note at a time beside a control and takes it away at the next real key press, mouse
 * press or loss of that control. show() first clears the earlier note through dismiss(), and both
 * work with current() on one static guarded pointer, which empties itself when the label is
 * destroyed. While it lives, the note watches the whole application's events.
 */
#include "Balloon.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

#include "ModifierKeys.h"

namespace velinor::ui {

QPointer<Balloon>& Balloon::shown() {
    static QPointer<Balloon> balloon;
    return balloon;
}

Balloon::Balloon() : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("lblBublina"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWordWrap(true);
    setMaximumWidth(420);
    setMargin(6);
    setStyleSheet(
        QStringLiteral("QLabel { background: #ffffe1; color: #000000; "
                       "border: 1px solid #b00000; }"));
    qApp->installEventFilter(this);
}

void Balloon::show(QWidget* under, const QString& text) {
    dismiss();
    auto* balloon = new Balloon;
    shown() = balloon;
    // Set before the text and size, which can send events through the filter: a null under_ there
    // counts as a control that is gone.
    balloon->under_ = under;
    balloon->setText(text);
    balloon->setAccessibleName(text);
    balloon->adjustSize();
    QPoint at = under->mapToGlobal(QPoint(0, under->height() + 2));
    if (const QScreen* screen = under->screen()) {
        const QRect room = screen->availableGeometry();
        // With a screen from 0 to 1919 and a balloon 200 wide, x = 1800 becomes 1719. The inner
        // max keeps the upper bound from falling below the lower one, which std::clamp does not
        // allow.
        at.setX(std::clamp(at.x(), room.left(),
                           std::max(room.left(), room.right() - balloon->width())));
        if (at.y() + balloon->height() > room.bottom())
            at.setY(under->mapToGlobal(QPoint(0, 0)).y() - balloon->height() - 2);
    }
    balloon->move(at);
    balloon->QLabel::show();
    // The key that ended the typing may still be on its way (its release,
    // a focus change): only what comes after the balloon dismisses it.
    QTimer::singleShot(0, balloon, [balloon] { balloon->armed_ = true; });
}

Balloon* Balloon::current() {
    return shown().data();
}

void Balloon::dismiss() {
    if (Balloon* balloon = shown().data()) {
        // Emptied before close(), whose own events pass through the filter again; a nested
        // dismiss() then finds nothing to close.
        shown() = nullptr;
        balloon->close();
    }
}

bool Balloon::eventFilter(QObject* watched, QEvent* event) {
    const bool userActs =
        event->type() == QEvent::MouseButtonPress ||
        (event->type() == QEvent::KeyPress && !isModifierOnly(*static_cast<QKeyEvent*>(event)));
    // The box it speaks of gone (its dialog closed by Storno): so is the balloon.
    const bool boxGone =
        !under_ || (watched == under_->window() &&
                    (event->type() == QEvent::Hide || event->type() == QEvent::Close));
    if ((armed_ && userActs) || boxGone) dismiss();
    return QLabel::eventFilter(watched, event);
}

}  // namespace velinor::ui
