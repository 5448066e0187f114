// The companies list through its window and dialogs, answered through the
// seam: the single delete with its usage check, the delete of unused
// companies, the add and edit dialogs, the company search, the printouts.

#include <QCollator>
#include <QTabWidget>
#include <QtTest>
#include <limits>

#include "PrintedPdf.h"
#include "TestDatabase.h"
#include "WindowTestHelpers.h"
#include "companies/CompaniesWindow.h"
#include "companies/CompanyAddDialog.h"
#include "companies/CompanyEditDialog.h"
#include "companies/CompanyQueries.h"
#include "companies/CompanyRenameDialog.h"
#include "companies/CompanySearch.h"
#include "data/RecordSource.h"
#include "ui/printing/Printer.h"
#include "ui/services/MessageBox.h"

using namespace velinor;
using companies::CompaniesWindow;
using companies::CompanyAddDialog;
using companies::CompanyEditDialog;
using companies::CompanyRenameDialog;
using companies::CompanySearch;
using velinor::test::TestDatabase;

namespace {
// These texts carry the box's title before the colon, because test::shownBoxes joins title and
// text that way and the tests compare the joined string.
const QString kInUse =
    QStringLiteral("Chyba: Na záznam, který chcete smazat se vážou data v seznamu objednávek!");
const QString kLimit =
    QStringLiteral("Informace: V databázi podniků musí zůstat alespoň jeden záznam!");
const QString kQuestion = QStringLiteral("Dotaz: Chcete opravdu smazat tuto větu ?");
// The fields besides the name, eleven of them. addWithOnlyANameMarksTheRest builds its query from
// this list and expects eleven "***" in return, so a field added here changes that count too.
const QString kOtherFields[] = {"Ulice", "Město",  "PSČ", "Kontakt", "Telefon", "Fax",
                                "Mobil", "E-mail", "IČO", "DIČ",     "Poznámka"};
}  // namespace

