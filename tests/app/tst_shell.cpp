// The shell: the main window with its menu and the mode it reads, the mode
// switch in the help window, the wait window around a modal window, the
// windows built once and kept for whoever needs them, splash, calendar, exit.

#include <sys/stat.h>

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

#include "TestDatabase.h"
#include "WindowTestHelpers.h"
#include "addresses/AddressBookWindow.h"
#include "app/BackupWindow.h"
#include "app/ExitWindow.h"
#include "app/HelpWindow.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/OpenWindows.h"
#include "app/SplashWindow.h"
#include "companies/CompaniesWindow.h"
#include "data/Clock.h"
#include "data/Recordset.h"
#include "diary/DiaryWindow.h"
#include "notebook/NoteDialog.h"
#include "notebook/NotebookWindow.h"
#include "orders/DueRevisions.h"
#include "orders/OrdersWindow.h"
#include "records/Records.h"
#include "settings/ModeFile.h"
#include "ui/lists/DeletedRecordsDialog.h"
#include "ui/services/MessageBox.h"
#include "ui/services/WaitWindow.h"
#include "ui/services/WindowTitles.h"

using namespace velinor;
using settings::OperatingMode;
using velinor::test::TestDatabase;

namespace {
// The caption for the technicians' mode is also the one the window is designed with, so it stays
// whenever the mode file says nothing the program knows.
const QString kTechnicians = QStringLiteral("Velinor  ( režim pro revizní techniky )");
const QString kGeneral = QStringLiteral("Velinor  ( režim pro všeobecné použití )");

// The answer for an absent file is the same word that the data rows use for "no file", so a test
// can compare the two directly and notice a file created by mistake.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A stand-in for a list: a dialog gone when it is closed.
QDialog& newDialog() {
    // Has no parent and no other owner: whoever opens it must close it, or it is not deleted.
    auto* dialog = new QDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return *dialog;
}
}  // namespace

