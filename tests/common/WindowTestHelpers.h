#pragma once

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QtTest>
#include <functional>
#include <typeinfo>

#include "ui/common/MessageBox.h"
#include "ui/common/Printer.h"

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

// Opens a dialog through `open` (a menu command, a handler) with the seam
// handing it to `work`, and lets it unload afterwards.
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

// Runs a print command with the printouts going to a PDF file, as a user
// without a printer would, and gives the file's bytes (none when nothing was
// printed). VELINOR_KEEP_PDF names a file that keeps a copy, to look at.
inline QByteArray printedPdf(const std::function<void()>& print) {
    ui::setPrinterFactory({});
    QTemporaryDir dir;
    const QString pdf = dir.filePath("tisk.pdf");
    qputenv("VELINOR_PRINT_TO_PDF", pdf.toUtf8());
    print();
    qunsetenv("VELINOR_PRINT_TO_PDF");
    if (const QString keep = qEnvironmentVariable("VELINOR_KEEP_PDF"); !keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(pdf, keep);
    }
    QFile file(pdf);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