// Fixture of the suite: init gives each test, and each row of a data-driven one, a fresh database,
// seam, printer record and window. The helpers drive the window through its menu commands, and the
// checks then read either the window (names, current, counter) or the table itself (tableNames,
// db_->rows).
class CompaniesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db_;
    // Declared between the database and the window: members are destroyed in reverse order, so the
    // window goes before the seam and the database it works with.
    std::unique_ptr<ui::DialogSeam> seam_;
    std::unique_ptr<CompaniesWindow> list_;
    // Shared with the printers that the factory makes, so what was printed can still be read after
    // a printer is gone.
    std::shared_ptr<std::vector<QString>> printed_;

    // The names as the grid shows them, in its order and under its current search; tableNames asks
    // the database instead and sees companies the search hides.
    QStringList names() const { return test::columnTexts(list_->grid(), 0); }
    QString current() const {
        return list_->recordset().Fields(QStringLiteral("Podnik")).value().toText();
    }
    // The label is filled later from the event loop, even with the delay of 0 set in initTestCase,
    // so tests wait for it with QTRY_COMPARE rather than compare at once.
    QString counter() const { return test::text(*list_, "lblPočet"); }
    QStringList shownBoxes() const { return test::shownBoxes(*seam_); }
    QStringList tableNames() const {
        return db_->rows("SELECT Podnik.Podnik FROM Podnik ORDER BY Podnik.Podnik");
    }
    // Adds a company with a value in each field. The defaults matter to the tests: street and town
    // appear in the delete question, and "Jan" and "Praha" are what the searches must not match.
    void company(const QString& name, const QString& street = "Hlavní",
                 const QString& town = "Praha", const QString& contact = "Jan") {
        db_->append("Podnik", {{"Podnik", name},
                               {"Ulice", street},
                               {"Město", town},
                               {"PSČ", "110 00"},
                               {"Kontakt", contact},
                               {"Telefon", "123"},
                               {"Fax", "***"},
                               {"Mobil", "604"},
                               {"E-mail", "a@b.cz"},
                               {"IČO", "1"},
                               {"DIČ", "CZ1"},
                               {"Poznámka", "pozn."}});
    }
    // An order that names the company by its text, which is what makes the company count as used.
    void order(const QString& companyName) {
        db_->append("Zakázky", {{"Předmět_revize", "Revize"}, {"Podnik", companyName}});
    }
    // Binds the shared helper to this test's seam. The helper takes its handler off again after
    // the dialog, so a later dialog does not meet the previous test code.
    template <class Dialog>
    void withDialog(const std::function<void()>& open, const std::function<void(Dialog&)>& work) {
        test::withDialog<Dialog>(*seam_, open, work);
    }
    // Runs a whole search through the dialog. The option is the button's place among the dialog's
    // option buttons, not the number in its object name: 0 name, 1 contact person, 2 town, 3
    // street, the last being named "Option1(1)".
    void search(int option, const QString& typed) {
        withDialog<CompanySearch>([this] { TRIGGER_MENU(*list_, "mnuhledej"); },
                                  [&](CompanySearch& d) {
                                      test::options(d)[option]->setChecked(true);
                                      test::setText(d, "txtretez", typed);
                                      test::click(d, "cmdHledej");
                                  });
    }
    void add(const std::function<void(CompanyAddDialog&)>& work) {
        withDialog<CompanyAddDialog>([this] { TRIGGER_MENU(*list_, "mnupřidat"); }, work);
    }
    // The answer is queued before the command is triggered, since the question is asked while the
    // trigger runs. The message that may follow a Yes (in use, last record) needs no answer of its
    // own.
    void deleteCurrent() {
        seam_->answer(ui::Answer::Yes);
        TRIGGER_MENU(*list_, "mnusmaž");
    }
    // Queues the answers in the order the questions come: the question first, then the warning.
    // Answers not asked for stay in the seam until cleanup drops it.
    void deleteUnused(std::initializer_list<ui::Answer> answers) {
        for (ui::Answer a : answers) seam_->answer(a);
        TRIGGER_MENU(*list_, "mnutotal");
    }
    // Opens the window on whatever the table holds now, so the records of init have to be in place
    // before; changes made later with execute or company need a reload or a search to show.
    void open() {
        list_ = std::make_unique<CompaniesWindow>(
            ui::ListContext{.records = velinor::records::Records::open(db_->address())});
        list_->load();
        list_->show();
    }

  private slots:
    // Both settings are static, so setting them once before the first window serves the whole
    // suite.
    void initTestCase() { test::speedUpWindowTests(); }

    void init() {
        db_ = std::make_unique<TestDatabase>();
        // The order of insertion fixes the IDs that later queries rely on: Chata 1, Alfa 2, Beta
        // 3, Čedok 4, Delta 5, and the next company added gets 6. It differs from the name order
        // on purpose of the sort checks: shown, they stand as Alfa, Beta, Čedok, Delta, Chata, at
        // positions 0 to 4.
        for (const char* name : {"Chata", "Alfa", "Beta", "Čedok", "Delta"}) company(name);
        order("Beta");
        order("beta  ");  // the same company to the engine: case and trailing blanks ignored
        seam_ = std::make_unique<ui::DialogSeam>();
        printed_ = std::make_shared<std::vector<QString>>();
        // The lambda reads printed_ when a printer is asked for, so printers made during one test
        // write to the same list.
        ui::setPrinterFactory([this] { return std::make_unique<ui::RecordingPrinter>(printed_); });
        open();
    }

    // The window is closed while the seam and the printer factory still stand. The factory
    // captures this object and must not outlive the test; the database stays until the next init
    // replaces it.
    void cleanup() {
        list_.reset();
        ui::setPrinterFactory({});
        seam_.reset();
    }

    // "Přejmenovat podnik…": the name typed over the old one; a name taken
    // is refused as an add refuses it, the dialog keeping what was typed;
    // the list and the orders follow.
    void renameACompanyByKeyboard() {
        list_->recordset().moveTo(1);  // Beta, named by two orders
        // What the dialog shows is collected here and compared after it closes: a failing QCOMPARE
        // inside the lambda would return from the lambda only, not from the test.
        QStringList seen;
        withDialog<CompanyRenameDialog>(
            [this] { TRIGGER_MENU(*list_, "mnupřejmenuj"); },
            [&](CompanyRenameDialog& d) {
                // QApplication::focusWidget gives a widget only while one of the program's windows
                // is active, so the dialog is activated and waited for before focus is read and
                // keys are sent.
                QApplication::setActiveWindow(&d);
                QVERIFY(QTest::qWaitForWindowActive(&d));
                auto& box = test::child<QLineEdit>(d, "txtnázev");
                seen << box.text()
                     << (QApplication::focusWidget() == &box ? "typing" : "elsewhere");
                // Differs from the existing "Čedok" in letter case alone, which still counts as
                // the same name.
                test::typeText(&box, "čedok");  // over the selected name
                QTest::keyClick(&box, Qt::Key_Return);
                seen << (d.isVisible() ? "open" : "closed") << box.text();
                // Selects what the refused attempt left, so that the typing replaces "čedok"
                // instead of adding to it.
                box.selectAll();
                test::typeText(&box, "Beta Elektro");
                QTest::keyClick(&box, Qt::Key_Return);
                seen << (d.isVisible() ? "open" : "closed");
            });
        QCOMPARE(seen, (QStringList{"Beta", "typing", "open", "čedok", "closed"}));
        QCOMPARE(shownBoxes(), QStringList{"Chyba: Stejný název podniku již existuje!"});
        // The renamed company keeps its place here because "Beta Elektro" still sorts between Alfa
        // and Čedok.
        QCOMPARE(names(), (QStringList{"Alfa", "Beta Elektro", "Čedok", "Delta", "Chata"}));
        // Both orders follow, including the one stored as "beta  ", and both get the new spelling.
        QCOMPARE(db_->rows("SELECT Zakázky.Podnik FROM Zakázky"),
                 (QStringList{"Beta Elektro", "Beta Elektro"}));
        QCOMPARE(list_->recordset().AbsolutePosition(), 1);
    }

    void opensSortedByNameWithItsLook() {
        QCOMPARE(list_->windowTitle(), QStringLiteral("Seznam podniků"));
        // Czech order: Č is a letter of its own before D, and "Ch" is a letter sorted after H,
        // which puts Chata last.
        QCOMPARE(names(), (QStringList{"Alfa", "Beta", "Čedok", "Delta", "Chata"}));
        QCOMPARE(list_->grid().model()->columnCount(), 13);
        QCOMPARE(list_->grid().model()->headerData(8, Qt::Horizontal).toString(),
                 QStringLiteral("E-mail"));
        auto& tabs = test::child<QTabWidget>(*list_, "SSTabPodniky");
        QCOMPARE(tabs.tabText(0), QStringLiteral("Seznam"));
        QCOMPARE(tabs.tabText(1), QStringLiteral("Detail"));
        // The detail labels follow the current record, and that is the first in sort order, Alfa,
        // not the first inserted.
        QCOMPARE(test::text(*list_, "Label13"), QStringLiteral("Alfa"));
        QCOMPARE(test::text(*list_, "Label23"), QStringLiteral("Jan"));
        QCOMPARE(test::text(*list_, "txtpozn"), QStringLiteral("pozn."));
        QVERIFY(list_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));  // can be enlarged
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 5"));
    }

    void deleteOfAUsedCompanyIsRefused() {
        // Lets the count started by opening run out. Otherwise the check at the end could not tell
        // a count scheduled by the delete from that first one.
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 5"));
        list_->recordset().moveTo(1);  // Beta
        deleteCurrent();
        // The use check comes after the user has confirmed: the question with name, street and
        // town is shown first, then the refusal.
        QCOMPARE(shownBoxes(), (QStringList{kQuestion + "\n\nBeta, Hlavní, Praha", kInUse}));
        QCOMPARE(seam_->shown().back().icon, ui::BoxIcon::Error);
        QCOMPARE(tableNames().size(), 5);
        QCOMPARE(current(), QStringLiteral("Beta"));
        // The bar counts from one while moveTo and AbsolutePosition count from zero, so position 1
        // reads "2".
        QCOMPARE(list_->bar().caption(), QStringLiteral("2"));
        QVERIFY(!list_->isRecordCountScheduled());
    }

    // After a delete the record that followed becomes current: Čedok at position 2 gives way to
    // Delta. With none following, as for Chata at the end, the list steps back to the new last
    // one.
    void deleteOfAnUnusedCompanyStepsOn() {
        list_->recordset().moveTo(2);  // Čedok
        deleteCurrent();
        QCOMPARE(names(), (QStringList{"Alfa", "Beta", "Delta", "Chata"}));
        QCOMPARE(current(), QStringLiteral("Delta"));
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 4"));
        list_->recordset().MoveLast();
        deleteCurrent();
        QCOMPARE(current(), QStringLiteral("Delta"));  // the new last one
    }

    // The limit goes by the records shown, not by the table: with the search leaving Alfa alone,
    // the delete is refused although four more companies exist. Alfa has no orders, so the use
    // check cannot be the cause.
    void theOnlyCompanyShownIsNeverDeleted() {
        search(0, "Alf");
        QCOMPARE(names(), QStringList{"Alfa"});
        // Empties the seam's record, so the comparison below sees the boxes of the delete alone.
        seam_->clearShown();
        deleteCurrent();
        QCOMPARE(shownBoxes(), (QStringList{kQuestion + "\n\nAlfa, Hlavní, Praha", kLimit}));
        QCOMPARE(tableNames().size(), 5);
    }

    void deleteUnusedAnsweredNo_data() {
        // How many questions are answered Yes before the No: 0 stops at the question, 1 at the
        // warning.
        QTest::addColumn<int>("yeses");
        QTest::newRow("first question") << 0;
        QTest::newRow("last warning") << 1;
    }
    void deleteUnusedAnsweredNo() {
        QFETCH(int, yeses);
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 5"));
        // Moves away from the first record, so that standing on Alfa at the end proves the command
        // moved there itself.
        list_->recordset().MoveLast();
        // A marker in place of the count. The label reading 5 again shows that the count was
        // redone although nothing was deleted; the wait above keeps the opening count from
        // overwriting the marker.
        test::child<QLabel>(*list_, "lblPočet").setText("?");
        deleteUnused(yeses ? std::initializer_list<ui::Answer>{ui::Answer::Yes, ui::Answer::No}
                           : std::initializer_list<ui::Answer>{ui::Answer::No});
        // One box for each Yes and one for the No. The cast gives both sides of QCOMPARE the same
        // type, which it requires.
        QCOMPARE(int(seam_->shown().size()), yeses + 1);
        QCOMPARE(
            seam_->shown()[0].text,
            QStringLiteral(
                "Chcete opravdu smazat všechny podniky, které nejsou použity v seznamu zakázek ?"));
        if (yeses) {
            QCOMPARE(seam_->shown()[1].title, QStringLiteral("Varování !"));
            QCOMPARE(seam_->shown()[1].icon, ui::BoxIcon::Warning);
            QVERIFY(seam_->shown()[1].text.contains("VELINOR.MDB"));
        }
        QCOMPARE(tableNames().size(), 5);
        QCOMPARE(current(), QStringLiteral("Alfa"));  // the first, before any question
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 5"));
    }

    void deleteUnusedKeepsTheUsedOnes() {
        deleteUnused({ui::Answer::Yes, ui::Answer::Yes});
        QCOMPARE(tableNames(), QStringList{"Beta"});
        QCOMPARE(names(), QStringList{"Beta"});
        QCOMPARE(current(), QStringLiteral("Beta"));
        QCOMPARE(seam_->shown().size(), size_t(2));  // no limit message: Beta stays anyway
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 1"));
    }

    // With no orders left, no company is protected by use. The records go in list order, Alfa to
    // Delta, and the one left at the end, Chata, is kept with the limit message.
    void deleteUnusedWhenNoneIsUsedKeepsTheLast() {
        db_->execute("DELETE FROM \"Zakázky\"");
        deleteUnused({ui::Answer::Yes, ui::Answer::Yes});
        QCOMPARE(tableNames(), QStringList{"Chata"});
        // The two questions were shown too; the filter picks out the limit message and proves that
        // it came once.
        QCOMPARE(shownBoxes().filter("alespoň jeden"), QStringList{kLimit});
        QCOMPARE(current(), QStringLiteral("Chata"));
    }

    // The unused company stands last here. It may still go, since the used Beta before it stays,
    // and the current record has to step back from the deleted end to Beta.
    void deleteUnusedOfTwoTheFirstUsed() {
        db_->execute("DELETE FROM \"Podnik\" WHERE \"Podnik\" IN ('Alfa', 'Čedok', 'Chata')");
        // The statement ran past the window, which would otherwise still list the deleted
        // companies.
        list_->reload();
        QCOMPARE(names(), (QStringList{"Beta", "Delta"}));
        deleteUnused({ui::Answer::Yes, ui::Answer::Yes});
        QCOMPARE(names(), QStringList{"Beta"});
        QCOMPARE(current(), QStringLiteral("Beta"));
        QCOMPARE(tableNames(), QStringList{"Beta"});
    }

    // The command walks the shown list. Čedok has no orders either, but the search hides it, so it
    // survives together with the used Beta.
    void deleteUnusedExaminesOnlyTheFoundOnes() {
        search(0, "a");  // all but Čedok: Alfa, Beta, Delta, Chata
        deleteUnused({ui::Answer::Yes, ui::Answer::Yes});
        QCOMPARE(tableNames(), (QStringList{"Beta", "Čedok"}));
    }

    // With no record to start from, the command ends in the general error box before it asks
    // anything: one box is shown and the two queued answers are not used.
    void deleteUnusedOnAnEmptyListFails() {
        search(0, "nic takového");
        seam_->clearShown();
        deleteUnused({ui::Answer::Yes, ui::Answer::Yes});
        QCOMPARE(shownBoxes().size(), 1);
        QVERIFY(shownBoxes()[0].startsWith("Chyba!: Došlo k neočekávané chybě!!!"));
        QCOMPARE(tableNames().size(), 5);
    }

    // A name alone is enough to add a company, and the boxes left empty are stored as "***". The
    // quotes and the apostrophe in the name check on the way that it reaches the table unchanged.
    void addWithOnlyANameMarksTheRest() {
        search(0, "Bet");
        add([](CompanyAddDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Přidání nového záznamu"));
            d.setBoxText("txtzadání(1)", "Omega \"Plus\" O'Neil");
            test::click(d, "cmdOK");
        });
        // At the end of the shown list, though it does not match the search.
        QCOMPARE(names(), (QStringList{"Beta", "Omega \"Plus\" O'Neil"}));
        QCOMPARE(current(), QStringLiteral("Omega \"Plus\" O'Neil"));
        // The counter counts the shown list: Beta, found by the search, and the new company.
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 2"));
        QString query = "SELECT Podnik.Podnik";
        // The hyphen in E-mail would read as a minus in the query text, so that field goes in
        // brackets.
        for (const QString& field : kOtherFields)
            query += ", Podnik." + (field == "E-mail" ? "[E-mail]" : field);
        // The five companies of init hold the IDs 1 to 5, so the new one is 6.
        query += " FROM Podnik WHERE Podnik.ID = 6";
        QCOMPARE(db_->rows(query),
                 QStringList{"Omega \"Plus\" O'Neil|" + QStringList(11, "***").join('|')});
    }

    // Every box goes to its own field, whatever row it stands on.
    void everyBoxToItsField() {
        // Box numbers do not follow the order of the fields: 1 is the name and 0 the contact
        // person. Each value is the name of its own field, except for the company's name, so two
        // boxes swapped by mistake show at once in the stored record and in the edit dialog.
        const std::vector<std::pair<QString, QString>> boxes = {
            {"txtzadání(1)", "Nový"},  {"txtzadání(0)", "Kontakt"}, {"txtzadání(2)", "Ulice"},
            {"txtzadání(3)", "Město"}, {"txtzadání(4)", "PSČ"},     {"txtzadání(5)", "Telefon"},
            {"txtzadání(6)", "Fax"},   {"txtzadání(7)", "Mobil"},   {"txtzadání(8)", "E-mail"},
            {"txtzadání(9)", "IČO"},   {"txtzadání(10)", "DIČ"},    {"txtpozn", "Poznámka"}};
        add([&](CompanyAddDialog& d) {
            for (const auto& [box, text] : boxes) d.setBoxText(box, text);
            test::click(d, "cmdOK");
        });
        QCOMPARE(
            db_->rows("SELECT Podnik.Kontakt, Podnik.Ulice, Podnik.Město, Podnik.PSČ, "
                      "Podnik.Telefon, Podnik.Fax, Podnik.Mobil, Podnik.[E-mail], Podnik.IČO, "
                      "Podnik.DIČ, Podnik.Poznámka FROM Podnik WHERE Podnik.Podnik = \"Nový\""),
            QStringList{"Kontakt|Ulice|Město|PSČ|Telefon|Fax|Mobil|E-mail|IČO|DIČ|Poznámka"});
        // An added company is put at the end of the list whatever its name, so the last record is
        // the new one.
        list_->recordset().MoveLast();
        withDialog<CompanyEditDialog>([this] { TRIGGER_MENU(*list_, "mnuedituj"); },
                                      [&](CompanyEditDialog& d) {
                                          // The edit dialog has no box for the name, and asking it
                                          // for txtzadání(1) throws, so that pair is left out.
                                          for (const auto& [box, text] : boxes)
                                              if (box != "txtzadání(1)")
                                                  QCOMPARE(d.boxText(box), text);
                                          test::click(d, "cmdStorno");
                                      });
    }

    // The rows match against the contacts and towns that searchOptions sets below. The match
    // ignores letter case: "o" finds Ota (Alfa, Beta) as well as Bob (Chata, Delta), but not
    // Čedok's Jan.
    void searchOptions_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("name") << 0 << "e" << QStringList{"Beta", "Čedok", "Delta"};
        QTest::newRow("contact person")
            << 1 << "o" << QStringList{"Chata", "Delta", "Alfa", "Beta"};
        QTest::newRow("town") << 2 << "n" << QStringList{"Chata", "Beta"};  // Brno, Znojmo
    }
    void searchOptions() {
        QFETCH(int, option);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        // These changes need no reload, because the search that follows reads the records anew.
        db_->execute(
            "UPDATE \"Podnik\" SET \"Kontakt\" = 'Ota', \"Město\" = 'Znojmo' "
            "WHERE \"Podnik\" = 'Beta'");
        db_->execute(
            "UPDATE \"Podnik\" SET \"Kontakt\" = 'Bob', \"Město\" = 'Brno' "
            "WHERE \"Podnik\" = 'Chata'");
        db_->execute("UPDATE \"Podnik\" SET \"Kontakt\" = 'Ota' WHERE \"Podnik\" = 'Alfa'");
        db_->execute("UPDATE \"Podnik\" SET \"Kontakt\" = 'Bob' WHERE \"Podnik\" = 'Delta'");
        search(option, typed);
        // Equal size and every expected name present means the same set. The order is left out
        // here because two companies can share a contact, and their order between themselves is
        // not fixed.
        QCOMPARE(names().size(), found.size());
        for (const QString& name : found) QVERIFY2(names().contains(name), qPrintable(name));
        // Sorted by the searched field.
        const int column = QList<int>{0, 4, 2}[option];
        QStringList values;
        for (int row = 0; row < names().size(); ++row)
            values << list_->grid().model()->index(row, column).data().toString();
        QStringList sorted = values;
        // Sorts a copy with the Czech rules and expects no change. The sort is stable, so values
        // that compare equal, such as Bob and Bob, stay as the list had them.
        QCollator czech(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        std::stable_sort(sorted.begin(), sorted.end(), [&](const QString& a, const QString& b) {
            return czech.compare(a, b) < 0;
        });
        QCOMPARE(values, sorted);
    }

    void emailHeaderSortsAndReloadReturns() {
        db_->execute("UPDATE \"Podnik\" SET \"E-mail\" = 'z@z.cz' WHERE \"Podnik\" = 'Alfa'");
        list_->reload();
        search(0, "a");  // Alfa, Beta, Delta, Chata
        list_->grid().headerClicked(8);
        QCOMPARE(names().last(), QStringLiteral("Alfa"));
        QVERIFY(list_->dataSource().recordSource().endsWith(" Order By [E-mail]"));
        // This command drops both the search and the chosen sort: Čedok is back, the order is by
        // name again, and the base text has no condition left.
        TRIGGER_MENU(*list_, "mnureset");
        QCOMPARE(names(), (QStringList{"Alfa", "Beta", "Čedok", "Delta", "Chata"}));
        QCOMPARE(list_->currentBaseText(), companies::queries::baseQuery);
    }

    // Names that the engine holds equal to the stored Čedok: the same text, another letter case,
    // and blanks at the end.
    void duplicateNamesAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("same") << "Čedok";
        QTest::newRow("other letter case") << "ČEDOK";
        QTest::newRow("trailing blanks") << "čedok  ";
    }
    void duplicateNamesAreRefused() {
        QFETCH(QString, name);
        search(0, "Alf");  // the check covers the whole table, not the list
        // Stays false if the dialog never reaches the test code, so the check below fails then as
        // well.
        bool untouched = false;
        add([&](CompanyAddDialog& d) {
            d.setBoxText("txtzadání(1)", name);
            d.setBoxText("txtzadání(2)", "Nová");
            test::click(d, "cmdOK");
            // A refusal leaves the dialog open with its boxes as typed. The third box must still
            // be empty: the "***" for blank fields may not show up in a dialog that was not saved.
            untouched = d.isVisible() && d.boxText("txtzadání(1)") == name &&
                        d.boxText("txtzadání(2)") == "Nová" && d.boxText("txtzadání(3)").isEmpty();
        });
        QVERIFY(untouched);
        QCOMPARE(shownBoxes(), QStringList{"Chyba: Stejný název podniku již existuje!"});
        QCOMPARE(tableNames().size(), 5);
    }

    // Only a truly empty box counts as no name. Three blanks are accepted, so there is one message
    // for the first OK and a sixth company after the second.
    void emptyNameIsRefusedBlanksAreAName() {
        add([](CompanyAddDialog& d) {
            test::click(d, "cmdOK");
            QVERIFY(d.isVisible());
            d.setBoxText("txtzadání(1)", "   ");
            test::click(d, "cmdOK");
        });
        QCOMPARE(shownBoxes(), QStringList{"Informace: Nebyl zadán název podniku!"});
        QCOMPARE(seam_->shown()[0].icon, ui::BoxIcon::Question);
        QCOMPARE(tableNames().size(), 6);
    }

    // The two dialogs limit their boxes differently. Adding holds the e-mail (box 8) and DIČ (box
    // 10) to 22 characters and leaves name and contact person open; editing does not limit the
    // e-mail. A maxLength of the largest int stands for no limit.
    void boxesAndTheirLimits() {
        add([](CompanyAddDialog& d) {
            QCOMPARE(d.boxAs<QLineEdit>("txtzadání(8)")->maxLength(), 22);
            QCOMPARE(d.boxAs<QLineEdit>("txtzadání(1)")->maxLength(),
                     std::numeric_limits<int>::max());
            QCOMPARE(d.boxAs<QLineEdit>("txtzadání(0)")->maxLength(),
                     std::numeric_limits<int>::max());
            QCOMPARE(d.boxAs<QLineEdit>("txtzadání(10)")->maxLength(), 22);
            QCOMPARE(d.label("Label1(8)")->text(), QStringLiteral("Kontaktní osoba:"));
            // Labels and boxes are numbered independently: label 8 belongs to box 0. The buddy
            // link is what ties them together for the keyboard and for assistive technology.
            QCOMPARE(d.label("Label1(8)")->buddy(), d.box("txtzadání(0)"));
            test::click(d, "cmdStorno");
        });
        list_->recordset().moveTo(3);  // Delta
        withDialog<CompanyEditDialog>(
            [this] { TRIGGER_MENU(*list_, "mnuedituj"); },
            [](CompanyEditDialog& d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Editace záznamu"));
                QCOMPARE(d.boxAs<QLineEdit>("txtzadání(8)")->maxLength(),
                         std::numeric_limits<int>::max());
                // The name cannot be changed by editing, so the dialog has no such box; changing
                // it is the rename command's work, which also updates the orders.
                QVERIFY_THROWS_EXCEPTION(std::out_of_range, d.box("txtzadání(1)"));
                test::click(d, "cmdStorno");
            });
        QCOMPARE(tableNames().size(), 5);
    }

    void editRewritesAllButTheName() {
        // As in the refused delete, the opening count must be over before the last check can say
        // that the edit scheduled none.
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 5"));
        list_->recordset().moveTo(3);  // Delta
        withDialog<CompanyEditDialog>(
            [this] { TRIGGER_MENU(*list_, "mnuedituj"); },
            [](CompanyEditDialog& d) {
                QCOMPARE(d.boxText("txtzadání(2)"), QStringLiteral("Hlavní"));
                QCOMPARE(d.boxText("txtpozn"), QStringLiteral("pozn."));
                // Emptying a box stores "***", as leaving it empty does when adding. The address
                // below has 43 characters, more than the 22 the add dialog takes, and must be
                // stored in full.
                d.setBoxText("txtzadání(2)", "");
                d.setBoxText("txtzadání(8)", "velmi.dlouha.adresa@nejaka-firma.example.cz");
                test::click(d, "cmdOK");
            });
        QCOMPARE(db_->rows("SELECT Podnik.Podnik, Podnik.Ulice, Podnik.[E-mail] FROM Podnik "
                           "WHERE Podnik.ID = 5"),
                 QStringList{"Delta|***|velmi.dlouha.adresa@nejaka-firma.example.cz"});
        QCOMPARE(current(), QStringLiteral("Delta"));
        // The detail page shows the changed street at once, without a reload.
        QCOMPARE(test::text(*list_, "Label14"), QStringLiteral("***"));
        QVERIFY(!list_->isRecordCountScheduled());  // the counter is not refreshed after an edit
    }

    // The dialog opens even without a current record, so the test can press OK; two general error
    // boxes are expected in all.
    void editOnAnEmptyListFailsTwice() {
        search(0, "nic takového");
        seam_->clearShown();
        withDialog<CompanyEditDialog>([this] { TRIGGER_MENU(*list_, "mnuedituj"); },
                                      [](CompanyEditDialog& d) { test::click(d, "cmdOK"); });
        QCOMPARE(shownBoxes().size(), 2);
        for (const QString& box : shownBoxes())
            QVERIFY(box.startsWith("Chyba!: Došlo k neočekávané chybě!!!"));
    }

    void searchByStreetSortsByStreet() {
        db_->execute("UPDATE \"Podnik\" SET \"Ulice\" = 'Zahradní' WHERE \"Podnik\" = 'Alfa'");
        db_->execute("UPDATE \"Podnik\" SET \"Ulice\" = 'Dlouhá' WHERE \"Podnik\" = 'Chata'");
        list_->reload();
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 5"));
        withDialog<CompanySearch>([this] { TRIGGER_MENU(*list_, "mnuhledej"); },
                                  [](CompanySearch& d) {
                                      const auto options = test::options(d);
                                      QCOMPARE(options[0]->text(), QStringLiteral("Názvu podniku"));
                                      QCOMPARE(options[3]->text(), QStringLiteral("Ulice"));
                                      QCOMPARE(options[3]->objectName(),
                                               QStringLiteral("Option1(1)"));
                                      QVERIFY(options[0]->isChecked());
                                      // Refused with a message, but the dialog stays open, so the
                                      // second attempt goes on in the same one.
                                      test::click(d, "cmdHledej");  // nothing typed
                                      options[3]->setChecked(true);
                                      test::setText(d, "txtretez", "d");
                                      test::click(d, "cmdHledej");
                                  });
        QCOMPARE(shownBoxes(),
                 QStringList{"Chyba: Nebyl zadán požadovaný řetězec, podle kterého se má hledat!"});
        // "d" matches Dlouhá and Zahradní in either letter case, and the result is sorted by
        // street: Dlouhá (Chata) comes before Zahradní (Alfa), the reverse of the name order.
        QCOMPARE(names(), (QStringList{"Chata", "Alfa"}));  // Dlouhá, Zahradní
        // The text is compared literally, with its two blanks before WHERE.
        QCOMPARE(list_->currentBaseText(),
                 companies::queries::baseQuery + "  WHERE (((Podnik.Ulice) Like \"*d*\"))");
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 2"));
        list_->grid().headerClicked(0);  // the sort keeps the search
        QCOMPARE(names(), (QStringList{"Alfa", "Chata"}));
    }

    // A name with quotes is added, found, checked for use, deleted and printed.
    void namesWithQuotes() {
        // Holds both kinds of quotes, so a query that failed to escape either one would break at
        // some step of this test.
        const QString name = "Firma \"Jih\" O'Neil";
        add([&](CompanyAddDialog& d) {
            d.setBoxText("txtzadání(1)", name);
            test::click(d, "cmdOK");
        });
        search(0, "\"Jih\"");
        QCOMPARE(names(), QStringList{name});
        order(name);
        QVERIFY(list_->usedByOrders(name));
        // The use check compares as the engine does, without regard to letter case and trailing
        // blanks; the next line shows that the beginning of a name is not a match.
        QVERIFY(list_->usedByOrders("firma \"jih\" o'neil "));
        QVERIFY(!list_->usedByOrders("Firma \"Jih"));
        list_->printCurrent();
        QVERIFY(std::find(printed_->begin(), printed_->end(), "print Podnik:   " + name) !=
                printed_->end());
        // The order made above would have the delete refused as in use, so the orders go first.
        db_->execute("DELETE FROM \"Zakázky\"");
        // The search left this company alone in the list, where the limit would refuse its delete;
        // this relies on the reload bringing the others back.
        list_->reload();
        // Looks the row up by name, so the test does not depend on where this name sorts.
        list_->recordset().moveTo(int(names().indexOf(name)));
        deleteCurrent();
        QVERIFY(!tableNames().contains(name));
    }

    // Whoever opens the add dialog hears the new name once it is saved (the
    // order dialog puts it into its company box).
    void addHandsTheNewNameOver() {
        QString handedOver;
        seam_->onModal([&](QDialog& dialog) {
            auto& d = test::dialogAs<CompanyAddDialog>(dialog);
            // Connected before OK is clicked, because the signal comes during the click; the name
            // is taken from the dialog while it still exists.
            connect(&d, &ui::EditDialog::saved, this, [&] { handedOver = d.newName(); });
            d.setBoxText("txtzadání(1)", "Aardvark");
            test::click(d, "cmdOK");
            return 0;
        });
        ui::openModal<CompanyAddDialog>(*list_);
        // The handler refers to a local variable of this test, so it is taken off before the test
        // ends.
        seam_->onModal({});
        QCOMPARE(handedOver, QStringLiteral("Aardvark"));
        // Sorted, Aardvark would stand first; being last shows again that an added company goes to
        // the end until the next reload.
        QCOMPARE(names().last(), QStringLiteral("Aardvark"));
    }

    // The whole record is compared, so a change in the order of font, size and position calls
    // fails here as much as a changed text. After the name at y 1000 and the contact at 1500 come
    // three rows at 1800, 2100 and 2400, in columns at x 1000, 4500 and 8000.
    void cardPrintsTheCurrentCompany() {
        list_->recordset().moveTo(2);  // Čedok
        TRIGGER_MENU(*list_, "mnutiskaktual");
        const std::vector<QString> expected = {"font Arial Narrow CE",
                                               "portrait",
                                               "size 14",
                                               "x 0",
                                               "y 0",
                                               "print .",
                                               "font Arial Narrow CE",
                                               "size 14",
                                               "x 1000",
                                               "y 1000",
                                               "print Podnik:   Čedok",
                                               "size 11",
                                               "x 1000",
                                               "y 1500",
                                               "print Kontaktní osoba:   Jan",
                                               "font Arial Narrow CE",
                                               "size 11",
                                               "x 1000",
                                               "y 1800",
                                               "print Ulice:   Hlavní",
                                               "size 11",
                                               "x 4500",
                                               "y 1800",
                                               "print Město:   Praha",
                                               "size 11",
                                               "x 8000",
                                               "y 1800",
                                               "print PSČ:   110 00",
                                               "size 11",
                                               "x 1000",
                                               "y 2100",
                                               "print Telefon:   123",
                                               "size 11",
                                               "x 4500",
                                               "y 2100",
                                               "print FAX:   ***",
                                               "size 11",
                                               "x 8000",
                                               "y 2100",
                                               "print Mobil:   604",
                                               "size 11",
                                               "x 1000",
                                               "y 2400",
                                               "print E-mail:   a@b.cz",
                                               "size 11",
                                               "x 4500",
                                               "y 2400",
                                               "print IČO:   1",
                                               "size 11",
                                               "x 8000",
                                               "y 2400",
                                               "print DIČ:   CZ1",
                                               "enddoc"};
        QCOMPARE(*printed_, expected);
        QCOMPARE(current(), QStringLiteral("Čedok"));
        QCOMPARE(list_->windowTitle(), QStringLiteral("Seznam podniků"));
    }

    // The page is turned after the seventh company without asking whether another follows. Seven
    // companies therefore give a second page that carries its page number alone, and eight give a
    // second page with one company.
    void listPrintoutPagesBySeven_data() {
        QTest::addColumn<int>("companies");
        QTest::addColumn<int>("pages");
        QTest::newRow("7: a page and an empty one") << 7 << 2;
        QTest::newRow("8: the eighth alone on page 2") << 8 << 2;
    }
    void listPrintoutPagesBySeven() {
        QFETCH(int, companies);
        QFETCH(int, pages);
        // Five companies exist already, so counting from 6 brings the table to the wanted number.
        // "Zet" sorts behind Chata, which keeps the new ones last.
        for (int i = 6; i <= companies; ++i) company(QStringLiteral("Zet %1").arg(i));
        list_->reload();
        // Any place but the first or last would do; the end of the test checks that printing,
        // which walks through the list, returns to it.
        list_->recordset().moveTo(3);
        TRIGGER_MENU(*list_, "mnutisksez");
        QStringList prints;
        for (const QString& op : *printed_)
            if (op.startsWith("print ")) prints << op.mid(6);
        QCOMPARE(prints.filter("Strana").size(), pages);
        QCOMPARE(prints.filter("Podnik:").size(), companies);
        // The name lines stand at the base lines 1000, 3000, … 13000, and
        // the e-mail line of the seventh at 14300.
        std::vector<QString> ys;
        // The y position is the last thing set before a text is printed, so the entry just before
        // a name line is its height. Comparing k + 1 with the size also holds for an empty record,
        // where size() - 1 would wrap around.
        for (size_t k = 0; k + 1 < printed_->size(); ++k)
            if ((*printed_)[k + 1].startsWith("print Podnik:")) ys.push_back((*printed_)[k]);
        QCOMPARE(ys[0], QStringLiteral("y 1000"));
        // Seven companies at steps of 2000: the seventh stands at 1000 + 6 * 2000 = 13000.
        QCOMPARE(ys[6], QStringLiteral("y 13000"));
        const auto lastEmail = std::find(printed_->begin(), printed_->end(), "y 14300");
        QVERIFY(lastEmail != printed_->end());
        QVERIFY(std::next(lastEmail)->startsWith("print E-mail:"));
        const auto page2 = std::find(printed_->begin(), printed_->end(), "print - Strana  2 -");
        QVERIFY(page2 != printed_->end());
        if (companies == 8) {
            // On the second page the heights start over at 1000. The offsets count the recorded
            // calls after the page number: the fifth is the height and the sixth the name.
            QCOMPARE(*std::next(page2, 5), QStringLiteral("y 1000"));
            QVERIFY(std::next(page2, 6)->startsWith("print Podnik:   Zet 8"));
        } else {
            QCOMPARE(*std::next(page2), QStringLiteral("enddoc"));
        }
        QCOMPARE(list_->recordset().AbsolutePosition(), 3);
        QCOMPARE(list_->bar().caption(), QStringLiteral("4"));
    }

    // Both commands stay enabled on an empty list and answer with a message. The empty record
    // shows that they stop before the first printer call, so no blank page comes out.
    void printoutsOfAnEmptyList() {
        search(0, "nic takového");
        seam_->clearShown();
        TRIGGER_MENU(*list_, "mnutiskaktual");
        TRIGGER_MENU(*list_, "mnutisksez");
        QCOMPARE(shownBoxes(),
                 (QStringList{"Chyba: Není co tisknout.", "Chyba: Není co tisknout."}));
        QVERIFY(printed_->empty());
    }

    void listPrintoutToPdf() {
        // Four more make nine. Their names begin with "Podnik", which sorts behind Chata, so page
        // 1 ends with numbers 6 and 7 and page 2 holds 8 and 9.
        for (int i = 6; i <= 9; ++i)
            company(QStringLiteral("Podnik „%1“ s.r.o.").arg(i), "Nádražní", "Brno", "Eva");
        list_->reload();
        const QString text = test::printedPdfText([this] { TRIGGER_MENU(*list_, "mnutisksez"); });
        QVERIFY(shownBoxes().isEmpty());
        // Nine companies, seven to a page, in the list's order.
        const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[0].contains("- Strana 1 -"));
        QVERIFY(pages[0].indexOf("Podnik: Alfa") < pages[0].indexOf("Podnik: Beta"));
        QVERIFY(pages[0].contains("Kontaktní osoba: Eva"));
        QVERIFY(pages[0].contains("Ulice: Nádražní"));
        QVERIFY(pages[1].contains("- Strana 2 -"));
        // The text taken from the PDF has one blank after the colon where the recorded print calls
        // have three. The colon also keeps the names that begin with "Podnik" from being counted
        // twice.
        QCOMPARE(pages[0].count("Podnik: "), 7);
        QCOMPARE(pages[1].count("Podnik: "), 2);
        QVERIFY(text.contains("Podnik: Podnik „9“ s.r.o."));
    }
};

// Makes a QApplication, which the windows need. The .moc file after it is required because the
// class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(CompaniesTest)
#include "tst_companies.moc"
