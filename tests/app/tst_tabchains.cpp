// Every dialog's Tab chain walked as a user walks it: each control once, the
// boxes in reading order (top to bottom, a column on the right after the
// column on its left), what a dialog keeps for after its boxes next, the
// buttons last with OK before Storno; the dialog opens in the box typed into
// first.

#include <QAbstractButton>
#include <QRadioButton>
#include <QtTest>

#include "TestDatabase.h"
#include "WindowTestHelpers.h"
#include "addresses/AddressBookWindow.h"
#include "addresses/ContactDialog.h"
#include "addresses/SurnameSearch.h"
#include "app/BackupWindow.h"
#include "app/OpenWindows.h"
#include "companies/CompaniesWindow.h"
#include "companies/CompanyAddDialog.h"
#include "companies/CompanyEditDialog.h"
#include "companies/CompanySearch.h"
#include "diary/DiaryDateSearch.h"
#include "diary/DiaryEntryDialog.h"
#include "diary/DiarySubjectSearch.h"
#include "diary/DiaryWindow.h"
#include "notebook/NoteDialog.h"
#include "notebook/NoteSearch.h"
#include "notebook/NotebookWindow.h"
#include "orders/CompanyPicker.h"
#include "orders/DueDaysDialog.h"
#include "orders/OrderDateSearch.h"
#include "orders/OrderDialog.h"
#include "orders/OrderFieldSearch.h"
#include "orders/OrdersWindow.h"
#include "records/Records.h"
#include "ui/lists/DeletedRecordsDialog.h"

using namespace velinor;
using settings::OperatingMode;
using velinor::test::TestDatabase;

namespace {

// The designed control a focused widget belongs to (a date box's inner line
// edit is the date box).
QWidget* controlOf(QWidget* widget, const QWidget& dialog) {
    // Qt gives the inner parts of its composite widgets names beginning with qt_, or no name, so
    // the climb passes both and stops at the first name given by the program. A null widget comes
    // back as null, which lets callers test for "no focus"; with no named control on the way up,
    // the dialog itself comes back.
    while (widget && widget != &dialog &&
           (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_")))
        widget = widget->parentWidget();
    return widget;
}

// The controls Tab may reach: shown, enabled, taking focus by Tab; of a group
// of option buttons the chosen one only (the arrows move within the group).
QList<QWidget*> reachable(const QWidget& dialog) {
    QList<QWidget*> controls;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        // A widget that controlOf maps to something else is an inner part and would be counted
        // beside its owner. The focus policy is tested as a bit, since Qt::StrongFocus and
        // Qt::WheelFocus contain Qt::TabFocus too.
        if (controlOf(w, dialog) != w || !w->isVisible() || !w->isEnabled() ||
            !(w->focusPolicy() & Qt::TabFocus))
            continue;
        // A group with no option chosen adds nothing to the list.
        if (auto* option = qobject_cast<QRadioButton*>(w); option && !option->isChecked()) continue;
        controls << w;
    }
    return controls;
}

// Tab pressed from the focused control until the chain comes round.
QStringList walk(QDialog& dialog) {
    QStringList chain;
    // The first control ends the round, so the caller must have the dialog active and a control
    // focused; without focus the result is an empty list.
    QWidget* first = controlOf(QApplication::focusWidget(), dialog);
    // The limit of 60 stops a chain that never returns to its start, such as a, b, c, b, c and so
    // on; the repeated names then fail the comparison with reachable(). A dialog with more than 60
    // stops would need a higher limit.
    for (QWidget* now = first; now && chain.size() < 60;) {
        chain << now->objectName();
        // The key goes to the widget that really holds the focus, not to the control it belongs
        // to: in a date box that is the inner line edit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        now = controlOf(QApplication::focusWidget(), dialog);
        if (now == first) break;
    }
    return chain;
}

// Why b does not follow a in reading order, or empty: b stands on a later
// row (wholly below a), or beside a to its right (the next box of a row, or
// a column on the right, which may begin higher up).
QString outOfReadingOrder(const QWidget& dialog, const QWidget& a, const QWidget& b) {
    // Boxes may sit in different frames, so both rectangles are brought into the dialog's
    // coordinates before they are compared.
    const QRect ra(a.mapTo(&dialog, QPoint(0, 0)), a.size());
    const QRect rb(b.mapTo(&dialog, QPoint(0, 0)), b.size());
    // Pixels by which neighbours may overlap and still count as separate rows or columns.
    const int slack = 3;
    // QRect::bottom() is the last row inside the rectangle: with a at top 10 and 20 high it is 29,
    // so b counts as a later row from top 26 on, wherever it stands across.
    if (rb.top() >= ra.bottom() - slack) return {};
    // Height plays no part here, so the top of a right-hand column may follow the bottom of the
    // left one. With a at left 0 and 100 wide, b passes from left 96 on.
    if (rb.left() >= ra.right() - slack) return {};
    return rb.bottom() < ra.top() ? "up" : "back to the left beside it";
}

struct Chain {
    QString first;           // the control the dialog opens in
    QStringList afterBoxes;  // reached after the boxes, before the buttons
    QStringList buttons;     // last: OK (the default), then Storno
};

}  // namespace

// Each data row builds one dialog over a fresh database, walks it with Tab and checks the names it
// met against the order the row describes.
class TabChainsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<app::OpenWindows> windows_;

