// The orders list through its window and dialogs, in both operating modes:
// the tabs, the missed dates, the order dialog with its company choice and
// checks, the picker, the searches, the sum and the printouts.

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QJsonArray>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolTip>
#include <QValueAxis>
#include <QtTest>

#include "SavedSheets.h"
#include "TestDatabase.h"
#include "WindowTestHelpers.h"
#include "companies/CompaniesWindow.h"
#include "companies/CompanyAddDialog.h"
#include "data/Clock.h"
#include "data/RecordSource.h"
#include "orders/CompanyPicker.h"
#include "orders/DueDaysDialog.h"
#include "orders/DueRevisions.h"
#include "orders/OrderDateSearch.h"
#include "orders/OrderDialog.h"
#include "orders/OrderFieldSearch.h"
#include "orders/OrderQueries.h"
#include "orders/OrdersWindow.h"
#include "orders/OverviewWindow.h"
#include "orders/SumWindow.h"
#include "ui/controls/DatePicker.h"
#include "ui/controls/MaskedEdit.h"
#include "ui/printing/Printer.h"
#include "ui/services/MessageBox.h"
#include "ui/services/WaitWindow.h"

// Drives the orders window by its menu commands, dialogs and keys, then compares the grid, the
// recorded message boxes and printer operations, and the rows in the database. init() gives each
// test its own database with four orders and four companies, a fixed today, a dialog seam and a
// recording printer, and opens the window last; cleanup() takes the window down first. A dialog
// runs inside the menu command that opens it, so a test hands over its work on the dialog
// beforehand and checks the outcome after the command returns. The operating mode is a metatype
// because two data tables carry it.
Q_DECLARE_METATYPE(velinor::settings::OperatingMode)

using namespace velinor;
using orders::CompanyPicker;
using orders::OrderDateSearch;
using orders::OrderDialog;
using orders::OrderFieldSearch;
using orders::OrdersWindow;
using orders::SumWindow;
using settings::OperatingMode;
using velinor::test::TestDatabase;

namespace {
// The same day as the order "Výchozí revize", on purpose: it is the boundary of the missed dates,
// where an order of today does not yet count as missed. Changing it moves the default dates, the
// days left to a due revision and the dated file names that the tests expect.
const QDate kToday(2026, 12, 13);
// A recorded box reads as its heading, a colon and a blank, then the message. This is the heading
// part of the information boxes, put before the bare refusals that the data tables list.
const QString kBlank = QStringLiteral("Informace: ");

// The order dialog's controls, found by their names.
struct OrderForm {
    // The controls are looked up once and kept as references, so a form is valid only as long as
    // its dialog: build it inside the work done on the dialog and do not keep it. The reference
    // members also make a form impossible to assign.
    explicit OrderForm(OrderDialog& d)
        : dialog(d),
          subject(test::child<QLineEdit>(d, "txtzadání(0)")),
          company(test::child<QLineEdit>(d, "txtpod")),
          price(test::child<ui::MaskedEdit>(d, "Maskaceny")),
          date(test::child<ui::DatePicker>(d, "DTPDAtum")),
          previous(test::child<ui::DatePicker>(d, "DTPPředchozí")),
          nextCompany(test::child<QPushButton>(d, "Command1")),
          previousCompany(test::child<QPushButton>(d, "Command2")),
          companyMenu(test::child<QMenu>(d, "mnupodnik")) {}
    // A refused OK leaves the dialog open, so it can be clicked again after a box is mended;
    // orderChecks() lives on that. A test that expects a refusal has to end with storno().
    void ok() { test::click(dialog, "cmdOK"); }
    void storno() { test::click(dialog, "cmdStorno"); }

