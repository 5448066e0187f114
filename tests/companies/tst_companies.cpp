// The companies list through its window and dialogs, answered through the
// seam: the single delete with its usage check, the delete of unused
// companies, the add and edit dialogs, the company search, the printouts.

#include <QCollator>
#include <QtTest>

#include "TestDatabase.h"
#include "WindowTestHelpers.h"
#include "data/RecordSource.h"
#ifndef Q_MOC_RUN  // moc cannot read names with Czech letters
#include "data/QueryTexts.h"
#include "frmEditacePodniku.h"
#include "frmHledej.h"
#include "frmPodniky.h"
#include "frmPřidejPodnik.h"
#endif
#include "ui/common/AppFolder.h"
#include "ui/common/Forms.h"
#include "ui/common/MessageBox.h"
#include "ui/common/ModuleVariables.h"
#include "ui/common/Printer.h"

using namespace velinor;
using velinor::test::TestDatabase;

namespace {
const QString kInUse =
    QStringLiteral("Chyba: Na záznam, který chcete smazat se vážou data v seznamu objednávek!");
const QString kLimit =
    QStringLiteral("Informace: V databázi podniků musí zůstat alespoň jeden záznam!");
const QString kQuestion = QStringLiteral("Dotaz: Chcete opravdu smazat tuto větu ?");
const QString kOtherFields[] = {"Ulice", "Město",  "PSČ", "Kontakt", "Telefon", "Fax",
                                "Mobil", "E-mail", "IČO", "DIČ",     "Poznámka"};
}  // namespace

class CompaniesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<ui::DialogSeam> seam_;
    frmPodniky* list_ = nullptr;
    std::shared_ptr<std::vector<QString>> printed_;

    QStringList names() const {
        QStringList out;
        auto* model = list_->grid().model();
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->index(row, 0).data().toString();
        return out;
    }
    QString current() const {
        return list_->recordset().Fields(QStringLiteral("Podnik")).value().toText();
    }
    QString counter() const { return list_->lblPočet->text(); }
    QStringList shownBoxes() const {
        QStringList out;
        for (const auto& box : seam_->shown()) out << box.title + ": " + box.text;
        return out;
    }
    QStringList tableNames() const {
        return db_->rows("SELECT Podnik.Podnik FROM Podnik ORDER BY Podnik.Podnik");
    }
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
    void order(const QString& companyName) {
        db_->append("Zakázky", {{"Předmět_revize", "Revize"}, {"Podnik", companyName}});
    }
    template <class Dialog>
    void withDialog(const std::function<void()>& open, const std::function<void(Dialog&)>& work) {
        test::withDialog<Dialog>(*seam_, open, work);
    }
    void search(int option, const QString& typed) {
        withDialog<frmHledej>([this] { TRIGGER_MENU(*list_, "mnuhledej"); },
                              [&](frmHledej& d) {
                                  d.Option1[size_t(option)]->setChecked(true);
                                  d.txtretez->setText(typed);
                                  d.okButton->click();
                              });
    }
    void add(const std::function<void(frmPřidejPodnik&)>& work) {
        withDialog<frmPřidejPodnik>([this] { TRIGGER_MENU(*list_, "mnupřidat"); }, work);
    }
    void deleteCurrent() {
        seam_->answer(ui::Answer::Yes);
        TRIGGER_MENU(*list_, "mnusmaž");
    }
    void deleteUnused(std::initializer_list<ui::Answer> answers) {
        for (ui::Answer a : answers) seam_->answer(a);
        TRIGGER_MENU(*list_, "mnutotal");
    }
    void open() {
        list_ = &ui::loadForm<frmPodniky>();
        list_->show();
    }

  private slots:
    void init() {
        db_ = std::make_unique<TestDatabase>();
        for (const char* name : {"Chata", "Alfa", "Beta", "Čedok", "Delta"}) company(name);
        order("Beta");
        order("beta  ");  // the same company to the engine: case and trailing blanks ignored
        ui::setAppFolder(db_->folder());
        seam_ = std::make_unique<ui::DialogSeam>();
        printed_ = std::make_shared<std::vector<QString>>();
        ui::setPrinterFactory([this] { return std::make_unique<ui::RecordingPrinter>(printed_); });
        open();
    }

    void cleanup() {
        ui::unloadForm<frmPodniky>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setPrinterFactory({});
        seam_.reset();
        ui::setAppFolder({});
    }

    void opensSortedByNameWithItsLook() {
        QCOMPARE(list_->windowTitle(), QStringLiteral("Seznam podniků"));
        QCOMPARE(names(), (QStringList{"Alfa", "Beta", "Čedok", "Delta", "Chata"}));
        QCOMPARE(list_->grid().model()->columnCount(), 13);
        QCOMPARE(list_->grid().model()->headerData(8, Qt::Horizontal).toString(),
                 QStringLiteral("E-mail"));
        QCOMPARE(list_->SSTabPodniky->tabText(0), QStringLiteral("Seznam"));
        QCOMPARE(list_->SSTabPodniky->tabText(1), QStringLiteral("Detail"));
        QCOMPARE(list_->detail->valueLabel("Label13")->text(), QStringLiteral("Alfa"));
        QCOMPARE(list_->detail->valueLabel("Label23")->text(), QStringLiteral("Jan"));
        QCOMPARE(list_->detail->noteBox()->toPlainText(), QStringLiteral("pozn."));
        QCOMPARE(list_->minimumSize(), list_->maximumSize());  // a fixed dialog border
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 5"));
        const auto item = [&](const char* name) { return test::menuCommand(*list_, name); };
        QCOMPARE(item("mnupřidat")->shortcut(), QKeySequence("Ctrl+N"));
        QCOMPARE(item("mnuedituj")->shortcut(), QKeySequence("Ctrl+E"));
        QCOMPARE(item("mnusmaž")->shortcut(), QKeySequence("Ctrl+X"));
        QCOMPARE(item("mnutiskaktual")->shortcut(), QKeySequence("Ctrl+A"));
        QCOMPARE(item("mnutisksez")->shortcut(), QKeySequence("Ctrl+P"));
        QCOMPARE(item("mnutotal")->text(),
                 QStringLiteral("Smazat podniky neobsažené v seznamu zakázek"));
        QCOMPARE(item("mnureset")->text(), QStringLiteral("&Znovuačtení"));
    }

    void deleteOfAUsedCompanyIsRefused() {
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 5"));
        list_->recordset().moveTo(1);  // Beta
        deleteCurrent();
        QCOMPARE(shownBoxes(), (QStringList{kQuestion, kInUse}));
        QCOMPARE(seam_->shown().back().icon, ui::BoxIcon::Error);
        QCOMPARE(tableNames().size(), 5);
        QCOMPARE(current(), QStringLiteral("Beta"));
        QCOMPARE(list_->dataSource().caption(), QStringLiteral("2"));
        QVERIFY(!list_->Timer1.isActive());
    }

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

    void theOnlyCompanyShownIsNeverDeleted() {
        search(0, "Alf");
        QCOMPARE(names(), QStringList{"Alfa"});
        seam_->clearShown();
        deleteCurrent();
        QCOMPARE(shownBoxes(), (QStringList{kQuestion, kLimit}));
        QCOMPARE(tableNames().size(), 5);
    }

    void deleteUnusedAnsweredNo_data() {
        QTest::addColumn<int>("yeses");
        QTest::newRow("first question") << 0;
        QTest::newRow("last warning") << 1;
    }
    void deleteUnusedAnsweredNo() {
        QFETCH(int, yeses);
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 5"));
        list_->recordset().MoveLast();
        list_->lblPočet->setText("?");
        deleteUnused(yeses ? std::initializer_list<ui::Answer>{ui::Answer::Yes, ui::Answer::No}
                           : std::initializer_list<ui::Answer>{ui::Answer::No});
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

    void deleteUnusedWhenNoneIsUsedKeepsTheLast() {
        db_->execute("DELETE FROM \"Zakázky\"");
        deleteUnused({ui::Answer::Yes, ui::Answer::Yes});
        QCOMPARE(tableNames(), QStringList{"Chata"});
        QCOMPARE(shownBoxes().filter("alespoň jeden"), QStringList{kLimit});
        QCOMPARE(current(), QStringLiteral("Chata"));
    }

    void deleteUnusedOfTwoTheFirstUsed() {
        db_->execute("DELETE FROM \"Podnik\" WHERE \"Podnik\" IN ('Alfa', 'Čedok', 'Chata')");
        list_->mnureset_Click();
        QCOMPARE(names(), (QStringList{"Beta", "Delta"}));
        deleteUnused({ui::Answer::Yes, ui::Answer::Yes});
        QCOMPARE(names(), QStringList{"Beta"});
        QCOMPARE(current(), QStringLiteral("Beta"));
        QCOMPARE(tableNames(), QStringList{"Beta"});
    }

    void deleteUnusedExaminesOnlyTheFoundOnes() {
        search(0, "a");  // all but Čedok: Alfa, Beta, Delta, Chata
        deleteUnused({ui::Answer::Yes, ui::Answer::Yes});
        QCOMPARE(tableNames(), (QStringList{"Beta", "Čedok"}));
    }

    void deleteUnusedOnAnEmptyListFails() {
        search(0, "nic takového");
        seam_->clearShown();
        deleteUnused({ui::Answer::Yes, ui::Answer::Yes});
        QCOMPARE(shownBoxes().size(), 1);
        QVERIFY(shownBoxes()[0].startsWith("Chyba!: Došlo k neočekávané chybě!!!"));
        QCOMPARE(tableNames().size(), 5);
    }

    void addWithOnlyANameMarksTheRest() {
        search(0, "Bet");
        add([](frmPřidejPodnik& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Přidání nového záznamu"));
            d.setBoxText("txtzadání(1)", "Omega \"Plus\" O'Neil");
            d.cmdOK->click();
        });
        // At the end of the shown list, though it does not match the search.
        QCOMPARE(names(), (QStringList{"Beta", "Omega \"Plus\" O'Neil"}));
        QCOMPARE(current(), QStringLiteral("Omega \"Plus\" O'Neil"));
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 2"));
        QString query = "SELECT Podnik.Podnik";
        for (const QString& field : kOtherFields)
            query += ", Podnik." + (field == "E-mail" ? "[E-mail]" : field);
        query += " FROM Podnik WHERE Podnik.ID = 6";
        QCOMPARE(db_->rows(query),
                 QStringList{"Omega \"Plus\" O'Neil|" + QStringList(11, "***").join('|')});
    }

    // Every box goes to its own field, whatever row it stands on.
    void everyBoxToItsField() {
        const std::vector<std::pair<QString, QString>> boxes = {
            {"txtzadání(1)", "Nový"},  {"txtzadání(0)", "Kontakt"}, {"txtzadání(2)", "Ulice"},
            {"txtzadání(3)", "Město"}, {"txtzadání(4)", "PSČ"},     {"txtzadání(5)", "Telefon"},
            {"txtzadání(6)", "Fax"},   {"txtzadání(7)", "Mobil"},   {"txtzadání(8)", "E-mail"},
            {"txtzadání(9)", "IČO"},   {"txtzadání(10)", "DIČ"},    {"txtpozn", "Poznámka"}};
        add([&](frmPřidejPodnik& d) {
            for (const auto& [box, text] : boxes) d.setBoxText(box, text);
            d.cmdOK->click();
        });
        QCOMPARE(
            db_->rows("SELECT Podnik.Kontakt, Podnik.Ulice, Podnik.Město, Podnik.PSČ, "
                      "Podnik.Telefon, Podnik.Fax, Podnik.Mobil, Podnik.[E-mail], Podnik.IČO, "
                      "Podnik.DIČ, Podnik.Poznámka FROM Podnik WHERE Podnik.Podnik = \"Nový\""),
            QStringList{"Kontakt|Ulice|Město|PSČ|Telefon|Fax|Mobil|E-mail|IČO|DIČ|Poznámka"});
        list_->recordset().MoveLast();
        withDialog<frmEditacePodniku>([this] { TRIGGER_MENU(*list_, "mnuedituj"); },
                                      [&](frmEditacePodniku& d) {
                                          for (const auto& [box, text] : boxes)
                                              if (box != "txtzadání(1)")
                                                  QCOMPARE(d.boxText(box), text);
                                          d.cmdStorno->click();
                                      });
    }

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
        db_->execute(
            "UPDATE \"Podnik\" SET \"Kontakt\" = 'Ota', \"Město\" = 'Znojmo' "
            "WHERE \"Podnik\" = 'Beta'");
        db_->execute(
            "UPDATE \"Podnik\" SET \"Kontakt\" = 'Bob', \"Město\" = 'Brno' "
            "WHERE \"Podnik\" = 'Chata'");
        db_->execute("UPDATE \"Podnik\" SET \"Kontakt\" = 'Ota' WHERE \"Podnik\" = 'Alfa'");
        db_->execute("UPDATE \"Podnik\" SET \"Kontakt\" = 'Bob' WHERE \"Podnik\" = 'Delta'");
        search(option, typed);
        QCOMPARE(names().size(), found.size());
        for (const QString& name : found) QVERIFY2(names().contains(name), qPrintable(name));
        // Sorted by the searched field.
        const int column = QList<int>{0, 4, 2}[option];
        QStringList values;
        for (int row = 0; row < names().size(); ++row)
            values << list_->grid().model()->index(row, column).data().toString();
        QStringList sorted = values;
        QCollator czech(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        std::stable_sort(sorted.begin(), sorted.end(), [&](const QString& a, const QString& b) {
            return czech.compare(a, b) < 0;
        });
        QCOMPARE(values, sorted);
    }

    void emailHeaderSortsAndReloadReturns() {
        db_->execute("UPDATE \"Podnik\" SET \"E-mail\" = 'z@z.cz' WHERE \"Podnik\" = 'Alfa'");
        list_->mnureset_Click();
        search(0, "a");  // Alfa, Beta, Delta, Chata
        list_->grid().HeadClick(8);
        QCOMPARE(names().last(), QStringLiteral("Alfa"));
        QVERIFY(list_->dataSource().recordSource().endsWith(" Order By [E-mail]"));
        TRIGGER_MENU(*list_, "mnureset");
        QCOMPARE(names(), (QStringList{"Alfa", "Beta", "Čedok", "Delta", "Chata"}));
        QCOMPARE(sqlPodniky, queries::frmPodniky::txtDataPodniky);
    }

    void duplicateNamesAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("same") << "Čedok";
        QTest::newRow("other letter case") << "ČEDOK";
        QTest::newRow("trailing blanks") << "čedok  ";
    }
    void duplicateNamesAreRefused() {
        QFETCH(QString, name);
        search(0, "Alf");  // the check covers the whole table, not the list
        bool untouched = false;
        add([&](frmPřidejPodnik& d) {
            d.setBoxText("txtzadání(1)", name);
            d.setBoxText("txtzadání(2)", "Nová");
            d.cmdOK->click();
            untouched = d.isVisible() && d.boxText("txtzadání(1)") == name &&
                        d.boxText("txtzadání(2)") == "Nová" && d.boxText("txtzadání(3)").isEmpty();
        });
        QVERIFY(untouched);
        QCOMPARE(shownBoxes(), QStringList{"Chyba: Stejný název podniku již existuje!"});
        QCOMPARE(tableNames().size(), 5);
    }

    void emptyNameIsRefusedBlanksAreAName() {
        add([](frmPřidejPodnik& d) {
            d.cmdOK->click();
            QVERIFY(d.isVisible());
            d.setBoxText("txtzadání(1)", "   ");
            d.cmdOK->click();
        });
        QCOMPARE(shownBoxes(), QStringList{"Informace: Nebyl zadán název podniku!"});
        QCOMPARE(seam_->shown()[0].icon, ui::BoxIcon::Question);
        QCOMPARE(tableNames().size(), 6);
    }

    void boxesAndTheirLimits() {
        add([](frmPřidejPodnik& d) {
            QCOMPARE(d.boxAs<QLineEdit>("txtzadání(8)")->maxLength(), 22);
            QCOMPARE(d.boxAs<QLineEdit>("txtzadání(1)")->maxLength(), 32767);
            QCOMPARE(d.boxAs<QLineEdit>("txtzadání(0)")->maxLength(), 32767);
            QCOMPARE(d.boxAs<QLineEdit>("txtzadání(10)")->maxLength(), 22);
            QCOMPARE(d.label("Label1(8)")->text(), QStringLiteral("Kontaktní osoba:"));
            QCOMPARE(d.label("Label1(8)")->buddy(), d.box("txtzadání(0)"));
            d.cmdStorno->click();
        });
        list_->recordset().moveTo(3);  // Delta
        withDialog<frmEditacePodniku>(
            [this] { TRIGGER_MENU(*list_, "mnuedituj"); },
            [](frmEditacePodniku& d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Editace záznamu"));
                QCOMPARE(d.boxAs<QLineEdit>("txtzadání(8)")->maxLength(), 32767);
                QVERIFY_THROWS_EXCEPTION(std::out_of_range, d.box("txtzadání(1)"));
                d.cmdStorno->click();
            });
        QCOMPARE(tableNames().size(), 5);
    }

    void editRewritesAllButTheName() {
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 5"));
        list_->recordset().moveTo(3);  // Delta
        withDialog<frmEditacePodniku>(
            [this] { TRIGGER_MENU(*list_, "mnuedituj"); },
            [](frmEditacePodniku& d) {
                QCOMPARE(d.boxText("txtzadání(2)"), QStringLiteral("Hlavní"));
                QCOMPARE(d.boxText("txtpozn"), QStringLiteral("pozn."));
                d.setBoxText("txtzadání(2)", "");
                d.setBoxText("txtzadání(8)", "velmi.dlouha.adresa@nejaka-firma.example.cz");
                d.cmdOK->click();
            });
        QCOMPARE(db_->rows("SELECT Podnik.Podnik, Podnik.Ulice, Podnik.[E-mail] FROM Podnik "
                           "WHERE Podnik.ID = 5"),
                 QStringList{"Delta|***|velmi.dlouha.adresa@nejaka-firma.example.cz"});
        QCOMPARE(current(), QStringLiteral("Delta"));
        QCOMPARE(list_->detail->valueLabel("Label14")->text(), QStringLiteral("***"));
        QVERIFY(!list_->Timer1.isActive());  // the counter is not refreshed after an edit
    }

    void editOnAnEmptyListFailsTwice() {
        search(0, "nic takového");
        seam_->clearShown();
        withDialog<frmEditacePodniku>([this] { TRIGGER_MENU(*list_, "mnuedituj"); },
                                      [](frmEditacePodniku& d) { d.cmdOK->click(); });
        QCOMPARE(shownBoxes().size(), 2);
        for (const QString& box : shownBoxes())
            QVERIFY(box.startsWith("Chyba!: Došlo k neočekávané chybě!!!"));
    }

    void searchByStreetSortsByStreet() {
        db_->execute("UPDATE \"Podnik\" SET \"Ulice\" = 'Zahradní' WHERE \"Podnik\" = 'Alfa'");
        db_->execute("UPDATE \"Podnik\" SET \"Ulice\" = 'Dlouhá' WHERE \"Podnik\" = 'Chata'");
        list_->mnureset_Click();
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 5"));
        withDialog<frmHledej>([this] { TRIGGER_MENU(*list_, "mnuhledej"); },
                              [](frmHledej& d) {
                                  QCOMPARE(d.Option1[0]->text(), QStringLiteral("Názvu podniku"));
                                  QCOMPARE(d.Option1[3]->text(), QStringLiteral("Ulice"));
                                  QCOMPARE(d.Option1[3]->objectName(),
                                           QStringLiteral("Option1(1)"));
                                  QVERIFY(d.Option1[0]->isChecked());
                                  d.okButton->click();  // nothing typed
                                  d.Option1[3]->setChecked(true);
                                  d.txtretez->setText("d");
                                  d.okButton->click();
                              });
        QCOMPARE(shownBoxes(),
                 QStringList{"Chyba: Nebyl zadán požadovaný řetězec, podle kterého se má hledat!"});
        QCOMPARE(names(), (QStringList{"Chata", "Alfa"}));  // Dlouhá, Zahradní
        QCOMPARE(sqlPodniky,
                 queries::frmPodniky::txtDataPodniky + "  WHERE (((Podnik.Ulice) Like \"*d*\"))");
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 2"));
        list_->grid().HeadClick(0);  // the sort keeps the search
        QCOMPARE(names(), (QStringList{"Alfa", "Chata"}));
    }

    // A name with quotes is added, found, checked for use, deleted and printed.
    void namesWithQuotes() {
        const QString name = "Firma \"Jih\" O'Neil";
        add([&](frmPřidejPodnik& d) {
            d.setBoxText("txtzadání(1)", name);
            d.cmdOK->click();
        });
        search(0, "\"Jih\"");
        QCOMPARE(names(), QStringList{name});
        order(name);
        QVERIFY(list_->usedByOrders(name));
        QVERIFY(list_->usedByOrders("firma \"jih\" o'neil "));
        QVERIFY(!list_->usedByOrders("Firma \"Jih"));
        list_->mnutiskaktual_Click();
        QVERIFY(std::find(printed_->begin(), printed_->end(), "print Podnik:   " + name) !=
                printed_->end());
        db_->execute("DELETE FROM \"Zakázky\"");
        list_->mnureset_Click();
        list_->recordset().moveTo(names().indexOf(name));
        deleteCurrent();
        QVERIFY(!tableNames().contains(name));
    }

    // Opened from the order dialog while the companies list is closed: the list
    // loads hidden, takes the new company, and is later shown without a new load.
    void addFromElsewhereLoadsTheListHidden() {
        ui::unloadForm<frmPodniky>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ui::isFormLoaded<frmPodniky>());
        QString handedOver;
        seam_->onModal([&](QDialog& dialog) {
            auto& d = test::dialogAs<frmPřidejPodnik>(dialog);
            connect(&d, &ui::EditDialog::saved, this, [&] { handedOver = d.newName(); });
            d.setBoxText("txtzadání(1)", "Aardvark");
            d.cmdOK->click();
            return 0;
        });
        ui::execModal(ui::loadForm<frmPřidejPodnik>());
        seam_->onModal({});
        QCOMPARE(handedOver, QStringLiteral("Aardvark"));
        QVERIFY(ui::isFormLoaded<frmPodniky>());
        frmPodniky& hidden = *ui::formInstance<frmPodniky>();
        QVERIFY(!hidden.isVisible());
        list_ = &ui::loadForm<frmPodniky>();  // the main menu's opening
        QCOMPARE(list_, &hidden);
        QCOMPARE(names().last(), QStringLiteral("Aardvark"));  // no new load
    }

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

    void listPrintoutPagesBySeven_data() {
        QTest::addColumn<int>("companies");
        QTest::addColumn<int>("pages");
        QTest::newRow("7: a page and an empty one") << 7 << 2;
        QTest::newRow("8: the eighth alone on page 2") << 8 << 2;
    }
    void listPrintoutPagesBySeven() {
        QFETCH(int, companies);
        QFETCH(int, pages);
        for (int i = 6; i <= companies; ++i) company(QStringLiteral("Zet %1").arg(i));
        list_->mnureset_Click();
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
        for (size_t k = 0; k + 1 < printed_->size(); ++k)
            if ((*printed_)[k + 1].startsWith("print Podnik:")) ys.push_back((*printed_)[k]);
        QCOMPARE(ys[0], QStringLiteral("y 1000"));
        QCOMPARE(ys[6], QStringLiteral("y 13000"));
        const auto lastEmail = std::find(printed_->begin(), printed_->end(), "y 14300");
        QVERIFY(lastEmail != printed_->end());
        QVERIFY(std::next(lastEmail)->startsWith("print E-mail:"));
        const auto page2 = std::find(printed_->begin(), printed_->end(), "print - Strana  2 -");
        QVERIFY(page2 != printed_->end());
        if (companies == 8) {
            QCOMPARE(*std::next(page2, 5), QStringLiteral("y 1000"));
            QVERIFY(std::next(page2, 6)->startsWith("print Podnik:   Zet 8"));
        } else {
            QCOMPARE(*std::next(page2), QStringLiteral("enddoc"));
        }
        QCOMPARE(list_->recordset().AbsolutePosition(), 3);
        QCOMPARE(list_->dataSource().caption(), QStringLiteral("4"));
    }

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
        for (int i = 6; i <= 9; ++i)
            company(QStringLiteral("Podnik „%1“ s.r.o.").arg(i), "Nádražní", "Brno", "Eva");
        list_->mnureset_Click();
        const QByteArray pdf = test::printedPdf([this] { TRIGGER_MENU(*list_, "mnutisksez"); });
        QVERIFY(shownBoxes().isEmpty());
        QVERIFY(pdf.startsWith("%PDF"));
    }
};

QTEST_MAIN(CompaniesTest)
#include "tst_companies.moc"