    template <class List>
    List& list() {
        return windows_->list<List>();
    }

  private slots:
    void initTestCase() { test::speedUpWindowTests(); }
    // Qt Test runs this before each data row, so the note deleted for the bin is there again for
    // the next row.
    void init() {
        db_ = std::make_unique<TestDatabase>();
        db_->append("Podnik", {{"Podnik", "Elektro Brno"}, {"Ulice", "Nová 1"}});
        db_->append("Podnik", {{"Podnik", "Kovo Jihlava"}});
        db_->append("Zakázky", {{"Předmět_revize", "Hromosvod"},
                                {"Podnik", "Elektro Brno"},
                                {"Datum", QDate(2026, 3, 5)}});
        db_->append("Adresář", {{"Příjmení", "Novák"}});
        db_->append("Diář", {{"Předmět", "Revize"}, {"Datum", QDate(2026, 3, 5)}});
        db_->append("Zápisník", {{"Předmět", "Poznámka"}});
        // A second note, so that the table still holds one after the bin row deletes the other.
        db_->append("Zápisník", {{"Předmět", "Smazaná"}});
        windows_ = std::make_unique<app::OpenWindows>(records::Records::open(db_->address()),
                                                      [] { return OperatingMode::Technicians; });
    }
    void cleanup() {
        // The windows work on records opened at the database's address, so they go before the
        // database does.
        windows_.reset();
        db_.reset();
    }

