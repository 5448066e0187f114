#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtTest>
#include <functional>
#include <stdexcept>
#include <typeinfo>

#include "KeyboardTyping.h"
#include "data/Database.h"
#include "ui/lists/ListWindow.h"
#include "ui/services/MessageBox.h"

// Helpers of the window tests: controls found by their object name as a user
// or assistive technology finds them, commands triggered as a user would,
// dialogs handed to a test checked for their kind.
namespace velinor::test {

// Window suites count at once and fill their fixture files without waiting
// for the disk; the program itself waits 300 ms and commits durably.
inline void speedUpWindowTests() {
    ui::ListWindow::setCounterDelay(0);
    data::Database::setDurableCommits(false);
}

// A control of a window by its object name; the test fails when there is none.
template <class T = QWidget>
T& child(const QObject& window, const QString& name) {
    if (T* found = window.findChild<T*>(name)) return *found;
    QTest::qFail(qPrintable(QStringLiteral("%1 has no control %2 of the kind asked for")
                                .arg(window.objectName(), name)),
                 __FILE__, __LINE__);
    throw std::runtime_error("no such control");
}

// The text a control shows: a text box, a note box or a label.
inline QString text(const QObject& window, const QString& name) {
    QWidget& control = child(window, name);
    if (auto* line = qobject_cast<QLineEdit*>(&control)) return line->text();
    if (auto* note = qobject_cast<QPlainTextEdit*>(&control)) return note->toPlainText();
    if (auto* label = qobject_cast<QLabel*>(&control)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(&control)) return button->text();
    QTest::qFail(qPrintable(name + QStringLiteral(" shows no text")), __FILE__, __LINE__);
    throw std::runtime_error("no text");
}

// Types into a text box or note box, replacing what it held.
inline void setText(const QObject& window, const QString& name, const QString& value) {
    QWidget& control = child(window, name);
    if (auto* line = qobject_cast<QLineEdit*>(&control))
        line->setText(value);
    else
        child<QPlainTextEdit>(window, name).setPlainText(value);
}

inline void click(const QObject& window, const QString& name) {
    child<QAbstractButton>(window, name).click();
}

// The boxes a seam has shown, each as "title: text".
inline QStringList shownBoxes(const ui::DialogSeam& seam) {
    QStringList out;
    for (const auto& box : seam.shown()) out << box.title + ": " + box.text;
    return out;
}

// What a grid shows in one of its columns, top to bottom.
inline QStringList columnTexts(const QAbstractItemView& grid, int column) {
    QStringList out;
    const QAbstractItemModel* model = grid.model();
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, column).data().toString();
    return out;
}

// The option buttons of a search, top to bottom.
inline QList<QRadioButton*> options(const QObject& dialog) {
    return dialog.findChildren<QRadioButton*>();
}

// A menu command by its object name; null when the window has none.
inline QAction* menuCommand(QWidget& window, const QString& name) {
    return window.findChild<QAction*>(name);
}

// Whether a user could reach the command: it and every menu above it enabled.
inline bool reachable(QAction* action) {
    if (!action->isEnabled() || !action->isVisible()) return false;
    for (QObject* owner : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner); menu && menu->menuAction() != action)
            if (!reachable(menu->menuAction())) return false;
    return true;
}

// The dialog a seam hands to a test, as the window class the test expects.
template <class Dialog>
Dialog& dialogAs(QDialog& dialog) {
    if (auto* d = dynamic_cast<Dialog*>(&dialog)) return *d;
    QTest::qFail(
        qPrintable(
            QStringLiteral("a dialog of another kind was opened: %1").arg(dialog.objectName())),
        __FILE__, __LINE__);
    throw std::bad_cast();
}

// Opens a dialog through `open` (a menu command, a handler) with the seam
// handing it to `work`.
template <class Dialog>
void withDialog(ui::DialogSeam& seam, const std::function<void()>& open,
                const std::function<void(Dialog&)>& work) {
    seam.onModal([&](QDialog& dialog) {
        work(dialogAs<Dialog>(dialog));
        return 0;
    });
    open();
    seam.onModal({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace velinor::test

// Triggers a menu command as a user would; the test fails when the window has
// no such command or the user could not reach it.
#define TRIGGER_MENU(window, name)                                                        \
    do {                                                                                  \
        QAction* action_ = velinor::test::menuCommand((window), QString::fromUtf8(name)); \
        QVERIFY2(action_, qPrintable(QStringLiteral("no menu command %1").arg(name)));    \
        QVERIFY2(velinor::test::reachable(action_),                                       \
                 qPrintable(QStringLiteral("menu command %1 is disabled").arg(name)));    \
        action_->trigger();                                                               \
    } while (false)
