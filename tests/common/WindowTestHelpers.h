#pragma once

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QtTest>
#include <typeinfo>

// Helpers of the window tests: commands triggered as a user would, dialogs
// handed to a test checked for their kind.
namespace velinor::test {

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