    // An empty "first" leaves the opening control unchecked, and empty "buttons" means they are
    // worked out from the default button. Listed names that Tab cannot reach at the time are
    // dropped, so a row may name buttons that are sometimes off.
    void everyDialogsTabChain_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("afterBoxes");
        QTest::addColumn<QStringList>("buttons");
        const QStringList okCancel{"cmdOK", "cmdStorno"};
        // The names are matched within one dialog: Command1 and Command2 are closing buttons here,
        // but in the order dialog they come after the boxes and before OK.
        const QStringList searchButtons{"Command1", "Command2"};
        QTest::newRow("order") << "order"
                               << "txtzadání(0)" << QStringList{"Command2", "Command1"} << okCancel;
        QTest::newRow("company add") << "company add"
                                     << "txtzadání(1)" << QStringList{} << okCancel;
        QTest::newRow("company edit") << "company edit"
                                      << "" << QStringList{} << okCancel;
        QTest::newRow("contact") << "contact"
                                 << "" << QStringList{} << okCancel;
        QTest::newRow("diary entry") << "diary entry"
                                     << "" << QStringList{} << okCancel;
        QTest::newRow("note") << "note"
                              << "" << QStringList{} << okCancel;
        QTest::newRow("company search")
            << "company search"
            << "txtretez" << QStringList{} << QStringList{"cmdHledej", "cmdStorno"};
        QTest::newRow("company picker") << "company picker"
                                        << "txtretez" << QStringList{} << searchButtons;
        QTest::newRow("order field search") << "order field search"
                                            << "txtretez" << QStringList{} << QStringList{};
        QTest::newRow("order date search") << "order date search"
                                           << "" << QStringList{} << QStringList{};
        QTest::newRow("diary date search") << "diary date search"
                                           << "" << QStringList{} << QStringList{};
        QTest::newRow("diary subject search") << "diary subject search"
                                              << "txtretez" << QStringList{} << QStringList{};
        QTest::newRow("surname search") << "surname search"
                                        << "txtretez" << QStringList{} << QStringList{};
        QTest::newRow("note search") << "note search"
                                     << "txtretez" << QStringList{} << QStringList{};
        QTest::newRow("due days") << "due days"
                                  << "" << QStringList{} << QStringList{};
        QTest::newRow("backups") << "backups"
                                 << "gridZálohy" << QStringList{}
                                 << QStringList{"cmdzálohovat", "cmdobnovit", "cmdsložka",
                                                "cmdzavřít"};
        QTest::newRow("bin") << "bin"
                             << "gridKoš" << QStringList{}
                             << QStringList{"cmdobnovit", "cmdzavřít"};
    }
    void everyDialogsTabChain() {
        QFETCH(QString, dialog);
        QFETCH(QString, first);
        QFETCH(QStringList, afterBoxes);
        QFETCH(QStringList, buttons);
        // Declared before shown because locals are destroyed in reverse order: the picker holds on
        // to this dialog and must go first.
        std::unique_ptr<orders::OrderDialog> order;  // the picker's owner
        std::unique_ptr<QDialog> shown;
        auto& orders = list<orders::OrdersWindow>();
        using ui::EditPurpose;
        if (dialog == "order")
            shown = std::make_unique<orders::OrderDialog>(orders, EditPurpose::Edit);
        else if (dialog == "company add")
            shown =
                std::make_unique<companies::CompanyAddDialog>(list<companies::CompaniesWindow>());
        else if (dialog == "company edit")
            shown =
                std::make_unique<companies::CompanyEditDialog>(list<companies::CompaniesWindow>());
        else if (dialog == "contact")
            shown = std::make_unique<addresses::ContactDialog>(list<addresses::AddressBookWindow>(),
                                                               EditPurpose::Edit);
        else if (dialog == "diary entry")
            shown = std::make_unique<diary::DiaryEntryDialog>(list<diary::DiaryWindow>(),
                                                              EditPurpose::Edit);
        else if (dialog == "note")
            shown = std::make_unique<notebook::NoteDialog>(list<notebook::NotebookWindow>(),
                                                           EditPurpose::Edit);
        else if (dialog == "company search")
            shown = std::make_unique<companies::CompanySearch>(list<companies::CompaniesWindow>());
        else if (dialog == "company picker") {
            order = std::make_unique<orders::OrderDialog>(orders, EditPurpose::Edit);
            shown = std::make_unique<orders::CompanyPicker>(*order);
        } else if (dialog == "order field search")
            shown = std::make_unique<orders::OrderFieldSearch>(orders);
        else if (dialog == "order date search")
            shown = std::make_unique<orders::OrderDateSearch>(orders);
        else if (dialog == "diary date search")
            shown = std::make_unique<diary::DiaryDateSearch>(list<diary::DiaryWindow>());
        else if (dialog == "diary subject search")
            shown = std::make_unique<diary::DiarySubjectSearch>(list<diary::DiaryWindow>());
        else if (dialog == "surname search")
            shown =
                std::make_unique<addresses::SurnameSearch>(list<addresses::AddressBookWindow>());
        else if (dialog == "note search")
            shown = std::make_unique<notebook::NoteSearch>(list<notebook::NotebookWindow>());
        else if (dialog == "due days")
            shown = std::make_unique<orders::DueDaysDialog>(30);
        else if (dialog == "backups")
            shown = std::make_unique<app::BackupWindow>(db_->path(), db_->folder() + "/zalohy.ini");
        else if (dialog == "bin") {
            auto& notes = list<notebook::NotebookWindow>();
            notes.recordset().Delete();  // something to restore
            shown = std::make_unique<ui::DeletedRecordsDialog>(notes);
        }
        // A row whose name matches no branch stops here instead of dereferencing null below.
        QVERIFY(shown);
        // For a dialog not derived from EditDialog the cast gives null and nothing is loaded.
        if (auto* edit = dynamic_cast<ui::EditDialog*>(shown.get())) edit->load();
        if (dialog == "order") {
            // The company steppers on, both.
            auto& orderDialog = dynamic_cast<orders::OrderDialog&>(*shown);
            // A control that is off takes no Tab and would be dropped from the expected order,
            // leaving its place unchecked.
            orderDialog.loadCompanyList();
            orderDialog.nextCompany();
        }
        shown->show();
        QApplication::setActiveWindow(shown.get());
        // QApplication::focusWidget() is dependable only once the window is active, and the walk
        // starts from it.
        QVERIFY(QTest::qWaitForWindowActive(shown.get()));

        QWidget* opensIn = controlOf(QApplication::focusWidget(), *shown);
        QVERIFY2(opensIn, "no control has the focus");
        if (!first.isEmpty()) QCOMPARE(opensIn->objectName(), first);
        const QStringList chain = walk(*shown);

        // Each control once.
        QStringList expected;
        for (QWidget* w : reachable(*shown)) expected << w->objectName();
        // Sorted copies compare the controls without regard to order, while duplicates still
        // count: a, b, b does not equal a, b, c. The chain itself keeps its Tab order for the
        // checks below.
        QStringList sortedChain = chain, sortedExpected = expected;
        sortedChain.sort();
        sortedExpected.sort();
        QCOMPARE(sortedChain, sortedExpected);

        // Round from after the last button: the boxes, what comes after them,
        // the buttons (those of them that are on now).
        const auto on = [&](QStringList names) {
            names.removeIf([&](const QString& name) { return !expected.contains(name); });
            return names;
        };
        // Both lists are cut down before their sizes are used, because the number of boxes is what
        // remains after subtracting them.
        afterBoxes = on(afterBoxes);
        buttons = on(buttons);
        const QWidget* defaultButton = nullptr;
        for (auto* b : shown->findChildren<QPushButton*>())
            if (b->isDefault() && b->isEnabled()) defaultButton = b;
        // Also taken when every button the row lists is off.
        if (buttons.isEmpty()) {
            // OK (the default button) and the button after it close the round.
            QVERIFY(defaultButton);
            const int at = chain.indexOf(defaultButton->objectName());
            QVERIFY2(at >= 0 && chain.size() > 1, qPrintable(chain.join(", ")));
            // The remainder wraps round when the default button was the last one met, as in a walk
            // that opened on the button after it.
            buttons = QStringList{chain[at], chain[(at + 1) % chain.size()]};
        }
        if (defaultButton) QCOMPARE(buttons.front(), defaultButton->objectName());
        // A dialog may open in the middle of its round, so the chain is turned to end with the
        // last button. For c, OK, Storno, a, b the last button is at 2, and the result is a, b, c,
        // OK, Storno.
        const int last = chain.indexOf(buttons.last());
        QVERIFY2(last >= 0, qPrintable(chain.join(", ")));
        const QStringList fromBoxes = chain.mid(last + 1) + chain.mid(0, last + 1);
        QCOMPARE(fromBoxes.mid(fromBoxes.size() - buttons.size()), buttons);
        // With 8 controls, 2 after the boxes and 2 buttons, the boxes are places 0 to 3 and the
        // later controls 4 and 5.
        const int boxes = int(fromBoxes.size() - buttons.size() - afterBoxes.size());
        QCOMPARE(fromBoxes.mid(boxes, afterBoxes.size()), afterBoxes);
        // Neighbours are compared in pairs, so a dialog with a single box, such as a lone grid,
        // has nothing to compare.
        for (int k = 0; k + 1 < boxes; ++k) {
            auto& a = test::child(*shown, fromBoxes[k]);
            auto& b = test::child(*shown, fromBoxes[k + 1]);
            const QString why = outOfReadingOrder(*shown, a, b);
            QVERIFY2(why.isEmpty(), qPrintable(fromBoxes[k] + " → " + fromBoxes[k + 1] + ": " +
                                               why + "\n" + fromBoxes.join(", ")));
        }
        shown->reject();
    }
};

// This main creates a QApplication, which widgets need. The moc file is included because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TabChainsTest)
#include "tst_tabchains.moc"
