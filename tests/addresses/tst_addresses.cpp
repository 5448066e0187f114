// The address book through its window and dialogs: the look, the edit dialog
// and its markers, the surname search, the printouts.

#include <QtTest>

#include "PrintedPdf.h"
#include "TestDatabase.h"
#include "WindowTestHelpers.h"
#include "addresses/AddressBookWindow.h"
#include "addresses/AddressQueries.h"
#include "addresses/ContactDialog.h"
#include "addresses/SurnameSearch.h"
#include "data/RecordSource.h"
#include "ui/printing/Printer.h"
#include "ui/services/MessageBox.h"

using namespace velinor;
using addresses::AddressBookWindow;
using addresses::ContactDialog;
using addresses::SurnameSearch;
using velinor::test::TestDatabase;

namespace {
// Ends without a condition, so a test can append its own WHERE. rows() joins the fields of a
// record with "|" in this order, the surname first.
const QString kAllFields = QStringLiteral(
    "SELECT Adresář.Příjmení, Adresář.Jméno, Adresář.Ulice, Adresář.Město, Adresář.PSČ, "
    "Adresář.Telefon, Adresář.Mobil, Adresář.Fax, Adresář.[E-mail], Adresář.Poznámka FROM "
    "Adresář");
}

// Before each test init() builds a fresh database with five contacts and opens the window over it;
// message boxes and dialogs go through the seam, printouts into a recording, so a test can read
// both afterwards.
class AddressesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<ui::DialogSeam> seam_;
    std::unique_ptr<AddressBookWindow> list_;
    // Shared with the recording printers: a printer belongs to the code that prints, while the
    // recorded operations have to be readable once the printing is over.
    std::shared_ptr<std::vector<QString>> printed_;

    QStringList surnames() const { return test::columnTexts(list_->grid(), 0); }
    QString counter() const { return test::text(*list_, "lblPočet"); }
    // The texts alone, without fonts, sizes and positions: "print Ulice:   Dlouhá 5" gives "Ulice:
    // Dlouhá 5", the six characters of "print " cut off.
    QStringList prints() const {
        QStringList out;
        for (const QString& op : *printed_)
            if (op.startsWith("print ")) out << op.mid(6);
        return out;
    }
    // Fills all ten fields, so an empty or marked field in a result comes from the test's own
    // steps; the fax alone starts as the marker "***". init() adds five contacts, hence the tests
    // look for an added one under ID 6.
    void contact(const QString& surname, const QString& name = "Eva") {
        db_->append("Adresář", {{"Příjmení", surname},
                                {"Jméno", name},
                                {"Ulice", "Dlouhá 5"},
                                {"Město", "Praha"},
                                {"PSČ", "110 00"},
                                {"Telefon", "222"},
                                {"Mobil", "777"},
                                {"Fax", "***"},
                                {"E-mail", "eva@x.cz"},
                                {"Poznámka", "sousedka"}});
    }
    // The menu command opens the dialog and work runs on it while it is open. Both adding
    // ("mnupřidej") and editing the current record ("mnuedit") come through here.
    void withEditDialog(const char* command, const std::function<void(ContactDialog&)>& work) {
        test::withDialog<ContactDialog>(
            *seam_, [&] { TRIGGER_MENU(*list_, command); }, work);
    }
    // Opens the search dialog from the menu, types the text and presses its button. When this
    // returns, the list already shows the result, or a message box has been recorded in seam_.
    void search(const QString& typed) {
        test::withDialog<SurnameSearch>(
            *seam_, [this] { TRIGGER_MENU(*list_, "mnuhledej"); },
            [&](SurnameSearch& find) {
                test::setText(find, "txtretez", typed);
                test::click(find, "Command1");
            });
    }

  private slots:
    void initTestCase() { test::speedUpWindowTests(); }

    void init() {
        db_ = std::make_unique<TestDatabase>();
        // Added out of order on purpose, so that a list in surname order proves the sorting and
        // not the order of saving.
        for (const char* surname : {"Horák", "Chalupa", "Černý", "Novák", "Cihla"})
            contact(surname);
        seam_ = std::make_unique<ui::DialogSeam>();
        printed_ = std::make_shared<std::vector<QString>>();
        // The factory looks at printed_ when a printer is asked for, and it holds this object, so
        // cleanup() has to take it back.
        ui::setPrinterFactory([this] { return std::make_unique<ui::RecordingPrinter>(printed_); });
        list_ = std::make_unique<AddressBookWindow>(
            ui::ListContext{.records = velinor::records::Records::open(db_->address())});
        list_->load();
        list_->show();
    }

    void cleanup() {
        // The window goes first, while the seam and the printer factory it may use are still in
        // place. The database stays until the next init() replaces it.
        list_.reset();
        ui::setPrinterFactory({});
        seam_.reset();
    }

    void opensBySurnameInCzechOrder() {
        QCOMPARE(list_->windowTitle(),
                 QStringLiteral(
                     "Adresář (kontakty, které nejsou uvedeny v seznamu zakázek, ani podniků)"));
        // In Czech Č is a letter after C, and Ch one after H: so Cihla stands before Černý, and
        // Chalupa after Horák.
        QCOMPARE(surnames(), (QStringList{"Cihla", "Černý", "Horák", "Chalupa", "Novák"}));
        QCOMPARE(list_->grid().model()->columnCount(), 11);
        // The first record in surname order is the current one after loading, and the labels
        // beside the grid show its fields.
        QCOMPARE(test::text(*list_, "Label13"), QStringLiteral("Cihla"));
        QCOMPARE(test::text(*list_, "Label9"), QStringLiteral("777"));
        QCOMPARE(test::text(*list_, "Label1(9)"), QStringLiteral("Mobil :"));
        QCOMPARE(test::text(*list_, "txtpozn"), QStringLiteral("sousedka"));
        QVERIFY(list_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(list_->minimumSize() != list_->maximumSize());  // sizable
        // The counter may be filled after load() has returned; QTRY_COMPARE runs the event loop
        // until the text fits or the time is up.
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 5"));
    }

    void emptyAddStoresMarkersEverywhere() {
        withEditDialog("mnupřidej", [](ContactDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Přidání nového záznamu do adresáře"));
            test::click(d, "cmdOK");
        });
        // Nothing was typed, so all ten fields have to hold the marker: "***" ten times, joined
        // with "|".
        QCOMPARE(db_->rows(kAllFields + " WHERE Adresář.ID = 6"),
                 QStringList{QStringList(10, "***").join('|')});
        // By surname "***" would come before the letters. It stands last because the new record
        // joins the end of the open recordset, which is not sorted again; position 5, counted from
        // zero, is the sixth row.
        QCOMPARE(surnames().last(), QStringLiteral("***"));  // at the end, current
        QCOMPARE(list_->recordset().AbsolutePosition(), 5);
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 6"));
    }

    // The element number decides the field, not the row the box stands on.
    void boxesGoToTheirFields() {
        withEditDialog("mnupřidej", [](ContactDialog& d) {
            // The index is the number in the box's name: box 0 is the first name, box 2 the
            // surname. Each field receives its own name as the value, so two boxes swapped would
            // show at once in the saved row.
            const char* values[] = {"Jméno",   "Ulice", "Příjmení", "Město", "PSČ",
                                    "Telefon", "Mobil", "Fax",      "E-mail"};
            for (int k = 0; k < 9; ++k)
                d.setBoxText(QStringLiteral("txtzadání(%1)").arg(k), QString::fromUtf8(values[k]));
            d.setBoxText("txtpozn", "Poznámka");
            // The first label belongs to box 2, not box 0: the surname stands on top although its
            // number is the third.
            QCOMPARE(d.label("Label1(0)")->buddy(), d.box("txtzadání(2)"));
            QCOMPARE(d.label("Label1(3)")->text(), QStringLiteral("E - mail :"));
            test::click(d, "cmdOK");
        });
        QCOMPARE(db_->rows(kAllFields + " WHERE Adresář.ID = 6"),
                 QStringList{"Příjmení|Jméno|Ulice|Město|PSČ|Telefon|Mobil|Fax|E-mail|Poznámka"});
    }

    void clearedFieldIsSavedAsMarkerAndLimits() {
        // Positions count from zero: Cihla 0, Černý 1, Horák 2.
        list_->recordset().moveTo(2);  // Horák
        withEditDialog("mnuedit", [](ContactDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Editace záznamu adresáře"));
            QCOMPARE(d.boxText("txtzadání(2)"), QStringLiteral("Horák"));
            d.setBoxText("txtzadání(5)", "");
            auto* email = d.boxAs<QLineEdit>("txtzadání(8)");
            auto* town = d.boxAs<QLineEdit>("txtzadání(3)");
            email->clear();
            town->clear();
            // Typed key by key, so the boxes' own limits act as they do for a user. The e-mail has
            // exactly 43 characters and fits whole; the town is cut after 22, which leaves "Usti
            // nad Labem a okoli".
            QTest::keyClicks(email, "velmi.dlouha.adresa@nejaka-firma.example.cz");
            QTest::keyClicks(town, "Usti nad Labem a okoli a jeste dal");
            QCOMPARE(email->text().size(), 43);
            QCOMPARE(town->text().size(), 22);
            test::click(d, "cmdOK");
        });
        QCOMPARE(
            db_->rows("SELECT Adresář.Telefon, Adresář.[E-mail], Adresář.Město FROM Adresář "
                      "WHERE Adresář.Příjmení = \"Horák\""),
            QStringList{"***|velmi.dlouha.adresa@nejaka-firma.example.cz|Usti nad Labem a okoli"});
        // Saving an edit leaves the list on the edited record.
        QCOMPARE(list_->recordset().AbsolutePosition(), 2);
    }

    // A contact of another tool with fields that have no value opens with
    // those boxes empty; saving it stores the markers.
    void fieldsWithoutValueOpenEmpty() {
        // Written straight to the table behind the window's back, in the database's own quoting
        // instead of the dialect that rows() takes. The list has to be reloaded before it can see
        // the change.
        db_->execute(
            "UPDATE \"Adresář\" SET \"Jméno\" = NULL, \"Poznámka\" = NULL WHERE "
            "\"Příjmení\" = 'Novák'");
        list_->reload();
        // Novák is the last of the five by surname.
        list_->recordset().MoveLast();
        withEditDialog("mnuedit", [](ContactDialog& d) {
            QCOMPARE(d.boxText("txtzadání(0)"), QString());
            QCOMPARE(d.boxText("txtzadání(2)"), QStringLiteral("Novák"));
            QCOMPARE(d.boxText("txtzadání(8)"), QStringLiteral("eva@x.cz"));  // after the gap
            test::click(d, "cmdOK");
        });
        QVERIFY(seam_->shown().empty());
        QCOMPARE(db_->rows("SELECT Adresář.Jméno, Adresář.Poznámka FROM Adresář WHERE "
                           "Adresář.Příjmení = \"Novák\""),
                 QStringList{"***|***"});
    }

    void anAddTheFileRefusesLeavesNothing() {
        // From here the table refuses new rows, which stands for a file that cannot be written;
        // the dialog has to survive that and keep what was typed.
        db_->refuseWrites("Adresář", "INSERT", {}, "plný");
        bool stillOpen = false;
        withEditDialog("mnupřidej", [&](ContactDialog& d) {
            d.setBoxText("txtzadání(2)", "Nový");
            test::click(d, "cmdOK");
            // Read inside the callback, where the dialog surely still exists.
            stillOpen = d.isVisible();
        });
        QVERIFY(stillOpen);
        // Neither the table nor the list may keep the half-made record: both still have five.
        QCOMPARE(db_->rows("Adresář").size(), 5);
        QCOMPARE(surnames().size(), 5);
    }

    void surnameSearchOverTheWholeTable() {
        search("Nov");
        QCOMPARE(surnames(), QStringList{"Novák"});
        // The second search does not narrow the first: "Novák" is gone, and the three surnames
        // with an "h" in any place and either case are back.
        search("h");  // the whole table again, in surname order: Ch after H
        QCOMPARE(surnames(), (QStringList{"Cihla", "Horák", "Chalupa"}));
        // The base text carries the search condition but no sort clause, so that a header sort can
        // append its own.
        QCOMPARE(list_->currentBaseText(),
                 addresses::queries::baseQuery + " WHERE (([Adresář]![Příjmení] Like \"*h*\"))");
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 3"));
        // An empty text is refused with a message instead of matching all contacts.
        search("");
        QCOMPARE(seam_->shown().back().text,
                 QStringLiteral("Není zadán řetězec podle kterého se má hledat!"));
        TRIGGER_MENU(*list_, "mnureset");
        QCOMPARE(surnames().size(), 5);
    }

    void cardNeverMovesTheList() {
        db_->execute("UPDATE \"Adresář\" SET \"Jméno\" = NULL WHERE \"Příjmení\" = 'Horák'");
        list_->reload();
        list_->recordset().moveTo(2);
        TRIGGER_MENU(*list_, "mnuaktual");
        const std::vector<QString> expected = {
            "font Arial Narrow CE", "portrait", "size 14", "x 0", "y 0", "print .",
            "font Arial Narrow CE", "size 14", "x 1000", "y 1000",
            "print Jméno a příjmení:     Horák",  // no first name: the label, the blanks, the
                                                  // surname
            "font Arial Narrow CE", "size 11", "x 1000", "y 1400", "print Ulice:   Dlouhá 5",
            "size 11", "x 4500", "y 1400", "print Město:   Praha", "size 11", "x 8000", "y 1400",
            "print PSČ:   110 00", "size 11", "x 1000", "y 1700", "print Telefon:   222", "size 11",
            "x 4500", "y 1700", "print FAX:   ***", "size 11", "x 8000", "y 1700",
            "print Mobil:   777", "size 11", "x 1000", "y 2000", "print E-mail:   eva@x.cz",
            "enddoc"};
        QCOMPARE(*printed_, expected);
        // Printing the card has read the current record without leaving it.
        QCOMPARE(list_->recordset().AbsolutePosition(), 2);
    }

    // The two sides of the page limit: a tenth contact fills the first page and still starts a
    // second, and an eleventh is the first one to land there.
    void listPagesByTen_data() {
        QTest::addColumn<int>("contacts");
        QTest::newRow("10: a page and an empty one") << 10;
        QTest::newRow("11: the eleventh alone on page 2") << 11;
    }
    void listPagesByTen() {
        QFETCH(int, contacts);
        // Counts from 6, as init() has already added five contacts.
        for (int i = 6; i <= contacts; ++i) contact(QStringLiteral("Zeman %1").arg(i, 2));
        list_->reload();
        list_->recordset().MoveLast();
        TRIGGER_MENU(*list_, "mnucely");
        QCOMPARE(prints().filter("Strana").size(), 2);
        QCOMPARE(prints().filter("Jméno a příjmení:").size(), contacts);
        std::vector<QString> ys;
        // The y of a contact is the operation just before its name line. Comparing k + 1 with the
        // size, instead of k with the size less one, keeps the unsigned count from wrapping when
        // nothing was printed.
        for (size_t k = 0; k + 1 < printed_->size(); ++k)
            if ((*printed_)[k + 1].startsWith("print Jméno a příjmení:"))
                ys.push_back((*printed_)[k]);
        // Contacts are 1400 apart: the second at 2400, the tenth at 2400 + 8 * 1400 = 13600. An
        // eleventh starts again at 1000, on the next page.
        QCOMPARE(ys[1], QStringLiteral("y 2400"));
        QCOMPARE(ys[9], QStringLiteral("y 13600"));
        // With ten contacts the heading of page 2 is followed directly by the end of the document.
        const auto page2 = std::find(printed_->begin(), printed_->end(), "print - Strana  2 -");
        if (contacts == 11)
            QCOMPARE(ys[10], QStringLiteral("y 1000"));
        else
            QCOMPARE(*std::next(page2), QStringLiteral("enddoc"));
        QCOMPARE(list_->recordset().AbsolutePosition(), contacts - 1);  // the last one still
    }

    void listPrintoutToPdf() {
        // Seven more make twelve. Sorted as texts, the numbers run 10, 11, 12, 6, 7, 8, 9, so the
        // first page takes the five from init() and then 10, 11, 12, 6 and 7; 8 and 9 are left for
        // the second.
        for (int i = 6; i <= 12; ++i) contact(QStringLiteral("Šťastný %1").arg(i), "Jiří");
        list_->reload();
        const QString text = test::printedPdfText([this] { TRIGGER_MENU(*list_, "mnucely"); });
        QVERIFY(seam_->shown().empty());
        // Twelve contacts, ten to a page, by surname; a contact is its name
        // line, then its address, numbers and e-mail.
        const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages[0].count("Jméno a příjmení: "), 10);
        QCOMPARE(pages[1].count("Jméno a příjmení: "), 2);
        QVERIFY(pages[0].contains("Jméno a příjmení: Eva Cihla"));
        QVERIFY(pages[0].indexOf("Eva Cihla") < pages[0].indexOf("Eva Černý"));
        QVERIFY(pages[1].contains("Jméno a příjmení: Jiří Šťastný 9"));  // "10" sorts before "6"
        // One blank after a label in the text read back from the PDF, where the recorded card
        // printout has three.
        QVERIFY(pages[0].contains("Ulice: Dlouhá 5 Město: Praha PSČ: 110 00"));
        QVERIFY(pages[0].contains("E-mail: eva@x.cz"));
    }
};

// QTEST_MAIN creates the QApplication that windows need.
QTEST_MAIN(AddressesTest)
#include "tst_addresses.moc"