    OrderDialog& dialog;
    QLineEdit& subject;
    QLineEdit& company;
    // Two texts belong to the price: text() is what was typed and is read for storing, shownText()
    // is what stands on the screen. With 12345,6 typed and the focus elsewhere they are "12345,6"
    // and "12 345,60".
    ui::MaskedEdit& price;
    ui::DatePicker& date;
    ui::DatePicker& previous;
    // Here "Command1" steps to the next company and "Command2" to the previous one. The company
    // picker uses the same two object names for its search button and its Storno, so a name means
    // something only together with the dialog it is looked up in.
    QPushButton& nextCompany;
    QPushButton& previousCompany;
    QMenu& companyMenu;
};
}  // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() round each one and round each
// row of a data table. No test can therefore build on what another left in the list or the
// database. The members below are replaced by init(), in an order that matters there.
class OrdersTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db_;
    // Records the message boxes and proposed file names, and supplies the answers a user would
    // give. Answers are handed in before the step that asks, because the asking call does not
    // return until it has one.
    std::unique_ptr<ui::DialogSeam> seam_;
    // Holds today's date at a fixed day while it lives. A test may lay a second one over it, as
    // missedDatesAndTheirHeaderSort() does; the inner one must end first, which a local variable
    // ensures since cleanup() runs after the test's function.
    std::unique_ptr<data::ScopedToday> today_;
    // Shared by the windows opened within one test: context() hands the same object to each, so a
    // window made by reopen() starts with the memory of the one before. A new test gets a new one.
    std::shared_ptr<ui::ListMemory> memory_;
    std::unique_ptr<OrdersWindow> list_;
    // The log of printer operations in the order they were made, one text each, such as "x 4500",
    // "y 1800", "print Cena:   99,99", "enddoc". It is shared with the printers that write it, so
    // it stays readable after a printer is gone, and a second printout in the same test is
    // appended to the first.
    std::shared_ptr<std::vector<QString>> printed_;

    // Looks the column up by its field name, not by its position, and returns the texts as the
    // grid shows them, from the first row down. Both the selection and the sort order can thus be
    // compared in one step, and dates come as "20.12.2026".
    QStringList column(const QString& field) const {
        return test::columnTexts(list_->grid(),
                                 list_->grid().recordsetModel().columnOfField(field));
    }
    // Reads the order the recordset stands on, which is the one that edit, delete and the card
    // work with. The field name goes through fromUtf8() because it holds Czech letters that a
    // plain Latin-1 reading would spoil.
    QString current(const char* field = "Předmět_revize") const {
        return list_->recordset().Fields(QString::fromUtf8(field)).value().toText();
    }
    // The boxes pile up over the whole test. Before a comparison that means just the latest step,
    // call seam_->clearShown() or look at the last entry.
    QStringList shownBoxes() const { return test::shownBoxes(*seam_); }
    QStringList prints() const {
        QStringList out;
        // "print " is six characters long, so mid(6) leaves the printed text alone: "print Datum:
        // 13.12.2026" gives "Datum:   13.12.2026". Positions, fonts and the end of the document
        // are passed over.
        for (const QString& op : *printed_)
            if (op.startsWith("print ")) out << op.mid(6);
        return out;
    }
    // Writes straight to the database, so an open list shows the order only after reload(). The
    // price is text with a decimal comma. The next revision is not set, so no order has one until
    // a test writes it. The default previous revision is shared by the four orders of init(),
    // which the search by previous revisions counts on.
    void order(const QString& subject, QDate date, const QString& company, const QString& price,
               QDate previous = QDate(2020, 1, 1)) {
        db_->append("Zakázky", {{"Předmět_revize", subject},
                                {"Datum", date},
                                {"Podnik", company},
                                {"Ulice", "Dlouhá"},
                                {"Město", "Praha"},
                                {"Cena", price},
                                {"Předchozí", previous},
                                {"Poznámka", "***"}});
    }
    // The address differs from the one order() writes (Hlavní, Brno against Dlouhá, Praha), so
    // that a card or label that took the street from the wrong table would be noticed.
    void company(const QString& name, const QString& contact = "Jan") {
        db_->append("Podnik", {{"Podnik", name},
                               {"Ulice", "Hlavní"},
                               {"Město", "Brno"},
                               {"PSČ", "602 00"},
                               {"Kontakt", contact},
                               {"Telefon", "541"},
                               {"Fax", "***"},
                               {"Mobil", "602"},
                               {"E-mail", "a@b.cz"},
                               {"IČO", "1"},
                               {"DIČ", "CZ1"},
                               {"Poznámka", "firma"}});
    }
    // Opens the records anew at the test database's address on each call, so a reopened window
    // does not lean on the connection object of the former one. Only the list memory is carried
    // over.
    ui::ListContext context(OperatingMode mode) const {
        return {.records = velinor::records::Records::open(db_->address()),
                .mode = mode,
                .memory = memory_};
    }
    // load() comes before show(): the window is filled, sorted by date and standing on its first
    // order when it appears. Tests that do not move the list therefore work with "Měření".
    void open(OperatingMode mode = OperatingMode::Technicians) {
        list_ = std::make_unique<OrdersWindow>(context(mode));
        list_->load();
        list_->show();
    }
    // The old window is destroyed first. Without the reset, the assignment in open() would build
    // the new window while the old one still stood, and two order lists would live side by side
    // for a moment.
    void reopen(OperatingMode mode) {
        list_.reset();
        open(mode);
    }
    // The tabs go by index: 0 is where the list starts and the sum can be reached, 2 shows the
    // company of the current order, and 1 lies between them with browsing on but no sum.
    QTabWidget& tabs() const { return test::child<QTabWidget>(*list_, "SSTab1"); }
    QLabel& label(const char* name) const { return test::child<QLabel>(*list_, name); }
    // The dialog's type must be named at the call. It occurs only inside a std::function
    // parameter, and a lambda passed there gives the compiler nothing to deduce it from. The first
    // function opens the dialog, the second works on it while it is up.
    template <class Dialog>
    void withDialog(const std::function<void()>& open, const std::function<void(Dialog&)>& work) {
        test::withDialog<Dialog>(*seam_, open, work);
    }
    // For the two commands that open the order dialog, "mnupřidej" to add and "mnuedituj" to edit
    // the current order. The work must leave the dialog closed, by an OK that is accepted, by
    // Storno, Escape or the close box.
    void withOrderDialog(const char* command, const std::function<void(OrderForm&)>& work) {
        withDialog<OrderDialog>([&] { TRIGGER_MENU(*list_, command); },
                                [&](OrderDialog& d) {
                                    // A new form for each opening, since the dialog it points into
                                    // is the one just made.
                                    OrderForm form(d);
                                    work(form);
                                });
    }
    // Asks whether the user can get at a command now. The tests use it for commands put out of
    // reach by a tab as well as for those left out by the operating mode.
    bool reachable(const char* name) const {
        return test::reachable(test::menuCommand(*list_, name));
    }

  private slots:
    void initTestCase() { test::speedUpWindowTests(); }

    // The steps depend on each other. Today is fixed and the rows are written before the window
    // loads, and the seam and the printer factory stand ready before the window could need them.
    // Assigning db_ builds the new database first and only then drops the one of the test before.
    void init() {
        db_ = std::make_unique<TestDatabase>();
        today_ = std::make_unique<data::ScopedToday>(kToday);
        // The last name holds both kinds of quotation marks, so any query that puts a company's
        // name into its text has to quote it correctly to find the record. "Čedok" checks the
        // Czech place of Č in the name order, after Beta and before Firma.
        for (const char* name : {"Alfa", "Beta", "Čedok", "Firma \"Jih\" O'Neil"}) company(name);
        // Entered out of date order, so a list sorted by date differs from one in order of entry.
        // The IDs follow the entry: 1 Revize hromosvodu, 2 Kontrola rozvaděče, 3 Výchozí revize, 4
        // Měření. The list positions follow the date: 0 Měření, 1 Revize hromosvodu, 2 Výchozí
        // revize, 3 Kontrola rozvaděče. Later tests use both numberings.
        order("Revize hromosvodu", QDate(2026, 12, 1), "Beta", "1000");
        order("Kontrola rozvaděče", QDate(2027, 1, 5), "Alfa", "250,5");
        order("Výchozí revize", QDate(2026, 12, 13), "Firma \"Jih\" O'Neil", "99,99");
        // No company record bears the name "Zmizelá". This order stands for data whose company is
        // gone, on the company tab and on the printed card.
        order("Měření", QDate(2025, 6, 30), "Zmizelá", "0");
        seam_ = std::make_unique<ui::DialogSeam>();
        printed_ = std::make_shared<std::vector<QString>>();
        // Each printout gets a printer of its own, and each of them writes to the one log. The
        // lambda reads printed_ when it is called, so it is the current test's log that is handed
        // on.
        ui::setPrinterFactory([this] { return std::make_unique<ui::RecordingPrinter>(printed_); });
        memory_ = std::make_shared<ui::ListMemory>();
        open();
    }

    // The window goes first, while the seam and the fixed date it was opened under still stand.
    // The factory must be taken back because it is set for the whole program, not for this window.
    void cleanup() {
        list_.reset();
        ui::setPrinterFactory({});
        seam_.reset();
        today_.reset();
    }

    // Walks through the three modes by reopening the window, since a mode is given to a window
    // when it is built. General use renames the subject to "Zakázka" and hides the previous
    // revision along with its labels; the unknown mode keeps that column.
    void opensByDateInTheLookOfEachMode() {
        QCOMPARE(list_->windowTitle(), QStringLiteral("Seznam zakázek"));
        QCOMPARE(column("Předmět_revize"), (QStringList{"Měření", "Revize hromosvodu",
                                                        "Výchozí revize", "Kontrola rozvaděče"}));
        QCOMPARE(list_->grid().column("Předmět_revize").caption(),
                 QStringLiteral("Předmět revize"));
        QVERIFY(list_->grid().column("Předchozí").visible());
        QCOMPARE(label("Label1(1)").text(), QStringLiteral("Předmět revize:"));
        QVERIFY(!label("Label1(6)").isHidden());
        QCOMPARE(label("Label1(8)").text(), QStringLiteral("( KČ )"));
        QCOMPARE(list_->findChild<QLabel*>("lblPočet"), nullptr);              // no counter here
        QVERIFY(list_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));  // can be enlarged
        reopen(OperatingMode::Unknown);  // a damaged mode file keeps the designed look
        QVERIFY(list_->grid().column("Předchozí").visible());
        reopen(OperatingMode::General);
        QCOMPARE(list_->grid().column("Předmět_revize").caption(), QStringLiteral("Zakázka"));
        QVERIFY(!list_->grid().column("Předchozí").visible());
        QCOMPARE(label("Label1(1)").text(), QStringLiteral("Zakázka :"));
        QVERIFY(label("Label1(6)").isHidden());
        QVERIFY(label("Label29").isHidden());
        // The command loads another selection into the grid, which could bring the hidden column
        // back. The check after it makes sure that the mode's look is laid over the new columns
        // too.
        TRIGGER_MENU(*list_, "mnupropas");  // the look outlasts every load
        QVERIFY(!list_->grid().column("Předchozí").visible());
    }

    // The company tab is tied to the order that was current when it was opened. While it shows,
    // the arrows and the commands that would move or change the list are off, so the labels cannot
    // come to describe another order than the list's.
    void companyTabStopsTheList() {
        list_->recordset().moveTo(2);  // Výchozí revize, a company with quotes in its name
        tabs().setCurrentIndex(2);
        QCOMPARE(label("Label13").text(), QStringLiteral("Firma \"Jih\" O'Neil"));
        QCOMPARE(label("Label23").text(), QStringLiteral("Jan"));
        QCOMPARE(test::text(*list_, "txtpozn"), QStringLiteral("firma"));
        QCOMPARE(label("Label4").text(), QStringLiteral("Kontaktní osoba:"));
        QVERIFY(!list_->bar().arrowsEnabled());
        for (const char* name : {"mnuu", "mnut", "mnuhledej", "mnureset", "mnuhl", "mnusoučet"})
            QVERIFY2(!reachable(name), name);
        // The middle tab gives back the arrows and the list commands but not the sum, which is
        // reached from the first tab alone. Both steps are checked because a simple on and off
        // would miss the difference.
        tabs().setCurrentIndex(1);
        QVERIFY(list_->bar().arrowsEnabled());
        QVERIFY(reachable("mnupřidej") && reachable("mnucelý") && reachable("mnureset"));
        QVERIFY(!reachable("mnusoučet"));
        tabs().setCurrentIndex(0);
        QVERIFY(reachable("mnusoučet"));
        // An order whose company no record has: empty labels, no message.
        list_->recordset().moveTo(0);
        // The current order is now "Měření" of the company "Zmizelá". The label has to be empty
        // and not keep the name shown the time before, hence the visit to a company that does
        // exist first.
        tabs().setCurrentIndex(2);
        QCOMPARE(label("Label13").text(), QString());
        QVERIFY(seam_->shown().empty());
    }

    // A search without a match leaves the list without a current order. Opening the company tab
    // then gives one error box, and it must come before the arrows and menus are switched off, or
    // the user would be left unable to reset the list.
    void tabChangeWithoutAnOrderFails() {
        withDialog<OrderFieldSearch>([this] { TRIGGER_MENU(*list_, "mnuhledej"); },
                                     [](OrderFieldSearch& d) {
                                         test::setText(d, "txtretez", "nic takového");
                                         test::click(d, "cmdHledej");
                                     });
        tabs().setCurrentIndex(2);
        QCOMPARE(shownBoxes().size(), 1);
        QVERIFY(shownBoxes()[0].startsWith("Chyba!: Došlo k neočekávané chybě!!!"));
        QVERIFY(list_->bar().arrowsEnabled());  // the menus keep their state
        QVERIFY(reachable("mnureset"));
    }

    // With today at 13.12.2026, the orders of 30.6.2025 and 1.12.2026 are missed, while the one of
    // the very day and the one of 5.1.2027 are not. A header sort has to keep this selection and
    // change just its order, so two rows remain after each click.
    void missedDatesAndTheirHeaderSort() {
        TRIGGER_MENU(*list_, "mnupropas");
        QCOMPARE(column("Předmět_revize"), (QStringList{"Měření", "Revize hromosvodu"}));
        QCOMPARE(list_->currentBaseText(), orders::queries::missedDates);
        list_->grid().headerClicked(
            2);  // "Podnik": the clicked column's field, not the query's third
        QCOMPARE(column("Podnik"), (QStringList{"Beta", "Zmizelá"}));
        list_->grid().headerClicked(5);  // "Cena"
        QCOMPARE(column("Cena"), (QStringList{"0", "1000"}));
        TRIGGER_MENU(*list_, "mnureset");
        QCOMPARE(column("Předmět_revize").size(), 4);
        // Laid over the fixture's date until the end of the function. Seen from 1.1.2030 the four
        // orders lie in the past, so the same command must find four: the selection reads today's
        // date when it runs, not when the window was opened.
        data::ScopedToday later(QDate(2030, 1, 1));
        TRIGGER_MENU(*list_, "mnupropas");
        QCOMPARE(column("Předmět_revize").size(), 4);
    }

    // The revisions coming due: the days asked for (remembered for the run),
    // the selection soonest first, kept by a header sort, left by a reload.
    void dueRevisionsAsASelection() {
        // The next revisions are set around a span of 30 days, which from 13.12.2026 reaches
        // 12.1.2027: one inside it (20.12.2026), one far beyond (1.6.2027) and one already overdue
        // (1.1.2026). "Měření" gets none. dateSql() takes the date as a Julian day number in text.
        db_->execute("UPDATE \"Zakázky\" SET \"Příští_revize\" = " +
                     db_->dateSql(QString::number(QDate(2026, 12, 20).toJulianDay())) +
                     " WHERE \"Podnik\" = 'Beta'");
        db_->execute("UPDATE \"Zakázky\" SET \"Příští_revize\" = " +
                     db_->dateSql(QString::number(QDate(2027, 6, 1).toJulianDay())) +
                     " WHERE \"Podnik\" = 'Alfa'");
        db_->execute("UPDATE \"Zakázky\" SET \"Příští_revize\" = " +
                     db_->dateSql(QString::number(QDate(2026, 1, 1).toJulianDay())) +
                     " WHERE \"Předmět_revize\" = 'Výchozí revize'");
        // Filled inside the dialog and compared after it has closed, to see how many days the box
        // offers before anything is typed: 30 the first time, later the number last confirmed.
        int offered = 0;
        withDialog<orders::DueDaysDialog>([this] { TRIGGER_MENU(*list_, "mnublížící"); },
                                          [&](orders::DueDaysDialog& d) {
                                              auto& days = test::child<QSpinBox>(d, "txtdní");
                                              offered = days.value();
                                              days.setValue(30);
                                              test::click(d, "cmdOK");
                                          });
        QCOMPARE(offered, 30);
        QVERIFY2(seam_->shown().empty(), qPrintable(shownBoxes().join('\n')));
        // The overdue revision belongs to the selection and leads it, being the oldest. The order
        // without a next revision stays out, so an empty date does not count as an early one.
        QCOMPARE(column("Předmět_revize"), (QStringList{"Výchozí revize", "Revize hromosvodu"}));
        QCOMPARE(column("Příští_revize"), (QStringList{"1.1.2026", "20.12.2026"}));
        QCOMPARE(list_->currentBaseText(), orders::dueRevisionsText(kToday, 30));
        list_->grid().headerClicked(2);  // "Podnik"
        QCOMPARE(column("Podnik"), (QStringList{"Beta", "Firma \"Jih\" O'Neil"}));
        TRIGGER_MENU(*list_, "mnureset");
        QCOMPARE(column("Předmět_revize").size(), 4);

        // Five days this time (20.12. is seven away), and five offered the next time.
        withDialog<orders::DueDaysDialog>([this] { TRIGGER_MENU(*list_, "mnublížící"); },
                                          [](orders::DueDaysDialog& d) {
                                              // Five days reach 18.12.2026, so the revision of
                                              // 20.12. drops out and the overdue one alone
                                              // remains. The smaller number also lets the next
                                              // opening show that the dialog offers what was last
                                              // confirmed.
                                              test::child<QSpinBox>(d, "txtdní").setValue(5);
                                              test::click(d, "cmdOK");
                                          });
        QCOMPARE(column("Předmět_revize"), QStringList{"Výchozí revize"});
        withDialog<orders::DueDaysDialog>([this] { TRIGGER_MENU(*list_, "mnublížící"); },
                                          [&](orders::DueDaysDialog& d) {
                                              offered = test::child<QSpinBox>(d, "txtdní").value();
                                              test::click(d, "cmdStorno");
                                          });
        QCOMPARE(offered, 5);
        QCOMPARE(column("Předmět_revize"), QStringList{"Výchozí revize"});  // Storno: as it was

        reopen(OperatingMode::General);  // the general-use mode hides the field
        QVERIFY(!list_->grid().column("Příští_revize").visible());
        QVERIFY(label("Label32").isHidden());
        // … and the selection by it: neither the menu nor Ctrl+B offer it.
        QVERIFY(!reachable("mnublížící"));
        // A shortcut goes to the active window, so the window must really be active before Ctrl+B
        // is sent. Otherwise the key would go nowhere and the check that nothing opens would pass
        // without having tested a thing.
        list_->show();
        list_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(list_.get()));
        // A seam of its own for the shortcut alone: its list of boxes starts empty, and its
        // handler notes any dialog that opens and closes it at once, so that an unwanted dialog
        // fails the test and does not hold it up.
        ui::DialogSeam seam;
        bool opened = false;
        seam.onModal([&](QDialog& dialog) {
            opened = true;
            dialog.close();
            return 0;
        });
        QTest::keyClick(list_.get(), Qt::Key_B, Qt::ControlModifier);
        QVERIFY(!opened);
        QVERIFY(seam.shown().empty());
    }

    // The next revision in the order dialog: offered from the two dates,
    // changed or cleared by the user, kept when it cannot be shown.
    void nextRevisionInTheDialog() {
        withOrderDialog("mnupřidej", [](OrderForm& d) {
            auto& next = test::child<QCheckBox>(d.dialog, "chkPříští");
            QVERIFY(!next.isChecked());  // no interval yet: nothing offered
            d.subject.setText("Nová");
            d.company.setText("Čedok");
            // Both dates start at today, 13.12.2026, which gives no interval. With the previous
            // revision three years back the interval is whole years, so the same three years are
            // added to the order's date: 13.12.2026 becomes 13.12.2029, and the box ticks itself.
            d.previous.setValue(QDate(2023, 12, 13));
            QVERIFY(next.isChecked());
            QCOMPARE(test::child<ui::DatePicker>(d.dialog, "DTPPříští").value(),
                     QDate(2029, 12, 13));
            d.ok();
        });
        // Double quotes enclose a text value in this query form, while the SQL handed to execute()
        // uses single quotes for values and double quotes for names. The two forms must not be
        // mixed.
        const QString nova =
            "SELECT Zakázky.Příští_revize FROM Zakázky WHERE "
            "Zakázky.Předmět_revize = \"Nová\"";
        QCOMPARE(db_->rows(nova), QStringList{"13.12.2029"});
        QCOMPARE(current("Příští_revize"), QStringLiteral("13.12.2029"));

        // A new date offers anew; the user clears it, and none is stored.
        withOrderDialog("mnuedituj", [](OrderForm& d) {
            auto& next = test::child<QCheckBox>(d.dialog, "chkPříští");
            QVERIFY(next.isChecked());
            // From 13.12.2023 to 14.12.2026 are 1097 days, no whole number of years, so the days
            // themselves are added: 14.12.2026 and 1097 days make 15.12.2029.
            d.date.setValue(QDate(2026, 12, 14));  // three years and a day: in days
            QCOMPARE(test::child<ui::DatePicker>(d.dialog, "DTPPříští").value(),
                     QDate(2029, 12, 15));
            next.setChecked(false);
            d.date.setValue(QDate(2026, 12, 15));  // no offer over the user's choice
            QVERIFY(!next.isChecked());
            d.ok();
        });
        QVERIFY2(seam_->shown().empty(), qPrintable(shownBoxes().join('\n')));
        QCOMPARE(db_->rows(nova), QStringList{""});

        // A date the picker does not offer stays unless the user changes it.
        db_->execute("UPDATE \"Zakázky\" SET \"Příští_revize\" = " +
                     db_->dateSql(QString::number(QDate(1990, 1, 1).toJulianDay())) +
                     " WHERE \"Předmět_revize\" = 'Nová'");
        list_->reload();
        list_->recordset().MoveLast();
        withOrderDialog("mnuedituj", [](OrderForm& d) {
            QVERIFY(!test::child<QCheckBox>(d.dialog, "chkPříští").isChecked());
            test::setText(d.dialog, "txtzadání(2)", "Krátká");
            d.ok();
        });
        QCOMPARE(db_->rows(nova), QStringList{"1.1.1990"});
    }

    // An offer follows its basis: withdrawn when the dates give none, made
    // anew when they give another, never left from a date on the way.
    void theOfferFollowsItsBasis_data() {
        // Qt Test calls a function ending in _data first and then runs the test of the same name
        // once for each row. The two date lists run side by side, so in a row they must have the
        // same length. An empty stored text means that no next revision may be saved.
        QTest::addColumn<QList<QDate>>("dates");     // the order's date, in turn
        QTest::addColumn<QList<QDate>>("previous");  // the previous revision, in turn
        QTest::addColumn<QString>("stored");
        // The local name hides the helper order() within this function. The first row steps from
        // an offer of 20.12.2028 (two years on from 20.12.2026) to equal dates, which give none.
        // The last row steps from that same offer to one of a single year, 20.12.2027.
        const QDate order(2026, 12, 20);
        QTest::newRow("the previous revision set back to the order's date")
            << QList<QDate>{order, order} << QList<QDate>{QDate(2024, 12, 20), order} << "";
        QTest::newRow("an order's date on the way, then the previous revision's own")
            << QList<QDate>{QDate(2026, 11, 20), QDate(2024, 11, 20)}
            << QList<QDate>{QDate(2024, 11, 20), QDate(2024, 11, 20)} << "";
        QTest::newRow("the basis changed: offered anew")
            << QList<QDate>{order, order} << QList<QDate>{QDate(2024, 12, 20), QDate(2025, 12, 20)}
            << "20.12.2027";
    }
    void theOfferFollowsItsBasis() {
        QFETCH(QList<QDate>, dates);
        QFETCH(QList<QDate>, previous);
        QFETCH(QString, stored);
        withOrderDialog("mnupřidej", [&](OrderForm& d) {
            d.subject.setText("Nabídka");
            d.company.setText("Čedok");
            // The dates are set one after the other, as a user would, so between the two calls the
            // dialog sees a mixed pair. In the first step of the first row that is 20.12.2026
            // against the starting 13.12.2026, a week apart. An offer drawn from such a pair must
            // not survive the next change.
            for (qsizetype i = 0; i < dates.size(); ++i) {
                d.date.setValue(dates[i]);
                d.previous.setValue(previous[i]);
            }
            const bool ticked = test::child<QCheckBox>(d.dialog, "chkPříští").isChecked();
            // The tick has to agree with what will be stored. It is read while the dialog is open,
            // because the stored value alone could not tell a withdrawn offer from a box still
            // ticked.
            QCOMPARE(ticked, !stored.isEmpty());
            if (!ticked)  // withdrawn: the picker stands at the order's date again
                QCOMPARE(test::child<ui::DatePicker>(d.dialog, "DTPPříští").value(), dates.last());
            d.ok();
        });
        QCOMPARE(db_->rows("SELECT Zakázky.Příští_revize FROM Zakázky WHERE "
                           "Zakázky.Předmět_revize = \"Nabídka\""),
                 QStringList{stored});
    }

    // A header clicked at the far right sorts by that column and leaves it in view.
    void aHeaderSortKeepsTheSortedColumnInView() {
        auto& grid = list_->grid();
        const int next = grid.recordsetModel().columnOfField("Příští_revize");
        // The column counts as in view when its left edge lies within the viewport. The position
        // is measured from the viewport's edge and turns negative once the column is scrolled off
        // to the left, hence the check at both ends.
        const auto inView = [&] {
            const int x = grid.columnViewportPosition(next);
            return x >= 0 && x < grid.viewport()->width();
        };
        QVERIFY(!inView());  // the designed size shows the first columns only
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
        QVERIFY(inView());
        QHeaderView* header = grid.horizontalHeader();
        // A real click on the header and not the grid's headerClicked(), so that whatever the view
        // does on a click is in play. The section's position already includes the scrolling; it is
        // measured in the header's viewport, which is therefore the widget that gets the click.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(next) + 5, 5));
        QVERIFY2(list_->dataSource().recordSource().endsWith(" Order By Příští_revize"),
                 qPrintable(list_->dataSource().recordSource()));
        // The sort loads the records again, and a freshly filled grid could jump back to its first
        // columns. The user would then not see the column just sorted by.
        QVERIFY(inView());
    }

    // After a delete the list stands on the order that followed: position 1 held "Revize
    // hromosvodu" and now holds "Výchozí revize".
    void deleteKeepsTheLastOrder() {
        list_->recordset().moveTo(1);
        seam_->answer(ui::Answer::Yes);
        TRIGGER_MENU(*list_, "mnusmaž");
        QCOMPARE(current(), QStringLiteral("Výchozí revize"));
        QCOMPARE(db_->rows("Zakázky").size(), 3);
        // Narrows the list to one order while three are in the file. The refusal goes by what the
        // list shows, so a single shown order is enough for it, and the three rows stay.
        withDialog<OrderFieldSearch>([this] { TRIGGER_MENU(*list_, "mnuhledej"); },
                                     [](OrderFieldSearch& d) {
                                         test::setText(d, "txtretez", "Výchozí");
                                         test::click(d, "cmdHledej");
                                     });
        seam_->clearShown();
        seam_->answer(ui::Answer::Yes);
        TRIGGER_MENU(*list_, "mnusmaž");
        QCOMPARE(shownBoxes().last(),
                 QStringLiteral("Informace: V databázi zakázek musí zůstat alespoň jeden záznam!"));
        QCOMPARE(db_->rows("Zakázky").size(), 3);
    }

    // Storno after an edit or an add leaves the list on the order the user
    // chose, so that the delete that follows deletes that one; its question
    // names it. On an empty list an add given up says nothing.
    void stornoLeavesTheChosenOrder() {
        // Position 1, not the starting 0, so that a list thrown back to its beginning by Storno
        // would be noticed. Each way out is followed by a look at the current order before the
        // delete puts it to the proof.
        list_->recordset().moveTo(1);
        QCOMPARE(current(), QStringLiteral("Revize hromosvodu"));
        withOrderDialog("mnuedituj",
                        [](OrderForm& d) { QTest::keyClick(&d.dialog, Qt::Key_Escape); });
        QCOMPARE(current(), QStringLiteral("Revize hromosvodu"));
        withOrderDialog("mnupřidej", [](OrderForm& d) { d.storno(); });
        QCOMPARE(current(), QStringLiteral("Revize hromosvodu"));
        QCOMPARE(list_->recordset().RecordCount(), 4);
        seam_->answer(ui::Answer::Yes);
        TRIGGER_MENU(*list_, "mnusmaž");
        // The question names subject, date and company of the order that is about to go. Comparing
        // the whole text shows that the question and the deletion mean the same order, which the
        // remaining three subjects then confirm.
        QCOMPARE(shownBoxes().last(), QStringLiteral("Dotaz: Chcete opravdu smazat tuto větu ?"
                                                     "\n\nRevize hromosvodu, 1.12.2026, Beta"));
        QCOMPARE(column("Předmět_revize"),
                 (QStringList{"Měření", "Výchozí revize", "Kontrola rozvaděče"}));
        QCOMPARE(db_->rows("Zakázky").size(), 3);

        // The table is emptied behind the list's back, because the delete command refuses to take
        // the last order. reload() then brings the list to the empty state, where an add that is
        // given up has no earlier order to return to.
        db_->execute("DELETE FROM \"Zakázky\"");
        list_->reload();
        seam_->clearShown();
        withOrderDialog("mnupřidej",
                        [](OrderForm& d) { QTest::keyClick(&d.dialog, Qt::Key_Escape); });
        QCOMPARE(shownBoxes(), QStringList());
        QCOMPARE(list_->recordset().RecordCount(), 0);
        QCOMPARE(db_->rows("Zakázky").size(), 0);
    }

    // An order added with the keyboard alone, on the Czech layout (its digits
    // come with Shift): Ctrl+N, the subject, Shift+Tab to the company box, its
    // name typed (the picker opens with what was typed, Enter searches), Tab
    // through the boxes in reading order (a space typed into the street is
    // the street's), Enter. No mouse event anywhere.
    void addAnOrderWithTheKeyboardAlone() {
        list_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(list_.get()));
        // The text goes to whichever widget has the focus, not to one looked up by name. A wrong
        // tab order therefore puts the text into the wrong box and comes to light in the stored
        // row.
        const auto typeInto = [](QDialog& dialog, const QString& text) {
            test::typeOn(test::Keyboard::Czech, dialog.focusWidget(), text);
        };
        const auto press = [](QDialog& dialog, Qt::Key key,
                              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(dialog.focusWidget(), key, modifiers);
        };
        // Collects the dialogs and boxes in the order they were reached. It is compared after the
        // last key, so that a run that broke off early shows how far it came.
        QStringList seen;
        // One handler serves both dialogs. It is entered for the order dialog, and while that call
        // is still typing "B" into the company box it is entered again for the picker. When the
        // inner call returns, the outer one goes on with the Tab keys.
        seam_->onModal([&](QDialog& dialog) {
            QApplication::setActiveWindow(&dialog);
            if (!QTest::qWaitForWindowActive(&dialog)) return 0;
            seen << dialog.objectName();
            if (qobject_cast<CompanyPicker*>(&dialog)) {
                QCoreApplication::processEvents();  // as the shown dialog would
                // The "B" that opened the picker is already in its box, so "eta" completes it to
                // "Beta". One company matches, and Enter takes it without a further choice.
                typeInto(dialog, "eta");
                seen << test::text(dialog, "txtretez");
                press(dialog, Qt::Key_Return);
                return dialog.result();
            }
            typeInto(dialog, "Revize z klávesnice");
            // The dialog opens with the focus in the subject. The company box comes last in the
            // tab order, so one step backwards from the subject reaches it.
            press(dialog, Qt::Key_Backtab, Qt::ShiftModifier);
            if (dialog.focusWidget()->objectName() != "txtpod") return 0;
            typeInto(dialog, "B");  // opens the picker
            const QStringList boxes{"txtzadání(0)", "txtzadání(2)", "txtzadání(3)",
                                    "Maskaceny",    "DTPDAtum",     "DTPPředchozí"};
            // Goes with the box names above, place by place. The first entry is empty because the
            // subject was typed before. The others use ways of writing that must be understood: a
            // decimal dot in the price, a full date, and a date with slashes and a two-digit year,
            // read as 5.3.2024.
            const QStringList typed{"", "Průmyslová 5", "Brno", "1500.50", "5.3.2026", "5/3/24"};
            for (int k = 0; k < boxes.size(); ++k) {
                press(dialog, Qt::Key_Tab);
                seen << dialog.focusWidget()->objectName();
                typeInto(dialog, typed[k]);
            }
            press(dialog, Qt::Key_Return);
            return dialog.result();
        });
        QTest::keyClick(list_.get(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(seen, (QStringList{"frmeditaceZakázky", "frmmhlpod", "Beta", "txtzadání(0)",
                                    "txtzadání(2)", "txtzadání(3)", "Maskaceny", "DTPDAtum",
                                    "DTPPředchozí"}));
        QCOMPARE(shownBoxes(), QStringList());
        // The next revision was never typed. It is the offer drawn from the two dates: two years
        // from 5.3.2024 to 5.3.2026, and so 5.3.2028.
        QCOMPARE(db_->rows("SELECT Zakázky.Podnik, Zakázky.Ulice, Zakázky.Město, Zakázky.Cena, "
                           "Zakázky.Datum, Zakázky.Předchozí, Zakázky.Příští_revize FROM Zakázky "
                           "WHERE Zakázky.Předmět_revize = \"Revize z klávesnice\""),
                 QStringList{"Beta|Průmyslová 5|Brno|1500,5|5.3.2026|5.3.2024|5.3.2028"});
    }

    // The company box's pop-up opens from the keyboard as from the right
    // button: the Menu key and Shift+F10.
    void theCompanyMenuOpensFromTheKeyboard() {
        withOrderDialog("mnuedituj", [](OrderForm& d) {
            QApplication::setActiveWindow(&d.dialog);
            QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
            // The menu belongs to the company box, so the keys must meet it with the focus there.
            // In each turn the menu is seen closed before the key and open after it, and hidden
            // again so that the second key starts from the same state as the first.
            d.company.setFocus();
            const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
                {Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}};
            for (const auto& [key, modifiers] : keys) {
                QVERIFY(!d.companyMenu.isVisible());
                QTest::keyClick(&d.company, key, modifiers);
                QVERIFY(d.companyMenu.isVisible());
                d.companyMenu.hide();
            }
            QCOMPARE(d.company.text(), QStringLiteral("Zmizelá"));  // nothing typed into it
            d.storno();
        });
    }

    void orderDialogLooksInEachMode() {
        // The controls are checked as the dialog first shows them, since later steps change them:
        // the step buttons, for one, stay off until companies have been loaded or found.
        list_->recordset().moveTo(1);  // Revize hromosvodu
        withOrderDialog("mnuedituj", [](OrderForm& d) {
            QCOMPARE(d.dialog.windowTitle(), QStringLiteral("Editace záznamu zakázky"));
            QCOMPARE(d.subject.text(), QStringLiteral("Revize hromosvodu"));
            QCOMPARE(d.company.text(), QStringLiteral("Beta"));
            QVERIFY(d.company.isReadOnly());
            QCOMPARE(d.price.text(), QStringLiteral("1000"));
            QCOMPARE(d.date.value(), QDate(2026, 12, 1));
            QCOMPARE(d.previous.value(), QDate(2020, 1, 1));
            // The earliest days the pickers accept. Dates before them can still come from the
            // database, and datesOutsideThePickersStay() covers what happens to those.
            QCOMPARE(d.previous.minimumDate(), QDate(1995, 1, 1));
            QCOMPARE(d.date.minimumDate(), QDate(2000, 1, 1));
            QVERIFY(!d.nextCompany.isEnabled() && !d.previousCompany.isEnabled());
            QCOMPARE(d.dialog.label("Label1(8)")->text(), QStringLiteral("Předmět revize:"));
            QVERIFY(!d.previous.isHidden());
            QCOMPARE(d.dialog.focusWidget(), &d.subject);
            // Tab order in reading order: subject, street, …, notes, the company
            // steppers, OK, Storno, and round to the company box above the subject.
            const auto next = [](QWidget* w) {
                // Follows the focus chain to the next stop. Passed over are the inner parts of the
                // same control, widgets that Tab does not stop at, and hidden ones. Disabled
                // widgets are kept on purpose: the step buttons and the next revision's picker
                // appear in this order, though a pressed Tab would skip them while they are off.
                QWidget* n = w->nextInFocusChain();
                while (w->isAncestorOf(n) || !(n->focusPolicy() & Qt::TabFocus) || n->isHidden())
                    n = n->nextInFocusChain();
                return n->objectName();
            };
            QStringList chain{d.subject.objectName()};
            // Collects names until there are 14, the subject included; the loop ends by the
            // growing list, not by a counter. Each next widget is found again by its name, so an
            // unnamed stop in the chain would break it.
            for (QWidget* w = &d.subject; chain.size() < 14;) {
                chain << next(w);
                w = d.dialog.findChild<QWidget*>(chain.last());
            }
            QCOMPARE(chain,
                     (QStringList{"txtzadání(0)", "txtzadání(2)", "txtzadání(3)", "Maskaceny",
                                  "DTPDAtum", "DTPPředchozí", "chkPříští", "DTPPříští", "txtpoz",
                                  "Command2", "Command1", "cmdOK", "cmdStorno", "txtpod"}));
            d.storno();
        });
        QCOMPARE(current(),
                 QStringLiteral("Revize hromosvodu"));  // Storno leaves the list where it was
        reopen(OperatingMode::General);
        withOrderDialog("mnupřidej", [](OrderForm& d) {
            QCOMPARE(d.dialog.windowTitle(), QStringLiteral("Přidání nového záznamu."));
            QCOMPARE(d.dialog.label("Label1(8)")->text(), QStringLiteral("Zakázka :"));
            QVERIFY(d.previous.isHidden());
            QVERIFY(d.dialog.label("Label1(6)")->isHidden());
            QCOMPARE(d.date.value(), kToday);
            QCOMPARE(d.previous.value(), kToday);
            QVERIFY(d.subject.text().isEmpty() && d.company.text().isEmpty());
            d.storno();
        });
    }

    // The checks in their order, per mode; the markers stay in the boxes.
    void orderChecks_data() {
        // The refusals stand in the order the dialog makes its checks. General use has one fewer,
        // as its previous revision is hidden and not compared with the date, which moves the price
        // up from fourth place to third.
        QTest::addColumn<OperatingMode>("mode");
        QTest::addColumn<QStringList>("refusals");
        QTest::newRow("revision technicians")
            << OperatingMode::Technicians
            << QStringList{"Není zadán předmět revize!", "Není zadán název podniku!",
                           "Datum přechozí revize je vyšší, než datum následné revize.",
                           "Je špatně zadaná CENA!"};
        QTest::newRow("general use")
            << OperatingMode::General
            << QStringList{"Není zadána zakázka!", "Není zadán název podniku!",
                           "Je špatně zadaná CENA!"};
    }
    void orderChecks() {
        QFETCH(OperatingMode, mode);
        QFETCH(QStringList, refusals);
        reopen(mode);
        list_->recordset().moveTo(1);
        withOrderDialog("mnuedituj", [&](OrderForm& d) {
            // Everything is made wrong at the start, so that the order of the refusals shows which
            // check comes first. The street is emptied too; that is no error, but the dialog puts
            // "***" in its place.
            d.subject.clear();
            d.company.clear();
            d.previous.setValue(QDate(2027, 1, 1));  // later than the revision
            d.dialog.setBoxText("txtzadání(2)", "");
            QApplication::clipboard()->setText("1,2,3");
            d.price.clear();
            d.price.setFocus();
            QTest::keySequence(&d.price, QKeySequence::Paste);  // pasted, not filtered
            // Each OK stops at the first check that fails, and after it just that one fault is
            // mended. The step number is the index of the refusal in the list: 0 subject, 1
            // company, 2 the dates for technicians, and the price last in both modes.
            for (int step = 0; step < refusals.size(); ++step) {
                d.ok();
                QVERIFY(d.dialog.isVisible());
                if (step == 0) d.subject.setText("Nová revize");
                if (step == 1) d.company.setText("Alfa");
                if (step == 2 && mode == OperatingMode::Technicians)
                    d.previous.setValue(d.date.value());  // equal dates pass
                // The price is the last check, so its turn comes at the last index in either mode.
                // By then the earlier refused attempts have already put the marker into the empty
                // street box, and the marker is still there to be seen.
                if (d.price.text() == "1,2,3" && step == refusals.size() - 1) {
                    QCOMPARE(d.dialog.boxText("txtzadání(2)"), QStringLiteral("***"));
                    d.price.setText("12,5");
                }
            }
            d.ok();
        });
        QStringList expected;
        for (const QString& r : refusals) expected << kBlank + r;
        QCOMPARE(shownBoxes(), expected);
        // The stored previous revision tells the modes apart. Technicians had to bring it down to
        // the order's own date, 1.12.2026; in general use the later 1.1.2027 goes through, as no
        // check looks at it.
        QCOMPARE(db_->rows("SELECT Zakázky.Předmět_revize, Zakázky.Podnik, Zakázky.Ulice, "
                           "Zakázky.Cena, Zakázky.Předchozí FROM Zakázky WHERE Zakázky.ID = 1"),
                 QStringList{"Nová revize|Alfa|***|12,5|" + (mode == OperatingMode::Technicians
                                                                 ? QString("1.12.2026")
                                                                 : QString("1.1.2027"))});
    }

    // Dates the pickers do not offer (an import's) stay as they are when the
    // user edits other fields; the user is told which they are.
    void datesOutsideThePickersStay() {
        // Both dates lie before what the pickers accept, 1.1.2000 for the date and 1.1.1995 for
        // the previous revision. The pickers must show some other day, and saving that day would
        // overwrite the real one.
        order("Stará revize", QDate(1999, 1, 10), "Alfa", "100", QDate(1990, 5, 5));
        list_->reload();
        list_->recordset().moveTo(0);  // the oldest
        withOrderDialog("mnuedituj", [](OrderForm& d) {
            QCOMPARE(d.subject.text(), QStringLiteral("Stará revize"));
            QCOMPARE(d.price.text(), QStringLiteral("100"));
            // The one change the user makes. The stored row must then hold the new street beside
            // the two old dates, and the box must have named both dates when the order was opened.
            d.dialog.setBoxText("txtzadání(2)", "Nová ulice");
            d.ok();
        });
        QCOMPARE(shownBoxes(),
                 QStringList{"Upozornění: Některé hodnoty tohoto záznamu nelze v okně "
                             "zobrazit:\n\nDatum: 10.1.1999\nPředchozí revize: 5.5.1990\n\nPokud "
                             "je nezměníte, zůstanou uloženy beze změny."});
        QCOMPARE(db_->rows("SELECT Zakázky.Datum, Zakázky.Předchozí, Zakázky.Ulice FROM Zakázky "
                           "WHERE Zakázky.Předmět_revize = \"Stará revize\""),
                 QStringList{"10.1.1999|5.5.1990|Nová ulice"});
    }

    // Without the focus the price shows grouped with two decimals; what is
    // typed, and what is read, stays as typed.
    void priceShowsGroupedWhenNotFocused() {
        withOrderDialog("mnuedituj", [](OrderForm& d) {
            QApplication::setActiveWindow(&d.dialog);
            QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
            // The display follows the focus, which a box has only in an active window. The check
            // goes through both states: typed with the focus as it is, then grouped once the
            // subject has taken the focus.
            d.price.setFocus();
            d.price.clear();
            QTest::keyClicks(&d.price, "12345,6");
            QCOMPARE(d.price.shownText(), QStringLiteral("12345,6"));
            d.subject.setFocus();
            QCOMPARE(d.price.shownText(), QStringLiteral("12 345,60"));
            QCOMPARE(d.price.text(), QStringLiteral("12345,6"));
            QCOMPARE(d.dialog.boxText("Maskaceny"), QStringLiteral("12345,6"));
            d.storno();
        });
    }

    // The price as people type it: a dot is the decimal comma (the keypad's
    // too), blanks and the currency are left out, Backspace and the arrows edit;
    // what cannot be read is refused with the price's message, nothing saved.
    void typedPrices_data() {
        // A row gives either keys or a text to paste and leaves the other empty. The signs in the
        // keys column stand for keys that have no character of their own, and the test translates
        // them one at a time.
        QTest::addColumn<QString>("keys");  // ← Left, ⌫ Backspace, ⌦ Delete, • keypad decimal
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("stored");  // empty: refused
        QTest::newRow("1500,50") << "1500,50"
                                 << ""
                                 << "1500,5";
        QTest::newRow("1500.50") << "1500.50"
                                 << ""
                                 << "1500,5";
        QTest::newRow("keypad decimal") << "1500•5"
                                        << ""
                                        << "1500,5";
        QTest::newRow("1 500,50 Kč typed") << "1 500,50 Kč"
                                           << ""
                                           << "1500,5";
        // Two steps left from the end of 12345 put the cursor between 3 and 4. Backspace there
        // takes the 3 and leaves 1245; Delete in the next row takes the 4 and leaves 1235.
        QTest::newRow("Backspace in the middle") << "12345←←⌫"
                                                 << ""
                                                 << "1245";
        QTest::newRow("Delete in the middle") << "12345←←⌦"
                                              << ""
                                              << "1235";
        QTest::newRow("pasted 1 500,50 Kč") << ""
                                            << "1 500,50 Kč"
                                            << "1500,5";
        // The dot counts as a comma, so the box ends up with two of them, and the text is no
        // longer a number. Typing does not prevent that; OK refuses it.
        QTest::newRow("two commas") << "12,3.4"
                                    << ""
                                    << "";
    }
    void typedPrices() {
        QFETCH(QString, keys);
        QFETCH(QString, pasted);
        QFETCH(QString, stored);
        list_->recordset().moveTo(1);  // Revize hromosvodu, 1000
        withOrderDialog("mnuedituj", [&](OrderForm& d) {
            QApplication::setActiveWindow(&d.dialog);
            QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
            d.price.setFocus();
            // Clears the old 1000 by the keyboard, as a user would, and checks that the box is
            // empty. Anything left over would mix with the typed digits.
            QTest::keyClick(&d.price, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&d.price, Qt::Key_Backspace);
            QCOMPARE(d.price.text(), QString());
            for (const QChar c : keys) {
                if (c == u'←')
                    QTest::keyClick(&d.price, Qt::Key_Left);
                else if (c == u'⌫')
                    QTest::keyClick(&d.price, Qt::Key_Backspace);
                else if (c == u'⌦')
                    QTest::keyClick(&d.price, Qt::Key_Delete);
                else if (c == u'•')
                    QTest::keyClick(&d.price, Qt::Key_Period, Qt::KeypadModifier);
                else
                    test::typeText(&d.price, QString(c));
            }
            if (!pasted.isEmpty()) {
                QGuiApplication::clipboard()->setText(pasted);
                QTest::keyClick(&d.price, Qt::Key_V, Qt::ControlModifier);
            }
            d.ok();
            // A refused price keeps the dialog open, so it has to be left by Storno. The old price
            // of 1000 must then still be in the database.
            if (stored.isEmpty()) d.storno();
        });
        QCOMPARE(shownBoxes(),
                 stored.isEmpty() ? QStringList{kBlank + "Je špatně zadaná CENA!"} : QStringList());
        QCOMPARE(db_->rows("SELECT Zakázky.Cena FROM Zakázky WHERE Zakázky.Předmět_revize = "
                           "\"Revize hromosvodu\""),
                 QStringList{stored.isEmpty() ? QStringLiteral("1000") : stored});
    }

    // A date picker is one Tab stop.
    void aDatePickerIsOneTabStop() {
        withOrderDialog("mnuedituj", [](OrderForm& d) {
            QApplication::setActiveWindow(&d.dialog);
            QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
            // One press of Tab has to leave the picker for good, even if it is built of several
            // parts. The compared focus is the previous revision's picker itself, and one more Tab
            // goes on to the check box.
            d.date.setFocus();
            QTest::keyClick(&d.date, Qt::Key_Tab);
            QCOMPARE(d.dialog.focusWidget(), &d.previous);
            QTest::keyClick(&d.previous, Qt::Key_Tab);
            QCOMPARE(d.dialog.focusWidget()->objectName(), QStringLiteral("chkPříští"));
            // Past the next revision's picker (off without a date) and the
            // company steps, which are off.
            QTest::keyClick(d.dialog.focusWidget(), Qt::Key_Tab);
            QCOMPARE(d.dialog.focusWidget()->objectName(), QStringLiteral("txtpoz"));
            d.storno();
        });
    }

    void priceBoxTakesDigitsAndTheComma() {
        withOrderDialog("mnuedituj", [](OrderForm& d) {
            d.price.clear();
            // Letters and the minus sign are dropped as they are typed, the digits and the comma
            // stay: "1a2-3,5x" becomes "123,5". The keys that follow show that the filter lets the
            // editing keys through.
            QTest::keyClicks(&d.price, "1a2-3,5x");
            QCOMPARE(d.price.text(), QStringLiteral("123,5"));
            QTest::keyClick(&d.price, Qt::Key_Backspace);
            QCOMPARE(d.price.text(), QStringLiteral("123,"));
            d.price.setCursorPosition(0);
            QTest::keyClick(&d.price, Qt::Key_Delete);
            QCOMPARE(d.price.text(), QStringLiteral("23,"));
            d.storno();
        });
    }

    void addThenStornoOrCloseLeavesNothing_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Storno") << false;
        QTest::newRow("close box") << true;
    }
    void addThenStornoOrCloseLeavesNothing() {
        QFETCH(bool, closeBox);
        // Taken while the dialog is open and compared after it has closed. The start value of -1
        // cannot be a count, so a dialog that never opened would fail the comparisons.
        int rowsWhileOpen = -1, fileWhileOpen = -1;
        withOrderDialog("mnupřidej", [&](OrderForm& d) {
            rowsWhileOpen = list_->grid().model()->rowCount();
            fileWhileOpen = int(db_->rows("Zakázky").size());
            d.subject.setText("Rozepsaná");
            // The cast makes both branches void, as close() returns a bool and storno() nothing.
            // Without it the conditional expression would not compile.
            closeBox ? (void)d.dialog.close() : d.storno();
        });
        QCOMPARE(rowsWhileOpen, 5);  // the new order stands at the end
        QCOMPARE(fileWhileOpen, 4);  // but not in the file
        QCOMPARE(column("Předmět_revize").size(), 4);
        QCOMPARE(db_->rows("Zakázky").size(), 4);
        QCOMPARE(list_->recordset().AbsolutePosition(), 0);  // the order chosen before
    }

    void addWithSubjectAndCompanyOnly() {
        withOrderDialog("mnupřidej", [](OrderForm& d) {
            d.subject.setText("Nová");
            d.company.setText("Čedok");
            d.ok();
        });
        // A new order stays at the end until the next load, whatever its date: dated today it
        // would otherwise stand before "Kontrola rozvaděče" of 5.1.2027. Position 4 is the fifth
        // row, and the list stands on the order just added.
        QCOMPARE(column("Předmět_revize").last(), QStringLiteral("Nová"));
        QCOMPARE(list_->recordset().AbsolutePosition(), 4);
        // What the user leaves out is filled in on saving: "***" for the empty texts, 0 for the
        // price and today for both dates.
        QCOMPARE(db_->rows("SELECT Zakázky.Podnik, Zakázky.Ulice, Zakázky.Město, Zakázky.Poznámka, "
                           "Zakázky.Cena, Zakázky.Datum, Zakázky.Předchozí FROM Zakázky WHERE "
                           "Zakázky.Předmět_revize = \"Nová\""),
                 QStringList{"Čedok|***|***|***|0|13.12.2026|13.12.2026"});
    }

    void companyListSteppedToBothEnds() {
        withOrderDialog("mnupřidej", [](OrderForm& d) {
            // Called directly and not through the pop-up menu. It puts the first company by name
            // into the box and turns the step buttons on, the backward one staying off at the
            // beginning.
            d.dialog.loadCompanyList();
            QCOMPARE(d.dialog.windowTitle(), QStringLiteral("Editace záznamu zakázky"));
            QCOMPARE(d.company.text(), QStringLiteral("Alfa"));
            QVERIFY(d.nextCompany.isEnabled() && !d.previousCompany.isEnabled());
            QStringList seen{d.company.text()};
            for (int i = 0; i < 3; ++i) {
                d.nextCompany.click();
                seen << d.company.text();
            }
            QCOMPARE(seen, (QStringList{"Alfa", "Beta", "Čedok", "Firma \"Jih\" O'Neil"}));
            QVERIFY(d.nextCompany.isEnabled());  // off only one click beyond the end
            d.nextCompany.click();
            QVERIFY(!d.nextCompany.isEnabled());
            QCOMPARE(d.company.text(), QStringLiteral("Firma \"Jih\" O'Neil"));
            // Four clicks though there are three companies to go back over: three reach "Alfa",
            // and the fourth, one beyond the beginning, turns the backward button off, just as at
            // the other end.
            for (int i = 0; i < 4; ++i) d.previousCompany.click();
            QCOMPARE(d.company.text(), QStringLiteral("Alfa"));
            QVERIFY(!d.previousCompany.isEnabled() && d.nextCompany.isEnabled());
            d.storno();
        });
    }

    void rightClickOpensThePopUp() {
        withOrderDialog("mnuedituj", [this](OrderForm& d) {
            // Watches the menu being asked to show, which can be counted. The left button must not
            // open it, and the right one opens it on the press without waiting for the release.
            QSignalSpy shown(&d.companyMenu, &QMenu::aboutToShow);
            QTest::mouseClick(&d.company, Qt::LeftButton);
            QCOMPARE(shown.count(), 0);
            QTest::mousePress(&d.company, Qt::RightButton);
            QCOMPARE(shown.count(), 1);
            d.companyMenu.hide();
            // A letter typed is not written into the box: the picker opens with it.
            QString started;
            // The handler stands in for the user at the picker: it notes the text the picker
            // opened with and gives it up. The company box must still show its old name
            // afterwards, so the typed letter went to the picker alone.
            seam_->onModal([&](QDialog& picker) {
                started = test::text(picker, "txtretez");
                return 0;
            });
            QTest::keyClick(&d.company, 'x');
            QCOMPARE(started, QStringLiteral("x"));
            QCOMPARE(d.company.text(), QStringLiteral("Zmizelá"));
            QStringList items;
            for (QAction* a : d.companyMenu.actions()) items << a->objectName() + "=" + a->text();
            QCOMPARE(items,
                     (QStringList{"mnusezpod=Načti seznam podniků", "mnuhlpodnik=Hledej podnik",
                                  "mnupřpodnik=Přidat nový podnik"}));
            d.storno();
        });
    }

    void pickerWithAndWithoutAMatch() {
        list_->recordset().moveTo(1);  // company Beta
        withOrderDialog("mnuedituj", [this](OrderForm& d) {
            // A match: the first found in name order, the next button on.
            seam_->onModal([](QDialog& dialog) {
                auto& p = test::dialogAs<CompanyPicker>(dialog);
                // Searched with the quotation marks in the text, so that a search that did not
                // quote its pattern would fail here or find nothing.
                test::setText(p, "txtretez", "\"Jih\"");
                test::click(p, "Command1");
                return 0;
            });
            d.dialog.findCompany();
            QCOMPARE(d.company.text(), QStringLiteral("Firma \"Jih\" O'Neil"));
            QVERIFY(d.nextCompany.isEnabled());
            // No match, "Yes": the picker stays open, the box is empty; then
            // "No": the box shows again what it showed when the picker opened.
            bool stayedOpen = false;
            // Starts with a text the box never holds, so that the later comparison with an empty
            // text proves the box was really read while the picker was open.
            QString meanwhile = "?";
            seam_->onModal([&](QDialog& dialog) {
                auto& p = test::dialogAs<CompanyPicker>(dialog);
                test::setText(p, "txtretez", "qq");
                // "Yes" asks to go on searching and keeps the picker open with an empty company
                // box behind it. "No", set before the second click, gives the search up and brings
                // the former company back.
                seam_->answer(ui::Answer::Yes);
                test::click(p, "Command1");
                stayedOpen = p.isVisible();
                meanwhile = d.company.text();
                seam_->answer(ui::Answer::No);
                test::click(p, "Command1");
                return 0;
            });
            d.dialog.findCompany();
            QVERIFY(stayedOpen);
            QCOMPARE(meanwhile, QString());
            QCOMPARE(d.company.text(), QStringLiteral("Firma \"Jih\" O'Neil"));
            // Storno puts the remembered text back as well.
            seam_->onModal([](QDialog& dialog) {
                test::click(test::dialogAs<CompanyPicker>(dialog), "Command2");
                return 0;
            });
            d.dialog.findCompany();
            QCOMPARE(d.company.text(), QStringLiteral("Firma \"Jih\" O'Neil"));
            seam_->onModal([](QDialog& d) {
                test::dialogAs<OrderDialog>(d);
                return 0;
            });
            d.ok();
        });
        // Each of the two fruitless searches asks its question once. The Storno after them must
        // not add a third.
        QCOMPARE(shownBoxes().filter("nebyl v databázi").size(), 2);
        QCOMPARE(db_->rows("SELECT Zakázky.Podnik FROM Zakázky WHERE Zakázky.ID = 1"),
                 QStringList{"Firma \"Jih\" O'Neil"});
    }

    // The picker opened by a letter typed into the company box takes every
    // key typed on, also those that reach the order dialog's window before the
    // picker has the keyboard; with several companies found it shows them,
    // the first chosen, and Enter takes the one chosen.
    void thePickerTakesEveryKeyAndOffersTheCompaniesFound() {
        // Both names begin with "Žďár" and come last by name, so a search finds two companies and
        // the step buttons can show which of them was taken.
        company("Žďár Elektro");
        company("Žďárská energie");
        seam_->onModal({});  // the dialogs as they run
        OrderDialog dialog(*list_, ui::EditPurpose::Add);
        dialog.load();
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto& companyBox = test::child<QLineEdit>(dialog, "txtpod");
        companyBox.setFocus();
        QStringList seen;
        // The picker runs an event loop of its own, and typeText() below does not return until it
        // closes. The timer is set beforehand so that it fires within that loop; this is how the
        // test gets to work on the open picker.
        QTimer::singleShot(0, [&] {
            auto* picker = dialog.findChild<CompanyPicker*>();
            if (!picker) return;
            // Sent to the order dialog's window, as X sends keys typed before
            // the window manager moves the keyboard to the picker.
            for (const QString key : {"ď", "á", "r"}) {
                QTest::sendKeyEvent(QTest::Press, dialog.windowHandle(), Qt::Key_unknown, key,
                                    Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, dialog.windowHandle(), Qt::Key_unknown, key,
                                    Qt::NoModifier);
            }
            QApplication::setActiveWindow(picker);
            auto& typed = test::child<QLineEdit>(*picker, "txtretez");
            // "Ž" opened the picker and the three letters sent to the order dialog's window came
            // after it. "Žďár" in the box shows that none was lost and that they arrived in order.
            seen << typed.text();
            QTest::keyClick(&typed, Qt::Key_Return);
            auto& choices = test::child<QAbstractItemView>(*picker, "gridPodniky");
            seen << QString::number(choices.model()->rowCount());
            seen << choices.currentIndex().data().toString();
            seen << (QApplication::focusWidget() == &choices ? "choosing" : "not choosing");
            // One step down from the first company found, "Žďár Elektro", to "Žďárská energie".
            // Taking the second shows that Enter in the list goes by the chosen row and not by the
            // first match.
            QTest::keyClick(&choices, Qt::Key_Down);
            QTest::keyClick(&choices, Qt::Key_Return);
            seen << (picker->isVisible() ? "open" : "closed");
        });
        test::typeText(&companyBox, "Ž");
        QCOMPARE(seen, (QStringList{"Žďár", "2", "Žďár Elektro", "choosing", "closed"}));
        QCOMPARE(companyBox.text(), QStringLiteral("Žďárská energie"));
        // The company taken is the last by name, so there is one to step back to and none to step
        // forward to.
        QVERIFY(test::child<QPushButton>(dialog, "Command2").isEnabled());
        QVERIFY(!test::child<QPushButton>(dialog, "Command1").isEnabled());
        // Found once: taken at once.
        QTimer::singleShot(0, [&] {
            auto* picker = dialog.findChild<CompanyPicker*>();
            if (!picker) return;
            QTest::keyClick(&test::child<QLineEdit>(*picker, "txtretez"), Qt::Key_Return);
        });
        test::typeText(&companyBox, "Č");
        QCOMPARE(companyBox.text(), QStringLiteral("Čedok"));
        dialog.reject();
    }

    // A company added from the order dialog: its name in the box, the step
    // buttons off; stored under the companies' rules (a taken name refused)
    // with no companies window built, hidden or shown.
    void addACompanyFromTheOrderDialog() {
        // Remembered before anything opens, because the program has other top-level windows by
        // then. At the end just those that were added since are looked at.
        const QWidgetList windowsBefore = QApplication::topLevelWidgets();
        withOrderDialog("mnuedituj", [this](OrderForm& d) {
            // Loading the companies turns the step buttons on. Without it, finding them off after
            // the new company is added would prove nothing.
            d.dialog.loadCompanyList();
            seam_->onModal([](QDialog& dialog) {
                auto& add = test::dialogAs<companies::CompanyAddDialog>(dialog);
                add.setBoxText("txtzadání(1)", "Nová firma");
                test::click(add, "cmdOK");
                return 0;
            });
            d.dialog.addCompany();
            QCOMPARE(d.company.text(), QStringLiteral("Nová firma"));
            QVERIFY(!d.nextCompany.isEnabled() && !d.previousCompany.isEnabled());
            bool keptOpen = false;
            seam_->onModal([&](QDialog& dialog) {
                auto& add = test::dialogAs<companies::CompanyAddDialog>(dialog);
                // Differs from the stored name in its capitals and a blank at the end. It still
                // has to count as taken, so the comparison of names goes by neither.
                add.setBoxText("txtzadání(1)", "nová FIRMA ");
                test::click(add, "cmdOK");
                keptOpen = add.isVisible() || shownBoxes().filter("již existuje").size() == 1;
                return 0;
            });
            d.dialog.addCompany();
            QVERIFY(keptOpen);
            d.storno();
        });
        QCOMPARE(db_->rows("SELECT Podnik.Podnik FROM Podnik WHERE Podnik.Podnik = \"Nová firma\""),
                 QStringList{"Nová firma"});
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(windowsBefore.contains(window) ||
                         !qobject_cast<companies::CompaniesWindow*>(window),
                     qPrintable(window->objectName()));
    }

    // A dialog works on the list it is handed: built by a test around a list,
    // it shows that list's order and builds no other window.
    void aDialogBuiltAroundAListBuildsNoOtherWindow() {
        list_->recordset().moveTo(1);  // Revize hromosvodu
        const QWidgetList windowsBefore = QApplication::topLevelWidgets();
        // The dialog is loaded but never shown, which is enough to fill its boxes from the order
        // the list stands on. Since nothing is shown, a window built on the side would be the
        // dialog's own doing.
        OrderDialog dialog(*list_, ui::EditPurpose::Edit);
        dialog.load();
        QCOMPARE(test::text(dialog, "txtzadání(0)"), QStringLiteral("Revize hromosvodu"));
        QCOMPARE(test::text(dialog, "txtpod"), QStringLiteral("Beta"));
        // No window but the dialog and its own pop-up menu.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // A pop-up menu is a top-level widget too, although the dialog owns it. Going up the
            // parents tells such windows from foreign ones: the climb ends either at the dialog or
            // at nothing.
            QObject* owner = window;
            while (owner && owner != &dialog) owner = owner->parent();
            QVERIFY2(windowsBefore.contains(window) || owner == &dialog,
                     qPrintable(window->objectName()));
        }
    }

    void dateSearch_data() {
        // Option 0 searches by the order's date, option 1 by the previous revision. Both ends of
        // the range belong to it, so a day entered twice finds the orders of that day. The four
        // orders share the previous revision 1.1.2020, and the last row expects them in the order
        // of their entry.
        QTest::addColumn<int>("option");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("one day") << 0 << QDate(2026, 12, 13) << QDate(2026, 12, 13)
                                 << QStringList{"Výchozí revize"};
        QTest::newRow("a range") << 0 << QDate(2026, 1, 1) << QDate(2027, 12, 31)
                                 << QStringList{"Revize hromosvodu", "Výchozí revize",
                                                "Kontrola rozvaděče"};
        QTest::newRow("previous revisions")
            << 1 << QDate(2020, 1, 1) << QDate(2020, 1, 1)
            << QStringList{"Revize hromosvodu", "Kontrola rozvaděče", "Výchozí revize", "Měření"};
    }
    void dateSearch() {
        QFETCH(int, option);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, found);
        withDialog<OrderDateSearch>([this] { TRIGGER_MENU(*list_, "mnudatum"); },
                                    [&](OrderDateSearch& d) {
                                        QCOMPARE(test::child<ui::DatePicker>(d, "DTPod").value(),
                                                 kToday);  // none remembered
                                        // The option is set before the dates, and the window has
                                        // to remember both dates after the search. The next test
                                        // shows what that memory is for.
                                        test::options(d)[option]->setChecked(true);
                                        test::child<ui::DatePicker>(d, "DTPod").setValue(from);
                                        test::child<ui::DatePicker>(d, "DTPdo").setValue(to);
                                        test::click(d, "cmdOK");
                                    });
        QCOMPARE(column("Předmět_revize"), found);
        QCOMPARE(list_->rememberedDates().from, from);
        QCOMPARE(list_->rememberedDates().to, to);
    }

    void dateSearchRefusesAReversedRangeAndRemembers() {
        withDialog<OrderDateSearch>(
            [this] { TRIGGER_MENU(*list_, "mnudatum"); },
            [](OrderDateSearch& d) {
                // The range is wrong by one day, the smallest step there is. It is refused with a
                // message, the dialog stays open for a correction, and the list keeps its four
                // orders.
                test::child<ui::DatePicker>(d, "DTPod").setValue(QDate(2027, 1, 2));
                test::child<ui::DatePicker>(d, "DTPdo").setValue(QDate(2027, 1, 1));
                test::click(d, "cmdOK");
                QVERIFY(d.isVisible());
                test::click(d, "cmdStorno");
            });
        QCOMPARE(shownBoxes(), QStringList{"Informace: Datum OD je vyšší než datum DO!"});
        QCOMPARE(column("Předmět_revize").size(), 4);
        withDialog<OrderDateSearch>(
            [this] { TRIGGER_MENU(*list_, "mnudatum"); },
            [](OrderDateSearch& d) {
                // The reversed dates come back as they were entered, although the search was
                // refused and then given up. The user can mend the one that was wrong without
                // entering both again.
                QCOMPARE(test::child<ui::DatePicker>(d, "DTPod").value(), QDate(2027, 1, 2));
                QCOMPARE(test::child<ui::DatePicker>(d, "DTPdo").value(), QDate(2027, 1, 1));
                test::click(d, "cmdStorno");
            });
        reopen(OperatingMode::General);
        withDialog<OrderDateSearch>([this] { TRIGGER_MENU(*list_, "mnudatum"); },
                                    [](OrderDateSearch& d) {
                                        QCOMPARE(test::options(d)[0]->text(),
                                                 QStringLiteral("datumu"));
                                        // General use does not show the previous revision, so a
                                        // search by it is offered but cannot be chosen.
                                        QVERIFY(!test::options(d)[1]->isEnabled());
                                        test::click(d, "cmdStorno");
                                    });
    }

    void fieldSearchByCompanyKeepsItsSelectionInAHeaderSort() {
        withDialog<OrderFieldSearch>([this] { TRIGGER_MENU(*list_, "mnuhledej"); },
                                     [](OrderFieldSearch& d) {
                                         QCOMPARE(test::options(d)[0]->text(),
                                                  QStringLiteral("Předmětu revize"));
                                         test::options(d)[1]->setChecked(true);
                                         // Found anywhere in the company's name, not just at its
                                         // beginning: "Alfa", "Beta" and "Firma" contain it at the
                                         // end.
                                         test::setText(d, "txtretez", "a");
                                         test::click(d, "cmdHledej");
                                     });
        // "Zmizelá" has no "a": accents count.
        QCOMPARE(column("Podnik"), (QStringList{"Alfa", "Beta", "Firma \"Jih\" O'Neil"}));
        // Sorts by the subject. Three orders and not four afterwards show that the search's
        // condition stayed in the query when the sort was changed.
        list_->grid().headerClicked(0);
        QCOMPARE(column("Předmět_revize"),
                 (QStringList{"Kontrola rozvaděče", "Revize hromosvodu", "Výchozí revize"}));
    }

    void sumOfTheShownOrders() {
        // Leaves three orders, so that the count and the total differ from those of the full
        // fixture: 0 + 1000 + 250,50 = 1 250,50.
        db_->execute("DELETE FROM \"Zakázky\" WHERE \"Předmět_revize\" IN ('Výchozí revize')");
        list_->reload();  // 0, 1000, 250,50
        list_->recordset().moveTo(1);
        withDialog<SumWindow>(
            [this] { TRIGGER_MENU(*list_, "mnusoučet"); },
            [](SumWindow& d) {
                auto& close = test::child<QPushButton>(d, "cmdOK");
                // The button is hidden while the adding goes on, so its appearing is the sign that
                // the total is ready. QTRY_VERIFY keeps the events running while it waits, which
                // the adding needs to go on.
                QVERIFY(close.isHidden());
                QTRY_VERIFY(close.isVisible());
                QCOMPARE(test::text(d, "lblPočet"), QStringLiteral("Počet vybraných zakázek =  3"));
                QCOMPARE(test::text(d, "lblCena"), QStringLiteral("1 250,50 KČ"));
                QVERIFY(test::child<QProgressBar>(d, "BarSoučet").isHidden() &&
                        test::child<QLabel>(d, "lblčekej").isHidden());
                QCOMPARE(d.windowTitle(), QStringLiteral("Součet vybraných zakázek a jejich cen"));
                close.click();
            });
        // The adding must not leave the list on another order. The position counts from 0 and the
        // bar's caption from 1, hence 1 here and "2" there.
        QCOMPARE(list_->recordset().AbsolutePosition(), 1);
        QCOMPARE(list_->bar().caption(), QStringLiteral("2"));
    }

    void sumCountsAddedOrdersAndOrdersWithoutPrice() {
        list_->recordset().AddNew();  // an order of another tool: no price
        list_->recordset().Update();
        withDialog<OrderFieldSearch>([this] { TRIGGER_MENU(*list_, "mnuhledej"); },
                                     [](OrderFieldSearch& d) {
                                         test::setText(d, "txtretez", "e");
                                         test::click(d, "cmdHledej");
                                     });
        withOrderDialog("mnupřidej", [](OrderForm& d) {
            d.subject.setText("Přidaná");  // no "e": outside the search, yet shown
            d.company.setText("Alfa");
            // The smallest amount there is. It lifts the other orders' 1 350,49 to 1 350,50, so an
            // added order left out of the sum, or a rounded one, would show in the last digit.
            d.price.setText("0,01");
            d.ok();
        });
        QString total;
        withDialog<SumWindow>([this] { TRIGGER_MENU(*list_, "mnusoučet"); },
                              [&](SumWindow& d) {
                                  auto& close = test::child<QPushButton>(d, "cmdOK");
                                  QTRY_VERIFY(close.isVisible());
                                  total = test::text(d, "lblCena");
                                  close.click();
                              });
        // Měření 0, Revize hromosvodu 1000, Výchozí revize 99,99, Kontrola rozvaděče 250,5, Přidaná
        // 0,01
        QCOMPARE(total, QStringLiteral("1 350,50 KČ"));
        QVERIFY(seam_->shown().empty());
    }

    void sumOfManyOrdersIsExact() {
        // Lets the database make the 70 000 rows itself, which is far quicker than appending them
        // singly. The price is given in hundredths, 12 345,67 and up to two hundredths more, and
        // the dates are spread over 500 days.
        db_->execute(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 70000) "
            "INSERT INTO \"Zakázky\" (\"Předmět_revize\", \"Datum\", \"Cena\") "
            "SELECT 'R' || x, " +
            db_->dateSql("2461000 + x % 500") + ", " + db_->priceSql("1234567 + x % 3") +
            " FROM n");
        list_->reload();
        QString total;
        withDialog<SumWindow>([this] { TRIGGER_MENU(*list_, "mnusoučet"); },
                              [&](SumWindow& d) {
                                  auto& close = test::child<QPushButton>(d, "cmdOK");
                                  // Adding this many orders can take longer than the five seconds
                                  // QTRY_VERIFY waits by default, so up to 20 seconds are allowed.
                                  QTRY_VERIFY_WITH_TIMEOUT(close.isVisible(), 20000);
                                  total = test::text(d, "lblCena");
                                  close.click();
                              });
        // 70 000 × 12 345,67 Kč, the 0,01 and 0,02 of every third, and the four fixture orders.
        qint64 halere = 100000 + 25050 + 9999;
        // Counted in whole hundredths, so nothing is rounded. The 70 000 prices make 86 419 690
        // 000, their extra hundredths 70 000 and the fixture 135 049, together 86 419 895 049.
        // That is beyond 32 bits, hence qint64.
        for (int x = 1; x <= 70000; ++x) halere += 1234567 + x % 3;
        QCOMPARE(total, data::regional::formatMoneyFixed(data::Money{halere}) + " KČ");
        // Compared with a written-out text as well, since the line before uses the program's own
        // formatting and would not notice an error in it.
        QCOMPARE(total, QStringLiteral("864 198 950,49 KČ"));
    }

    void sumOfNothing() {
        withDialog<OrderFieldSearch>([this] { TRIGGER_MENU(*list_, "mnuhledej"); },
                                     [](OrderFieldSearch& d) {
                                         test::setText(d, "txtretez", "nic takového");
                                         test::click(d, "cmdHledej");
                                     });
        // Triggered without withDialog(), as no window is expected: with nothing in the list the
        // command says so and ends.
        TRIGGER_MENU(*list_, "mnusoučet");
        QCOMPARE(shownBoxes(), QStringList{"Upozornění: Není co sčítat!"});
    }

    // Without a printer a card is saved as a PDF named after its order (a
    // slash of the subject no folder of the name); the next is proposed in
    // the folder the last PDF went to.
    void aCardsPdfIsNamedAfterItsOrder() {
        // Takes away the recording printer set by init() and then makes the lookup find no default
        // printer, so the card goes the way of the PDF. The environment variable is cleared so
        // that a setting of the machine running the test cannot decide the way instead.
        ui::setPrinterFactory({});
        ui::setDefaultPrinterLookup([] { return QString(); });
        qunsetenv("VELINOR_PRINT_TO_PDF");
        list_->recordset().moveTo(1);  // Revize hromosvodu, ID 1
        QTemporaryDir dir;
        // Two answers are laid ready for one command: the question is answered with Yes, and the
        // file dialog that follows gets the path. Both must be there before the menu is triggered.
        seam_->answer(ui::Answer::Yes);
        seam_->answerFile(dir.filePath("karta.pdf"));
        TRIGGER_MENU(*list_, "mnuaktual");
        // The proposed name is made of the order's ID and subject and does not depend on the name
        // the user then chose, which is why the file itself is called otherwise.
        QCOMPARE(QFileInfo(seam_->proposedFiles().back()).fileName(),
                 QStringLiteral("Zakázka 1 – Revize hromosvodu.pdf"));
        QVERIFY(QFileInfo::exists(dir.filePath("karta.pdf")));
        db_->execute(
            "UPDATE \"Zakázky\" SET \"Předmět_revize\" = 'Revize 230/400 V' WHERE "
            "\"ID\" = 1");
        list_->reload();
        list_->recordset().moveTo(1);
        seam_->answer(ui::Answer::Yes);  // and then Storno in the file dialog
        TRIGGER_MENU(*list_, "mnuaktual");
        // The slash in "230/400 V" would otherwise split the name into a folder and a file, so it
        // becomes a hyphen. The folder is the one where karta.pdf was saved.
        QCOMPARE(seam_->proposedFiles().back(),
                 QDir(dir.path()).filePath("Zakázka 1 – Revize 230-400 V.pdf"));
        ui::setDefaultPrinterLookup({});
    }

    // The list saved as a workbook: the columns and captions the grid shows,
    // the records in the order shown, typed; the list does not move.
    void savedAsAWorkbookInTheOrderShown() {
        reopen(OperatingMode::General);
        // By price, which gives an order that neither the date nor the entry would: 0, then 99,99,
        // 250,5 and 1000. Sorted as text, 1000 would come before 250,5, so the rows also show that
        // prices are compared as numbers.
        list_->sortByColumn(5);  // Cena
        list_->recordset().moveTo(2);
        QTemporaryDir dir;
        seam_->answerFile(dir.filePath("zakazky"));  // typed without a suffix
        TRIGGER_MENU(*list_, "mnutabulka");
        QVERIFY2(seam_->shown().empty(), qPrintable(shownBoxes().join('\n')));
        // Nothing has been saved before in this test, so the documents folder is proposed. The
        // date in the name is the fixed today, written so that files sort by it.
        QCOMPARE(seam_->proposedFiles(),
                 std::vector<QString>{
                     QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                         .filePath("Seznam zakázek 2026-12-13.xlsx")});
        QCOMPARE(list_->recordset().AbsolutePosition(), 2);
        QCOMPARE(list_->bar().caption(), QStringLiteral("3"));

        const QJsonArray rows = test::readWorkbook(dir.filePath("zakazky.xlsx"))["rows"].toArray();
        QCOMPARE(rows.size(), 5);
        // Gives the values of one row as text, whatever their type in the workbook: a date comes
        // as "2025-06-30" and a price with a decimal point. Row 0 holds the captions, so the
        // orders start at row 1 and the file has five rows.
        const auto cells = [&](int row) {
            QStringList texts;
            for (const QJsonValue cell : rows[row].toArray())
                texts << cell.toObject()["value"].toVariant().toString();
            return texts;
        };
        // The general-use look: "Zakázka", no previous revision.
        QCOMPARE(cells(0), (QStringList{"Zakázka", "Datum", "Podnik", "Ulice", "Město", "Cena",
                                        "Poznámka", "ID"}));
        QCOMPARE(cells(1).mid(0, 3), (QStringList{"Měření", "2025-06-30", "Zmizelá"}));
        QCOMPARE(cells(2)[0], QStringLiteral("Výchozí revize"));
        QCOMPARE(cells(2)[5], QStringLiteral("99.99"));
        QCOMPARE(cells(3)[0], QStringLiteral("Kontrola rozvaděče"));
        QCOMPARE(cells(4)[0], QStringLiteral("Revize hromosvodu"));
        QCOMPARE(cells(4)[2], QStringLiteral("Beta"));
        // The date is stored as a date with a display format and not as a text already written
        // out, so it can be sorted and counted with in the workbook.
        QCOMPARE(rows[3].toArray()[1].toObject()["format"].toString(), QStringLiteral("d.m.yyyy"));
    }

    // CSV when the user names it so; a file that cannot be written names its
    // reason and leaves nothing.
    void savedAsCsvOrNotAtAll() {
        QTemporaryDir dir;
        seam_->answerFile(dir.filePath("zakazky.csv"));
        TRIGGER_MENU(*list_, "mnutabulka");
        QFile csv(dir.filePath("zakazky.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // The first three bytes are the UTF-8 byte order mark. They are cut off before the text is
        // decoded, or they would stick to the first caption and the comparison below would fail.
        const QList<QStringList> records = test::parseCsv(QString::fromUtf8(csv.readAll().mid(3)));
        QCOMPARE(records.size(), 5);
        QCOMPARE(records[0][0], QStringLiteral("Předmět revize"));
        QCOMPARE(records[0][6], QStringLiteral("Předchozí"));
        // Record 0 holds the captions, so record 3 is the third order by date. Between the
        // previous revision and the note stands an empty field: the order has no next revision,
        // and the column still has to keep its place. The quotation marks in the name must survive
        // the writing and the reading.
        QCOMPARE(records[3], (QStringList{"Výchozí revize", "13.12.2026", "Firma \"Jih\" O'Neil",
                                          "Dlouhá", "Praha", "99,99", "1.1.2020", "", "***", "3"}));

        // The folder does not exist. It must not be created along the way, and the message has to
        // give that as the reason.
        seam_->answerFile(dir.filePath("neni/zakazky.csv"));
        TRIGGER_MENU(*list_, "mnutabulka");
        QCOMPARE(shownBoxes().size(), 1);
        QVERIFY2(shownBoxes()[0].contains("Tabulku se nepodařilo uložit") &&
                     shownBoxes()[0].contains("Příčina: složka") &&
                     shownBoxes()[0].contains("neexistuje."),
                 qPrintable(shownBoxes()[0]));
        QVERIFY(!QFileInfo::exists(dir.filePath("neni")));

        // The user cancels: nothing is written, nothing said.
        seam_->clearShown();
        // No file name is laid ready this time, which the seam treats as the user giving up the
        // file dialog.
        TRIGGER_MENU(*list_, "mnutabulka");
        QVERIFY(seam_->shown().empty());
        // Hidden files are listed too, so that a temporary file left by the failed or the
        // cancelled saving would be found.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"zakazky.csv"});
    }

    // The shown orders at a glance: the sum window's total and count, a bar
    // per month, the hover text; printed and saved as a picture. The list
    // does not move.
    void overviewOfTheShownOrders() {
        list_->recordset().moveTo(2);
        QTemporaryDir dir;
        // Laid ready before the window opens, though it is used only when the picture is saved
        // near the end. The suffix is left out, and the file must come out as prehled.png.
        seam_->answerFile(dir.filePath("prehled"));
        withDialog<orders::OverviewWindow>(
            [this] { TRIGGER_MENU(*list_, "mnupřehled"); },
            [&](orders::OverviewWindow& d) {
                // 0 + 1000 + 99,99 + 250,50, from June 2025 to January 2027.
                QCOMPARE(test::text(d, "lblPočet"), QStringLiteral("Počet vybraných zakázek =  4"));
                QCOMPARE(test::text(d, "lblCena"), QStringLiteral("1 350,49 KČ"));
                QVERIFY(test::child<QLabel>(d, "lblBezData").isHidden());
                const auto& totals = *d.totals();
                // The months run without a gap, also those that have no order: seven in 2025 from
                // June on, twelve in 2026 and one in 2027. Index 0 is 6/2025, so 18 is 12/2026.
                QCOMPARE(int(totals.periods.size()), 20);
                const auto* bars = qobject_cast<QBarSeries*>(d.chart().series().value(0));
                QVERIFY(bars);
                QCOMPARE(bars->barSets()[0]->count(), 20);
                // Two orders fall into this month, 1000 and 99,99, which make 1099,99. The bars
                // hold crowns, not hundredths.
                QCOMPARE(bars->barSets()[0]->at(18), 1099.99);  // December 2026
                QCOMPARE(d.periodText(18), QStringLiteral("12/2026: 1 099,99 KČ, zakázek: 2"));
                QCOMPARE(d.periodText(1), QStringLiteral("7/2025: 0,00 KČ, zakázek: 0"));
                // At most two orders a month: the count axis reads 0, 1, 2.
                QValueAxis* counts = nullptr;
                // The chart has more than one vertical axis, so the one for the counts is found by
                // its title and not by its place.
                for (QAbstractAxis* axis : d.chart().axes(Qt::Vertical))
                    if (axis->titleText() == QStringLiteral("zakázek"))
                        counts = qobject_cast<QValueAxis*>(axis);
                QVERIFY(counts);
                QCOMPARE(counts->max(), 2.0);
                QCOMPARE(counts->tickCount(), 3);
                // Hovering over December's bar (as Qt Charts tells it) shows its
                // month, sum and count by the pointer and under the chart.
                const QString hint = test::text(d, "lblSloupec");
                // The signal is sent by hand, as the chart would send it, which spares the test
                // from finding the bar on the screen. Leaving the bar must bring the former hint
                // back under the chart.
                emit bars->barSets()[0]->hovered(true, 18);
                QCOMPARE(QToolTip::text(), d.periodText(18));
                QCOMPARE(test::text(d, "lblSloupec"), d.periodText(18));
                emit bars->barSets()[0]->hovered(false, 18);
                QCOMPARE(test::text(d, "lblSloupec"), hint);

                test::click(d, "cmdTisk");
                QCOMPARE(prints().mid(0, 3),
                         (QStringList{"Přehled zakázek", "Počet vybraných zakázek =  4",
                                      "Součet uvedených cen = 1 350,49 KČ"}));
                QVERIFY2(std::any_of(printed_->begin(), printed_->end(),
                                     [](const QString& op) { return op.startsWith("picture "); }),
                         qPrintable(QStringList(printed_->begin(), printed_->end()).join('\n')));
                QCOMPARE(printed_->back(), QStringLiteral("enddoc"));

                test::click(d, "cmdObrázek");
                QImage saved(dir.filePath("prehled.png"));
                QVERIFY(!saved.isNull());
                // The picture has the size of the chart as it stands in the window, so it shows
                // what the user saw.
                QCOMPARE(saved.size(), d.findChild<QWidget*>("grafPřehled")->size());
                test::click(d, "cmdOK");
            });
        QCOMPARE(QFileInfo(seam_->proposedFiles().back()).fileName(),
                 QStringLiteral("Přehled zakázek 2026-12-13.png"));
        QVERIFY(seam_->shown().empty());
        QCOMPARE(list_->recordset().AbsolutePosition(), 2);

        // Not on the company tab; nothing to show is said.
        tabs().setCurrentIndex(2);
        QVERIFY(!reachable("mnupřehled"));
        tabs().setCurrentIndex(0);
        // Empties the list by a search without a match. The overview then says that there is
        // nothing to show and opens no window, in the same way as the sum does.
        withDialog<OrderFieldSearch>([this] { TRIGGER_MENU(*list_, "mnuhledej"); },
                                     [](OrderFieldSearch& d) {
                                         test::setText(d, "txtretez", "nic takového");
                                         test::click(d, "cmdHledej");
                                     });
        TRIGGER_MENU(*list_, "mnupřehled");
        QCOMPARE(shownBoxes(), QStringList{"Upozornění: Není co zobrazit!"});
    }

    void cardInEachMode_data() {
        // The expected texts stand in the order they are printed, the order's part first and the
        // company's after it. The company's part is the same in each mode, so it is written once
        // and appended to the three rows.
        QTest::addColumn<OperatingMode>("mode");
        QTest::addColumn<QStringList>("expected");
        const QStringList company{"Podnik:   Firma \"Jih\" O'Neil",
                                  "Kontaktní osoba:   Jan",
                                  "Ulice:   Hlavní",
                                  "Město:   Brno",
                                  "PSČ:   602 00",
                                  "Telefon:   541",
                                  "FAX:   ***",
                                  "Mobil:   602",
                                  "E-mail:   a@b.cz",
                                  "IČO:   1",
                                  "DIČ:   CZ1"};
        QTest::newRow("revision technicians")
            << OperatingMode::Technicians
            << (QStringList{".", "Předmět revize:   Výchozí revize", "Datum:   13.12.2026",
                            "Ulice:   Dlouhá", "Město:   Praha", "Předchozí revize:   1.1.2020",
                            "Příští revize:   13.12.2028", "Cena:   99,99"} +
                company);
        QTest::newRow("general use")
            << OperatingMode::General
            << (QStringList{".", "Zakázka:   Výchozí revize", "Datum:   13.12.2026",
                            "Ulice:   Dlouhá", "Město:   Praha", "Cena:   99,99"} +
                company);
        // With an unknown mode neither caption for the subject fits, so that line is left out,
        // along with both revision dates. The rest of the order prints as usual.
        QTest::newRow("a damaged mode file")
            << OperatingMode::Unknown
            << (QStringList{".", "Datum:   13.12.2026", "Ulice:   Dlouhá", "Město:   Praha",
                            "Cena:   99,99"} +
                company);
    }
    void cardInEachMode() {
        QFETCH(OperatingMode, mode);
        QFETCH(QStringList, expected);
        // Gives the order a next revision, so that its line has something to print for technicians
        // and its absence in the other modes means something. Written before reopen(), so the new
        // window reads it.
        db_->execute("UPDATE \"Zakázky\" SET \"Příští_revize\" = " +
                     db_->dateSql(QString::number(QDate(2028, 12, 13).toJulianDay())) +
                     " WHERE \"Předmět_revize\" = 'Výchozí revize'");
        reopen(mode);
        ui::showWaitWindow();  // as the main menu shows it behind the list
        list_->recordset().moveTo(2);
        TRIGGER_MENU(*list_, "mnuaktual");
        QCOMPARE(prints(), expected);
        QVERIFY(!ui::isWaitWindowShown());
        // Positions: the price at (4500, 1800), the company line at y 2100.
        const auto at = [&](const QString& text) {
            const auto it = std::find(printed_->begin(), printed_->end(), "print " + text);
            return *std::prev(it, 2) + " " + *std::prev(it, 1);
        };
        QCOMPARE(at("Cena:   99,99"), QStringLiteral("x 4500 y 1800"));
        QCOMPARE(at("Podnik:   Firma \"Jih\" O'Neil"), QStringLiteral("x 1000 y 2100"));
        QCOMPARE(at("DIČ:   CZ1"), QStringLiteral("x 8000 y 3300"));
        if (mode == OperatingMode::Technicians) {
            QCOMPARE(at("Předchozí revize:   1.1.2020"), QStringLiteral("x 1000 y 1800"));
            QCOMPARE(at("Příští revize:   13.12.2028"), QStringLiteral("x 8000 y 1800"));
        }
        QCOMPARE(std::count(printed_->begin(), printed_->end(), "font Arial Narrow CE"),
                 mode == OperatingMode::Technicians ? 6
                 : mode == OperatingMode::General   ? 5
                                                    : 4);
    }

    // A company that no record has prints its labels alone.
    void orderOfAMissingCompanyPrints() {
        list_->recordset().moveTo(0);  // Měření, company Zmizelá
        TRIGGER_MENU(*list_, "mnuaktual");
        // The list is searched for whole texts, so this finds a label with nothing after it and
        // not one followed by a name. The card has to be finished too, as the last operation
        // shows.
        QVERIFY(prints().contains("Podnik:   "));
        QVERIFY(prints().contains("DIČ:   "));
        QCOMPARE(printed_->back(), QStringLiteral("enddoc"));
    }

    void listPagesByFive_data() {
        // The number is that of all orders in the list, the four of init() included. Five is just
        // the number that fits on a page, six the first that does not.
        QTest::addColumn<int>("orders");
        QTest::newRow("5: a page and an empty one") << 5;
        QTest::newRow("6: the sixth alone on page 2") << 6;
    }
    void listPagesByFive() {
        QFETCH(int, orders);
        // Starts at 5 because four orders exist already. The day follows the number, so "Další 5"
        // is of 5.1.2028 and "Další 6" of the day after, and both come behind the others in the
        // list by date.
        for (int i = 5; i <= orders; ++i)
            order(QStringLiteral("Další %1").arg(i), QDate(2028, 1, i), "Beta", "1");
        list_->reload();
        list_->recordset().moveTo(2);
        TRIGGER_MENU(*list_, "mnucelý");
        QCOMPARE(prints().filter("Strana").size(), 2);
        QCOMPARE(prints().filter("Předmět revize:").size(), orders);
        std::vector<QString> ys;
        // Collects the operation just before each subject line, which sets the height where an
        // order begins. The bound looks one entry ahead, so the last entry is never followed by a
        // read past the end.
        for (size_t k = 0; k + 1 < printed_->size(); ++k)
            if ((*printed_)[k + 1].startsWith("print Předmět revize:"))
                ys.push_back((*printed_)[k]);
        // The fifth order is the lowest on the first page. A sixth starts again at 1000 at the top
        // of the next one.
        QCOMPARE(ys[4], QStringLiteral("y 12200"));
        QVERIFY(std::find(printed_->begin(), printed_->end(), "y 14500") != printed_->end());
        const auto page2 = std::find(printed_->begin(), printed_->end(), "print - Strana  2 -");
        if (orders == 6) {
            QCOMPARE(ys[5], QStringLiteral("y 1000"));
            QVERIFY(std::find(page2, printed_->end(), "print Předmět revize:   Další 6") !=
                    printed_->end());
        } else {
            // With exactly five orders the second page carries its number and nothing else: the
            // end of the document follows at once.
            QCOMPARE(*std::next(page2), QStringLiteral("enddoc"));
        }
        QCOMPARE(list_->recordset().AbsolutePosition(), 2);
        // Two orders of one company print the same company, each below its own.
        QCOMPARE(prints().filter("Podnik:   Beta").size(), orders - 3);
    }
};

// Supplies main() with the application object that widgets need, and runs the tests. The include
// after it brings in the meta-object code for OrdersTest; a class with Q_OBJECT declared in a
// source file has to include it itself, or the program does not link.
QTEST_MAIN(OrdersTest)
#include "tst_orders.moc"