// Each test gets its own database in its own folder, where the mode file and the backups go too.
// Those about the main window build it with loadMain(); others use a window or OpenWindows alone.
class ShellTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<app::MainWindow> main_;

    QString folder() const { return db_->folder(); }
    QString modePath() const { return QDir(folder()).filePath("rezim.dat"); }
    // Takes the bytes as they are, quotes and line end included, because the tests also check that
    // reading leaves them unchanged.
    void writeMode(const QByteArray& bytes) {
        QFile f(modePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Replaces the window of an earlier call, so references to that window and to its buttons are
    // dead afterwards. The caption is updated by hand because the window is not shown here, and it
    // would otherwise follow the mode only on the first showing.
    app::MainWindow& loadMain(std::vector<app::MainMenuEntry> entries = app::mainMenu()) {
        main_ = std::make_unique<app::MainWindow>(folder(), std::move(entries));
        main_->load();
        main_->updateCaption();
        return *main_;
    }
    // Looks in the window built last, so it needs a loadMain() before it.
    QPushButton& button(const char* name) { return test::child<QPushButton>(*main_, name); }

  private slots:
    void initTestCase() { test::speedUpWindowTests(); }
    void init() { db_ = std::make_unique<TestDatabase>(); }
    void cleanup() {
        // The window goes before the database whose folder it works in.
        main_.reset();
        db_.reset();
    }

    void modeFileGivesModeAndCaption_data() {
        QTest::addColumn<QByteArray>("content");  // "<missing>": no file
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("caption");
        // Without a file, or with an empty one, the mode is "1", the technicians' one.
        QTest::newRow("missing") << QByteArray("<missing>") << "1" << kTechnicians;
        QTest::newRow("empty") << QByteArray() << "1" << kTechnicians;
        QTest::newRow("quoted 0") << QByteArray("\"0\"\r\n") << "0" << kGeneral;
        // The text is kept as read, "00", while the mode it means is the same as for "0".
        QTest::newRow("two zeros") << QByteArray("\"00\"\r\n") << "00" << kGeneral;
        QTest::newRow("text: caption stays") << QByteArray("\"abc\"\r\n") << "abc" << kTechnicians;
    }
    void modeFileGivesModeAndCaption() {
        QFETCH(QByteArray, content);
        QFETCH(QString, mode);
        QFETCH(QString, caption);
        if (content != "<missing>") writeMode(content);
        app::MainWindow& main = loadMain();
        QCOMPARE(main.mode().text, mode);
        QCOMPARE(test::text(main, "txtRezim"), mode);
        QCOMPARE(main.windowTitle(), caption);
        // For the row without a file both sides are "<missing>".
        QCOMPARE(fileBytes(modePath()), content);  // reading never creates or changes the file
    }

    void switchWritesFiveBytesAndTheCaptionFollows() {
        app::MainWindow& main = loadMain();
        ui::DialogSeam seam;
        // The help window opened from its icon; each click asks one question.
        seam.onModal([&](QDialog& dialog) {
            auto& help = test::dialogAs<app::HelpWindow>(dialog);
            // The answer is laid ready before the question: switchMode() asks while it runs and
            // takes it from the seam.
            seam.answer(ui::Answer::Yes);
            help.switchMode();
            return 0;
        });
        // There is no mode file yet, so the program is in the technicians' mode and the question
        // offers the other one. The handler set above serves both openings.
        main.openHelp();
        QCOMPARE(seam.shown().size(), size_t(1));
        QVERIFY(
            seam.shown()[0].text.startsWith("Chcete přepnout do režimu pro VŠEOBECNÉ POUŽITÍ ?"));
        QCOMPARE(seam.shown()[0].title, QStringLiteral("Dotaz"));
        // A quote, the digit, a quote, a carriage return and a line feed: five bytes.
        QCOMPARE(fileBytes(modePath()), QByteArray("\"0\"\r\n"));
        // The main window takes over the new mode once the help is closed, without being loaded
        // again.
        QCOMPARE(main.mode().mode, OperatingMode::General);
        QCOMPARE(main.windowTitle(), kGeneral);

        // The second switch goes back, so the file is overwritten and not just created.
        main.openHelp();
        QCOMPARE(seam.shown().size(), size_t(2));
        QVERIFY(
            seam.shown()[1].text.startsWith("Chcete přepnout do režimu pro REVIZNÍ TECHNIKY ?"));
        QCOMPARE(fileBytes(modePath()), QByteArray("\"1\"\r\n"));
        QCOMPARE(main.mode().mode, OperatingMode::Technicians);
        QCOMPARE(main.windowTitle(), kTechnicians);
    }

    void switchAnsweredNoChangesNothing() {
        // Without the quotes that the program writes itself: had the refused switch rewritten the
        // file with the same mode, the bytes would differ.
        writeMode("0\r\n");
        app::HelpWindow help(folder(), settings::readMode(folder()));
        ui::DialogSeam seam;
        seam.answer(ui::Answer::No);
        help.switchMode();
        QCOMPARE(seam.shown().size(), size_t(1));
        QCOMPARE(fileBytes(modePath()), QByteArray("0\r\n"));
        QCOMPARE(help.mode().mode, OperatingMode::General);
    }

    void switchIgnoresUnknownMode() {
        writeMode("\"x\"\r\n");
        app::HelpWindow help(folder(), settings::readMode(folder()));
        ui::DialogSeam seam;
        // No answer is laid ready, as no question may come: from a mode it does not know, the
        // switch has no other one to offer.
        help.switchMode();
        QVERIFY(seam.shown().empty());
        QCOMPARE(fileBytes(modePath()), QByteArray("\"x\"\r\n"));
        QCOMPARE(help.mode().text, QStringLiteral("x"));
    }

    void switchThatCannotWriteKeepsTheMode() {
        const settings::ModeSetting mode = settings::readMode(folder());
        // The mode is read before this, while nothing bears the name. A folder in its place then
        // makes opening the file for writing fail, whatever rights the user has.
        QVERIFY(QDir(folder()).mkdir("rezim.dat"));  // a folder where the file should be
        app::HelpWindow help(folder(), mode);
        ui::DialogSeam seam;
        seam.answer(ui::Answer::Yes);
        help.switchMode();
        // The answer was yes, but the window may not claim a mode that was not saved.
        QCOMPARE(help.mode().mode, OperatingMode::Technicians);
    }

    // The help names the folder the data are really in, the companions of the
    // file and how to restore a backup; and the version.
    void helpWindow() {
        // The help text takes the version from the application, so it has to be set before the
        // text is made.
        QCoreApplication::setApplicationVersion("9.8");
        app::HelpWindow help(folder(), {});
        QCOMPARE(help.windowTitle(), QStringLiteral("Nápověda"));
        QVERIFY(test::child<QPlainTextEdit>(help, "Text1").isReadOnly());
        const QString text = app::HelpWindow::helpText(folder());
        // The text widget gives its lines back with a bare line feed, while helpText() ends them
        // with a carriage return too.
        QCOMPARE(test::text(help, "Text1"), QString(text).replace("\r\n", "\n"));
        QVERIFY(text.startsWith("O PROGRAMU\r\nVelinor 9.8, data ve složce " + folder() + "\r\n"));
        QVERIFY(text.contains("v jediném souboru velinor.mdb ve složce " + folder() + "."));
        QVERIFY(text.contains("velinor.mdb-wal"));
        QVERIFY(text.contains("velinor-query \"" + db_->path() + "\" --backup zaloha.mdb"));
        QVERIFY(text.contains("zálohovaný soubor zkopírujte přes velinor.mdb"));
        QVERIFY(!text.contains("složce programu"));
        QVERIFY(text.endsWith("\n"));
        QCOMPARE(test::text(help, "Label1"), QStringLiteral("+++"));
    }

    // The help scrolls by keys, wherever the focus is (the text takes none by Tab).
    void helpScrollsByKeys() {
        app::HelpWindow help(folder(), {});
        help.show();
        QApplication::setActiveWindow(&help);
        QVERIFY(QTest::qWaitForWindowActive(&help));
        QScrollBar* bar = test::child<QPlainTextEdit>(help, "Text1").verticalScrollBar();
        // There has to be something to scroll: with a text shorter than the window the bar would
        // stay at zero and the keys could prove nothing.
        QVERIFY(bar->maximum() > 0);
        // If no widget has the focus, the keys go to the window itself; both ways have to scroll.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &help;
        QTest::keyClick(focus, Qt::Key_PageDown);
        const int page = bar->value();
        QVERIFY(page > 0);
        QTest::keyClick(focus, Qt::Key_Down);
        // Says the positions on failure: after the page, after the line, and the largest possible
        // one.
        QVERIFY2(
            bar->value() > page,
            qPrintable(QStringLiteral("%1 %2 %3").arg(page).arg(bar->value()).arg(bar->maximum())));
        QTest::keyClick(focus, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(focus, Qt::Key_PageUp);
        // Leaving the very end proves Page Up; one page up from there need not reach the top, so
        // that is checked with Ctrl+Home.
        QVERIFY(bar->value() < bar->maximum());
        QTest::keyClick(focus, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(bar->value(), 0);
    }

    // Every list by keyboard: it opens with the grid taking the keys; Ctrl+T
    // sorts by the current cell's column and again the other way round, the
    // header's arrow showing which; Enter opens the record as Ctrl+E does
    // (also in the general-use mode); after the dialog the grid has the keys again.
    void everyListByKeyboard_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("editDialog");
        QTest::newRow("companies") << "Podnik"
                                   << "Podnik"
                                   << "frmEditacePodniku";
        QTest::newRow("orders") << "Zakázky"
                                << "Předmět_revize"
                                << "frmeditaceZakázky";
        QTest::newRow("address book") << "Adresář"
                                      << "Příjmení"
                                      << "frmEditaceAdres";
        QTest::newRow("diary") << "Diář"
                               << "Předmět"
                               << "frmEditaceDiáře";
        QTest::newRow("notebook") << "Zápisník"
                                  << "Předmět"
                                  << "frmEditaceZápisu";
    }
    void everyListByKeyboard() {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, editDialog);
        // Out of order, and in one field only. In Czech they sort Alfa, Bravo, Cedr, Čárka, so
        // both directions differ from the order of saving and Č shows whether it counts as a
        // letter of its own.
        for (const char* value : {"Bravo", "Alfa", "Čárka", "Cedr"})
            db_->append(table, {{field, QString::fromUtf8(value)}});
        for (const auto mode : {OperatingMode::Technicians, OperatingMode::General}) {
            // Built anew for each mode, so the second round starts with a freshly loaded window
            // and no sort left from the first. The records are the same four.
            app::OpenWindows windows(velinor::records::Records::open(db_->path()),
                                     [mode] { return mode; });
            // The branches give different window classes; the stated return type turns them all
            // into the common base that the rest of the test works with.
            ui::ListWindow& list = [&]() -> ui::ListWindow& {
                if (table == "Podnik") return windows.list<companies::CompaniesWindow>();
                if (table == "Zakázky") return windows.list<orders::OrdersWindow>();
                if (table == "Adresář") return windows.list<addresses::AddressBookWindow>();
                if (table == "Diář") return windows.list<diary::DiaryWindow>();
                return windows.list<notebook::NotebookWindow>();
            }();
            list.show();
            QApplication::setActiveWindow(&list);
            QVERIFY(QTest::qWaitForWindowActive(&list));
            ui::DataGrid& grid = list.grid();
            QCOMPARE(QApplication::focusWidget(), &grid);

            // Asked by name, as the field stands in a different column in each list. Ctrl+T sorts
            // by the column of the current cell, so the cell has to be set first.
            const int column = grid.recordsetModel().columnOfField(field);
            grid.setCurrentIndex(grid.model()->index(0, column));
            // Reads the grid anew at each call, since a sort changes what stands in these rows.
            const auto firstTwo = [&] {
                return QStringList{grid.model()->index(0, column).data().toString(),
                                   grid.model()->index(1, column).data().toString()};
            };
            QTest::keyClick(&grid, Qt::Key_T, Qt::ControlModifier);
            QCOMPARE(firstTwo(), (QStringList{"Alfa", "Bravo"}));
            QVERIFY(grid.horizontalHeader()->isSortIndicatorShown());
            QCOMPARE(grid.horizontalHeader()->sortIndicatorSection(), column);
            QCOMPARE(grid.horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
            QTest::keyClick(&grid, Qt::Key_T, Qt::ControlModifier);
            // Descending: Čárka, Cedr, Bravo, Alfa. The steps below count on these rows.
            QCOMPARE(firstTwo(), (QStringList{"Čárka", "Cedr"}));
            QCOMPARE(grid.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

            ui::DialogSeam seam;
            QStringList opened;
            seam.onModal([&](QDialog& dialog) {
                // Notes which dialog was opened and over which record, by the first of the
                // record's values. The dialog itself is neither filled in nor saved, so the
                // records stay as they are for the next round.
                opened << dialog.objectName() + " " +
                              list.currentRecordAsShown().section(',', 0, 0);
                return 0;
            });
            // From the first row to the second, which holds Cedr.
            QTest::keyClick(&grid, Qt::Key_Down);
            QTest::keyClick(&grid, Qt::Key_Return);
            QCOMPARE(opened, QStringList{editDialog + " Cedr"});
            QCOMPARE(QApplication::focusWidget(), &grid);
            // A double-click opens the record clicked.
            const QRect cell = grid.visualRect(grid.model()->index(2, column));
            // visualRect() counts from the grid's viewport, so the mouse events go there and not
            // to the grid. A single click comes first, as it does with a real mouse.
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
            QCOMPARE(opened.size(), 2);
            // The third row, although the current one was the second: the click has moved the list
            // before the dialog opened.
            QCOMPARE(opened.last(), editDialog + " Bravo");
            QCOMPARE(QApplication::focusWidget(), &grid);
            list.close();
        }
    }

    // On a server the help names the server and the backup command for it,
    // never the password, and says the folder holds only the mode file, once there is one.
    void helpOnAServer() {
        // The address holds two passwords, one for the user and one for the key, and the checks
        // below look for both of them in the text.
        const auto server = data::DatabaseAddress::server(
            "host=kancelar.local port=5433 dbname=velinor user=jana password=tajne "
            "sslpassword=klicove-heslo");
        const QString text = app::HelpWindow::helpText(folder(), server);
        QVERIFY2(text.contains("data na serveru (kancelar.local:5433, databáze velinor)"),
                 qPrintable(text));
        // The command repeats the address without its secrets, so it can be copied as it stands.
        QVERIFY(
            text.contains("velinor-query --server \"host=kancelar.local port=5433 "
                          "dbname=velinor user=jana\" --backup zaloha.mdb"));
        QVERIFY(text.contains("velinor-query zaloha.mdb --copy-to \"host=kancelar.local"));
        QVERIFY(text.contains("Do složky " + folder() +
                              " program ukládá jen režim programu, do souboru rezim.dat, který "
                              "vznikne při prvním přepnutí režimu."));
        QVERIFY(!text.contains("tajne"));
        QVERIFY(!text.contains("klicove-heslo") && !text.contains("sslpassword"));
        // The log beside the file concerns a database in a file; on a server there is nothing of
        // the kind to copy.
        QVERIFY(!text.contains("velinor.mdb-wal"));
        // The parts of the help that do not depend on where the data are stay in.
        QVERIFY(text.contains("DVA REŽIMY PROGRAMU"));
    }

    // F1 opens the help; Tab reaches the help icon and, in the help, the mode
    // switch, and Enter presses them.
    void helpAndTheSwitchByKeyboard() {
        app::MainWindow& main = loadMain();
        main.show();
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));
        ui::DialogSeam seam;
        QStringList opened;
        // Gathered over both openings and checked at the end: QVERIFY leaves a function without a
        // value, which a handler that returns a number cannot do.
        bool switchTakesTab = true;
        seam.onModal([&](QDialog& dialog) {
            opened << dialog.objectName();
            auto& help = test::dialogAs<app::HelpWindow>(dialog);
            auto& modeSwitch = test::child<QAbstractButton>(help, "Label1");
            switchTakesTab = switchTakesTab && (modeSwitch.focusPolicy() & Qt::TabFocus);
            modeSwitch.setFocus();
            // Refused, so the mode stays the same and the second opening meets the same state.
            seam.answer(ui::Answer::No);
            QTest::keyClick(&modeSwitch, Qt::Key_Return);
            return 0;
        });
        // F1 works from the window itself. The second opening comes from the icon, focused as Tab
        // would do and pressed with Enter.
        QTest::keyClick(&main, Qt::Key_F1);
        auto& icon = test::child<QAbstractButton>(main, "ImgNápověda");
        QVERIFY(icon.focusPolicy() & Qt::TabFocus);
        icon.setFocus();
        QTest::keyClick(&icon, Qt::Key_Return);
        QCOMPARE(opened, (QStringList{"frmNápověda", "frmNápověda"}));
        QVERIFY(switchTakesTab);
        // Two openings, two questions: Enter has pressed the switch both times.
        QCOMPARE(seam.shown().size(), size_t(2));  // the switch asked each time
        QVERIFY(seam.shown()[1].text.startsWith("Chcete přepnout do režimu"));
    }

    void theMenuOpensEveryListAndTheCalendar() {
        loadMain();
        for (const char* name :
             {"cmdZakázky", "cmdPodniky", "cmdDiář", "cmdKalendář", "cmdAdresy", "cmdZápisník"})
            QVERIFY2(button(name).isEnabled(), name);
        QVERIFY(button("cmdZakázky").isDefault());
        QCOMPARE(button("cmdZápisník").text(), QStringLiteral("Zá&pisník"));
        QCOMPARE(button("cmdPodniky").text(), QStringLiteral("Seznam &podniků"));
        // A row without a window stays disabled.
        auto entries = app::mainMenu();
        // Empties the function that would open the window; the third row is the diary.
        entries[2].open = {};
        // Builds a second main window from the changed rows, and button() looks in that one from
        // here on.
        loadMain(entries);
        QVERIFY(!button("cmdDiář").isEnabled());
        QVERIFY(button("cmdAdresy").isEnabled());
    }

    // The wait window stays behind the modal window until it is closed.
    void waitWindowAroundAModalWindow() {
        // A menu of one row whose window is an empty dialog, so the test does not depend on what a
        // real list does while it opens.
        loadMain({{.button = "cmdAdresy",
                   .caption = "&Adresář",
                   .picture = "addresses",
                   .row = 0,
                   .column = 0,
                   .open = [](app::OpenWindows&) -> QDialog& { return newDialog(); }}});
        ui::DialogSeam seam;
        bool waitShownMeanwhile = false;
        seam.onModal([&](QDialog& dialog) {
            // Has to be read inside the handler: once click() returns, the modal window is over
            // and the wait window is gone.
            waitShownMeanwhile = ui::isWaitWindowShown();
            dialog.close();
            return 0;
        });
        button("cmdAdresy").click();
        QVERIFY(waitShownMeanwhile);
        QVERIFY(!ui::isWaitWindowShown());
    }

    // A list the order dialog needed is built hidden; the menu later shows that
    // very window, without loading it again. Closed, it is gone.
    void aListBuiltForAnotherWindowIsTheOneTheMenuShows() {
        app::OpenWindows windows(velinor::records::Records::open(db_->path()),
                                 [] { return OperatingMode::Technicians; });
        auto& hidden = windows.list<companies::CompaniesWindow>();
        QVERIFY(!hidden.isVisible());
        // Saved behind the window that is already loaded, to tell a second load from none: a
        // loaded list would have it.
        db_->append("Podnik", {{"Podnik", "Nový"}});
        hidden.recordset().AddNew();  // as the add dialog does
        hidden.recordset().Fields("Podnik").setValue(QStringLiteral("Aardvark"));
        hidden.recordset().Update();
        // A guarded pointer, which turns null when the window is deleted.
        QPointer<companies::CompaniesWindow> shown(&windows.list<companies::CompaniesWindow>());
        QCOMPARE(shown.data(), &hidden);
        // The one record is "Aardvark", added through the window's own recordset.
        QCOMPARE(shown->recordset().RecordCount(), 1);  // no new load: "Nový" is not there
        shown->show();
        shown->close();
        // A window that deletes itself on closing just posts the deletion; without a running event
        // loop it has to be delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shown.isNull());
        // A new window, loaded now, and so with both records.
        QCOMPARE(windows.list<companies::CompaniesWindow>().recordset().RecordCount(), 2);
    }

    // F5 reloads every list as its reload command does: what another program
    // saved meanwhile shows up.
    void f5ReloadsEveryList_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::newRow("companies") << "Podnik"
                                   << "Podnik";
        QTest::newRow("orders") << "Zakázky"
                                << "Předmět_revize";
        QTest::newRow("address book") << "Adresář"
                                      << "Příjmení";
        QTest::newRow("diary") << "Diář"
                               << "Předmět";
        QTest::newRow("notebook") << "Zápisník"
                                  << "Předmět";
    }
    void f5ReloadsEveryList() {
        QFETCH(QString, table);
        QFETCH(QString, field);
        db_->append(table, {{field, "První"}});
        app::OpenWindows windows(velinor::records::Records::open(db_->path()),
                                 [] { return OperatingMode::Technicians; });
        // Functions, not windows: asking for a list builds it, and just the one that the row names
        // should be opened.
        const std::map<QString, std::function<ui::ListWindow&()>> open{
            {"Podnik",
             [&]() -> ui::ListWindow& { return windows.list<companies::CompaniesWindow>(); }},
            {"Zakázky", [&]() -> ui::ListWindow& { return windows.list<orders::OrdersWindow>(); }},
            {"Adresář",
             [&]() -> ui::ListWindow& { return windows.list<addresses::AddressBookWindow>(); }},
            {"Diář", [&]() -> ui::ListWindow& { return windows.list<diary::DiaryWindow>(); }},
            {"Zápisník",
             [&]() -> ui::ListWindow& { return windows.list<notebook::NotebookWindow>(); }},
        };
        ui::ListWindow& list = open.at(table)();
        list.show();
        list.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        QCOMPARE(list.recordset().RecordCount(), 1);
        // Goes through the test's own connection, as a change by another program would.
        db_->append(table, {{field, "Druhý"}});
        QTest::keyClick(&list, Qt::Key_F5);
        // Compared without waiting: the reload is finished when the key press has been handled.
        QCOMPARE(list.recordset().RecordCount(), 2);
        list.close();
    }

    // What a list remembers (the date search's dates) outlasts its window and
    // starts afresh when the main window loads.
    void listMemoryLastsTheRun() {
        app::MainWindow& main = loadMain();
        ui::DialogSeam seam;
        // What the list remembered when it opened. The handler reads it first and then stores a
        // date, so each opening shows what the one before it left behind.
        std::optional<QDate> seen;
        seam.onModal([&](QDialog& dialog) {
            auto& list = test::dialogAs<orders::OrdersWindow>(dialog);
            seen = list.rememberedDates().from;
            list.rememberedDates().from = QDate(2024, 5, 2);
            dialog.close();
            return 0;
        });
        button("cmdZakázky").click();
        QCOMPARE(seen, std::nullopt);
        button("cmdZakázky").click();
        // The first window is closed, yet its date is there for the second one.
        QCOMPARE(seen, QDate(2024, 5, 2));
        // Loading the main window starts a new run: the same click finds no date again, though the
        // window before it has stored one.
        main.load();
        button("cmdZakázky").click();
        QCOMPARE(seen, std::nullopt);
    }

    // Shown where nothing activates it, the main window still takes its caption from the mode.
    // The reminder: counted beside the window with the clock set, told in one
    // line over no control, and opening the orders list on what falls due;
    // nothing in the general-use mode, nor when nothing falls due.
    void reminderOfTheRevisionsComingDue() {
        // Set before any window is built, because the revisions are counted from this day.
        data::ScopedToday today(QDate(2026, 12, 13));
        // The same subject throughout, so that the company alone tells the revisions apart.
        const auto order = [&](const char* company, QDate date, QDate next) {
            db_->append("Zakázky", {{"Podnik", QString::fromUtf8(company)},
                                    {"Předmět_revize", QStringLiteral("Hromosvod")},
                                    {"Datum", date},
                                    {"Příští_revize", next}});
        };
        app::MainWindow& none = loadMain();
        // The count runs beside the window; without waiting for it, a hidden reminder might just
        // mean that it has not finished.
        QTRY_VERIFY(!none.isCountingDueRevisions());
        QVERIFY(button("lblRevize").isHidden());

        // Thirty days from 13 December 2026 reach to 12 January 2027. Alfa is past its date, Beta
        // falls within, and Delta is beyond. Gama would fall within too, but its newer order of 1
        // December has moved the next revision to 2029. That leaves one and one.
        order("Alfa", QDate(2023, 1, 5), QDate(2026, 1, 5));      // passed
        order("Beta", QDate(2023, 12, 20), QDate(2026, 12, 20));  // within 30 days
        order("Gama", QDate(2023, 12, 21), QDate(2026, 12, 21));  // within 30 days
        order("Gama", QDate(2026, 12, 1), QDate(2029, 12, 1));    // … taken on already
        order("Delta", QDate(2024, 6, 1), QDate(2027, 6, 1));     // later
        // A new window, since the first one counted before these orders were saved.
        app::MainWindow& main = loadMain();
        main.show();
        QTRY_VERIFY(!main.isCountingDueRevisions());
        QPushButton& reminder = button("lblRevize");
        QTRY_VERIFY(reminder.isVisible());
        const orders::DueCounts counts =
            orders::countDueRevisions(db_->address(), QDate(2026, 12, 13), 30);
        QCOMPARE(counts.soon, 1);
        QCOMPARE(counts.overdue, 1);
        QCOMPARE(reminder.text(), QStringLiteral("K revizi do 30 dnů: 1, po termínu: 1"));
        // Compared with the other buttons that are visible; a hidden one may share the place.
        for (QPushButton* other : main.findChildren<QPushButton*>())
            if (other != &reminder && other->isVisible())
                QVERIFY2(!other->geometry().intersects(reminder.geometry()),
                         qPrintable(other->objectName()));

        ui::DialogSeam seam;
        QStringList shown;
        seam.onModal([&](QDialog& dialog) {
            auto& list = test::dialogAs<orders::OrdersWindow>(dialog);
            // Read through the recordset of the opened list, so the order of the rows is checked
            // as well: the overdue one first.
            for (int row = 0; row < list.recordset().RecordCount(); ++row)
                shown
                    << list.recordset().valueAt(row, list.recordset().fieldIndex("Podnik")).text();
            dialog.close();
            return 0;
        });
        reminder.click();
        QCOMPARE(shown, (QStringList{"Alfa", "Beta"}));

        writeMode("\"0\"\r\n");  // the general-use mode: no reminder
        // The same orders are still there, so it is the mode alone that keeps the reminder hidden.
        app::MainWindow& general = loadMain();
        QTRY_VERIFY(!general.isCountingDueRevisions());
        QVERIFY(button("lblRevize").isHidden());
    }

    // The day's first start backs the file up beside the window; F8 opens
    // the backups, whose restore puts the backup's records back and keeps
    // the records as they were aside; the main window then works on the
    // restored records. A backup that fails is said once, with its reason.
    void aBackupAtTheDaysFirstStartAndARestore() {
        // The day gives the backup its file name and the date in the window and the messages.
        const data::ScopedToday today(QDate(2026, 12, 14));
        // Saved before the window is shown, so the backup contains it; the one saved later must be
        // missing from it.
        db_->append("Zápisník", {{"Předmět", "zálohovaná"}});
        app::MainWindow& main = loadMain();
        ui::DialogSeam seam;
        main.show();
        QTRY_VERIFY(!main.isBackingUp());
        const QString backup = QDir(folder()).filePath("zalohy/velinor-2026-12-14.mdb");
        QVERIFY(QFileInfo::exists(backup));
        QVERIFY(seam.shown().empty());

        db_->append("Zápisník", {{"Předmět", "pozdější"}});
        QStringList seen;  // the backup's row as the window showed it
        seam.onModal([&](QDialog& dialog) {
            auto& backups = test::dialogAs<app::BackupWindow>(dialog);
            const QTableWidget& grid = backups.grid();
            // The numbers of records come in one by one while the window is open, and "…" stands
            // where one is still awaited. Column 6 is the last of them. If the wait runs out, the
            // extra entry makes the size check below fail.
            if (!QTest::qWaitFor(
                    [&] { return !backups.isCounting() && grid.item(0, 6)->text() != "…"; }))
                seen << "still counting";
            for (int c = 0; c < grid.columnCount(); ++c)
                seen << grid.horizontalHeaderItem(c)->text() + "=" + grid.item(0, c)->text();
            seen << QString::number(grid.rowCount());
            // For the question whether to replace the present records, which the button asks.
            seam.answer(ui::Answer::Yes);
            test::click(backups, "cmdobnovit");
            return 0;
        });
        QTest::keyClick(&main, Qt::Key_F8);
        // Takes the handler away, as it would treat any further modal window as the backups.
        seam.onModal({});
        // Seven columns and the number of rows.
        QCOMPARE(seen.size(), 8);
        QCOMPARE(seen.last(), QStringLiteral("1"));
        QCOMPARE(seen[0], QStringLiteral("Datum=14.12.2026"));
        QVERIFY2(seen[1].startsWith("Velikost=") && seen[1].endsWith(" kB"), qPrintable(seen[1]));
        QCOMPARE(seen.mid(2, 5),
                 (QStringList{"Podniky=0", "Zakázky=0", "Adresář=0", "Diář=0", "Zápisník=1"}));
        QVERIFY2(test::shownBoxes(seam).last().startsWith(
                     "Zálohy: Záznamy jsou obnoveny ze zálohy ze dne 14.12.2026."),
                 qPrintable(test::shownBoxes(seam).join("\n")));
        QCOMPARE(test::shownBoxes(seam)
                     .filter("Nahradit všechny současné záznamy těmi ze zálohy ze dne 14.12.2026?")
                     .size(),
                 1);
        // The later record is gone from the database, as it was not in the backup.
        QCOMPARE(db_->rows("SELECT Zápisník.Předmět FROM Zápisník"), QStringList{"zálohovaná"});
        const QStringList aside = QDir(folder() + "/zalohy").entryList({"velinor-pred-obnovou-*"});
        QCOMPARE(aside.size(), 1);
        // Both records are in the copy put aside, so it was made before the restore replaced them.
        QCOMPARE(test::rowsOf(data::DatabaseAddress(folder() + "/zalohy/" + aside.front()),
                              "SELECT Zápisník.Předmět FROM Zápisník"),
                 (QStringList{"zálohovaná", "pozdější"}));

        // A folder of backups that cannot be made: said once, the program goes on.
        main_.reset();
        QDir(folder() + "/zalohy").removeRecursively();
        // A plain file under the folder's name: no folder can be made there, so the backup must
        // fail.
        QFile blocker(folder() + "/zalohy");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The messages of the restore are dropped, so that the count below holds those of this
        // start alone.
        seam.clearShown();
        app::MainWindow& again = loadMain();
        again.show();
        QTRY_VERIFY(!again.isBackingUp());
        QCOMPARE(seam.shown().size(), size_t(1));
        QVERIFY2(seam.shown().front().text.startsWith("Dnešní záloha databáze se nepodařila") &&
                     seam.shown().front().text.contains("není složka"),
                 qPrintable(seam.shown().front().text));
    }

    // velinor.mdb alone is what a user copies to a stick or a new computer:
    // once the copies of the program that had it open are closed, it holds
    // every record, whatever helpers (the reminder's count, the day's backup)
    // each copy had open, and no log stays beside it.
    void closedCopiesLeaveEveryRecordInTheFileAlone() {
        // Writes through the connection of the given copy, as that program would. The subject goes
        // between single quotes unchanged, so it must not contain one.
        const auto note = [](app::MainWindow& copy, const QString& subject) {
            copy.records().database().execute("INSERT INTO \"Zápisník\" (\"Předmět\") VALUES ('" +
                                              subject.toStdString() + "')");
        };
        // Returns once the backup and the count are over, since both open the file too. The result
        // of the wait is dropped here, as the function returns the window; the test checks the
        // state right after.
        const auto opened = [this] {
            auto copy = std::make_unique<app::MainWindow>(folder(), app::mainMenu());
            copy->load();
            copy->show();
            (void)QTest::qWaitFor(
                [&] { return !copy->isBackingUp() && !copy->isCountingDueRevisions(); });
            return copy;
        };
        auto first = opened();
        auto second = opened();
        QVERIFY(!first->isBackingUp() && !second->isCountingDueRevisions());
        // By turns, so that the changes of both copies lie mixed in the same log.
        for (int k = 0; k < 40; ++k) {
            note(*first, QStringLiteral("první %1").arg(k));
            note(*second, QStringLiteral("druhá %1").arg(k));
        }
        const QString wal = db_->path() + "-wal";
        // The test has a point only if there are changes outside the file itself.
        QVERIFY(QFileInfo(wal).size() > 0);
        // Closing one copy must neither lose its changes nor stop the other one from writing.
        first.reset();  // the other copy still has the file open
        note(*second, QStringLiteral("po zavření první"));
        second.reset();
        // The last connection to close folds the log into the file and removes it, and the shared
        // index "-shm" with it. One forgotten helper connection would leave both lying there.
        QVERIFY(!QFileInfo::exists(wal));
        QVERIFY(!QFileInfo::exists(db_->path() + "-shm"));

        QTemporaryDir stick;
        const QString copied = stick.filePath("velinor.mdb");
        // The file alone, without its companions, as a user would take it.
        QVERIFY(QFile::copy(db_->path(), copied));
        QCOMPARE(test::rowsOf(data::DatabaseAddress(copied),
                              "SELECT Zápisník.Předmět FROM Zápisník WHERE Zápisník.Předmět Like "
                              "\"*první*\"")
                     .size(),
                 41);
        // Forty from each copy and the one after the first was closed: 81.
        QCOMPARE(
            test::rowsOf(data::DatabaseAddress(copied), "SELECT Zápisník.ID FROM Zápisník").size(),
            81);
    }

    // A program left open: what it saved reaches velinor.mdb itself a moment
    // later, not only the log beside it.
    void anOpenProgramFoldsItsChangesIntoTheFile() {
        // Shortened so that the test need not wait long. The delay belongs to the class and not to
        // one window, so it is set back at the end.
        records::Records::setFoldDelay(10);
        app::MainWindow& main = loadMain();
        main.show();
        // Saved through the main window's own records, as its lists do, and the window stays open
        // to the end.
        auto notes = main.records().recordset("SELECT Zápisník.Předmět FROM Zápisník");
        notes->AddNew();
        notes->Fields("Předmět").setValue(QStringLiteral("uložená za chodu"));
        notes->Update();
        QTemporaryDir stick;
        const QString copied = stick.filePath("velinor.mdb");
        // The condition is run again until it holds, and each try takes a fresh copy without the
        // log. The old one is removed first because QFile::copy() does not overwrite.
        QTRY_VERIFY([&] {
            QFile::remove(copied);
            return QFile::copy(db_->path(), copied) &&
                   test::rowsOf(data::DatabaseAddress(copied),
                                "SELECT Zápisník.Předmět FROM Zápisník") ==
                       QStringList{"uložená za chodu"};
        }());
        records::Records::setFoldDelay(3000);
    }

    // On a dark desktop the backups button keeps dark letters on its light
    // face, and it stands beside the help icon, not over it.
    void theBackupsButtonOnADarkDesktop() {
        // The palette belongs to the whole application and would reach the tests that follow, so
        // it is kept to be put back.
        const QPalette before = QApplication::palette();
        QPalette dark = before;
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            dark.setColor(role, QColor(0x35, 0x35, 0x35));
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            dark.setColor(role, Qt::white);
        // Set before the window is built, so the button takes its colours as it would on such a
        // desktop.
        QApplication::setPalette(dark);
        app::MainWindow& main = loadMain();
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        auto& backups = button("cmdZálohy");
        auto& help = test::child<QAbstractButton>(main, "ImgNápověda");
        QVERIFY(!backups.geometry().intersects(help.geometry()));
        // Below the last row of the menu.
        QVERIFY(backups.geometry().top() >= button("cmdZápisník").geometry().bottom());
        // Drawn into an image, because the colours that count are those on the screen, whatever
        // the palette says.
        const QImage face = backups.grab().toImage();
        int darkPixels = 0;
        // Counts the pixels darker than 80 on a scale up to 255. White letters on a light face
        // would leave next to none.
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x) darkPixels += qGray(face.pixel(x, y)) < 80;
        // Put back before the result is checked, since a failed check leaves the test at once.
        QApplication::setPalette(before);
        QVERIFY2(darkPixels > 20, qPrintable(QString::number(darkPixels)));
    }

    // Every window is wide enough for its whole title.
    void windowsShowTheirWholeTitles() {
        // Before the windows are shown, as the fitting happens on showing. It stays on for the
        // rest of the run, and calling it again does nothing.
        ui::keepTitlesWhole();
        db_->append("Zápisník", {{"Předmět", "Poznámka"}});
        app::OpenWindows windows(velinor::records::Records::open(db_->path()),
                                 [] { return OperatingMode::Technicians; });
        auto& notes = windows.list<notebook::NotebookWindow>();
        notebook::NoteDialog add(notes, ui::EditPurpose::Add);
        // A long title set before the first showing, so the dialog has to be widened as it
        // appears.
        add.setWindowTitle(QStringLiteral("Editace nového záznamu zápisníku"));
        ui::DeletedRecordsDialog bin(notes);
        // The two are of different classes; the list of plain widget pointers lets one loop take
        // both.
        for (QWidget* window : std::initializer_list<QWidget*>{&add, &bin}) {
            window->show();
            // The same measure that the fitting uses, so the two cannot disagree about the font or
            // the controls.
            QVERIFY2(window->width() >= ui::titleBarWidth(window->windowTitle()),
                     qPrintable(window->windowTitle()));
            window->hide();
        }
    }

    // F8 over a folder with a pipe and a link to it among the backups: they
    // are listed as unusable, never opened, and the window closes at once.
    void theBackupsWindowNeverWaitsForAPipe() {
        const QString backupsFolder = QDir(this->folder()).filePath("zalohy");
        QVERIFY(QDir().mkpath(backupsFolder));
        // Opening a pipe for reading waits until someone writes to it, which nobody does here. The
        // name is that of a real backup, so the window does list it.
        QCOMPARE(
            ::mkfifo(QDir(backupsFolder).filePath("velinor-2026-12-12.mdb").toUtf8().constData(),
                     0600),
            0);
        // A link looks like another backup, and opening it would end up at the same pipe.
        QVERIFY(QFile::link(QDir(backupsFolder).filePath("velinor-2026-12-12.mdb"),
                            QDir(backupsFolder).filePath("velinor-2026-12-11.mdb")));
        QElapsedTimer timer;
        timer.start();
        {
            // Lives in a block of its own, so that closing it falls within the measured time as
            // well.
            app::BackupWindow window(db_->path(), QDir(this->folder()).filePath("zalohy.ini"));
            QTRY_VERIFY(!window.isCounting());
            const QTableWidget& grid = window.grid();
            QCOMPARE(grid.rowCount(), 2);
            // The reason stands where the first number of records would be.
            for (int row = 0; row < 2; ++row)
                QVERIFY2(grid.item(row, 2)->text().startsWith("nepoužitelná: "),
                         qPrintable(grid.item(row, 2)->text()));
        }
        QVERIFY(timer.elapsed() < 10000);
    }

    void captionFollowsTheModeOnFirstShowing() {
        writeMode("\"0\"\r\n");
        // Built without loadMain(), which would update the caption itself and hide what this test
        // looks for.
        main_ = std::make_unique<app::MainWindow>(folder(), app::mainMenu());
        main_->load();
        QCOMPARE(main_->windowTitle(), kTechnicians);  // as designed, until shown
        main_->show();
        QCOMPARE(main_->windowTitle(), kGeneral);
    }

    // Enter presses the focused button; with the focus on no button, the default one.
    void enterPressesTheFocusedButton() {
        QStringList opened;
        // Two rows that note their names instead of opening real lists. The number of rows so far
        // gives the column, 0 and then 1, so the buttons stand side by side.
        std::vector<app::MainMenuEntry> entries;
        for (const char* name : {"cmdZakázky", "cmdPodniky"})
            entries.push_back({.button = name,
                               .caption = name,
                               .picture = "orders",
                               .row = 0,
                               .column = int(entries.size()),
                               .open = [&opened, name](app::OpenWindows&) -> QDialog& {
                                   opened << QString::fromUtf8(name);
                                   return newDialog();
                               }});
        app::MainWindow& main = loadMain(entries);
        main.show();
        QApplication::setActiveWindow(&main);
        ui::DialogSeam seam;
        seam.onModal([](QDialog& dialog) {
            dialog.close();
            return 0;
        });
        button("cmdPodniky").setFocus();
        QTest::keyClick(&button("cmdPodniky"), Qt::Key_Return);
        button("cmdPodniky").clearFocus();
        // With no button focused, the key goes to the window, which presses its default button,
        // "cmdZakázky". This is the Enter of the number pad; the one before was the main one.
        QTest::keyClick(&main, Qt::Key_Enter);
        QCOMPARE(opened, (QStringList{"cmdPodniky", "cmdZakázky"}));
    }

    void calendarOpensAtToday() {
        data::ScopedToday today(QDate(2031, 7, 4));
        ui::DialogSeam seam;
        QDate shown, first, last;
        QString title;
        // The calendar is gone after the click, so its values are copied while it is open and
        // compared afterwards.
        seam.onModal([&](QDialog& dialog) {
            auto& calendar = test::child<QCalendarWidget>(dialog, "Kalendář");
            shown = calendar.selectedDate();
            first = calendar.minimumDate();
            last = calendar.maximumDate();
            title = dialog.windowTitle();
            dialog.close();
            return 0;
        });
        loadMain();
        button("cmdKalendář").click();
        QCOMPARE(shown, QDate(2031, 7, 4));
        QCOMPARE(title, QStringLiteral("Kalednář"));
        // The days that can be picked run from 2000 to the end of 2200.
        QCOMPARE(first, QDate(2000, 1, 1));
        QCOMPARE(last, QDate(2200, 12, 31));
    }

    void splashOpensTheMainWindowAndGoes() {
        // Any widget will do as the window to follow: the splash just calls the function it was
        // given.
        QWidget next;
        QPointer<app::SplashWindow> splash(new app::SplashWindow([&] { next.show(); }));
        splash->setAttribute(Qt::WA_DeleteOnClose);
        splash->load();
        splash->show();
        QVERIFY(splash->isWaiting());
        QCOMPARE(splash->waitMilliseconds(), 2500);
        // Ends the wait at once, so the test need not sit through the two and a half seconds.
        splash->finish();
        QVERIFY(next.isVisible());
        // Closing has only posted the deletion; it is carried out here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(splash.isNull());
    }

    void closingTheMainWindowShowsTheExitWindow() {
        app::MainWindow& main = loadMain();
        main.show();
        main.close();
        app::ExitWindow* goodbye = nullptr;
        // The main window hands out no pointer to the exit window, so it is looked for among all
        // top-level windows. It must be visible, as one left hidden would not count.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* exit = qobject_cast<app::ExitWindow*>(w); exit && exit->isVisible())
                goodbye = exit;
        QVERIFY(goodbye);
        QVERIFY(!main.isVisible());
        QVERIFY(goodbye->isWaiting());
        QCOMPARE(goodbye->waitMilliseconds(), 3500);
        QCOMPARE(test::text(*goodbye, "Label1"), QStringLiteral("Loučí se  -  Kvarton"));
        // It is still waiting, so it is deleted by hand instead of staying on the screen during
        // the tests that follow.
        delete goodbye;
    }
};

// The windows and the focus need a full QApplication, which this creates.
QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
