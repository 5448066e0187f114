// The card and list printouts on a small fixture list, with the recording
// printer; and a real printout to PDF.

#include <QPrinterInfo>
#include <QStandardPaths>
#include <QtTest>

#include "PrintedPdf.h"
#include "TestDatabase.h"
#include "WindowTestHelpers.h"
#include "data/Clock.h"
#include "ui/lists/ListWindow.h"
#include "ui/printing/Printer.h"
#include "ui/printing/Printout.h"
#include "ui/services/MessageBox.h"

using namespace velinor;
using velinor::test::TestDatabase;

namespace {
// The caption doubles as the window title the tests compare and as the start of the proposed PDF
// name. The sort clause is kept apart from the base query so that a test can append its own WHERE
// to the query and pass a different ORDER BY, as the descending selection below does.
ui::ListValues fixtureValues() {
    return {.window = "frmFixture",
            .caption = "Poznámky",
            .twipsSize = QSize(6000, 4500),
            .style = ui::ListStyle::Window,
            .recordSource = "DataFixture",
            .grid = "gridFixture",
            .columns = {{"Předmět", "Předmět"}, {"Poznámka", "Poznámka"}, {"ID", "ID"}},
            .baseQueryBox = "txtDataFixture",
            .baseQuery = "SELECT Zápisník.Předmět, Zápisník.Poznámka, Zápisník.ID\r\nFROM Zápisník",
            .sortClause = " ORDER BY Zápisník.Předmět",
            .hasCounter = true,
            .limitMessage = "Musí zůstat alespoň jeden záznam!"};
}

// The smallest list the printing functions accept: the grid is its whole content and everything
// else comes from fixtureValues(). It is a class of its own so that the tests can construct it
// from a ListContext alone.
class FixtureList : public ui::ListWindow {
    Q_OBJECT
  public:
    explicit FixtureList(ui::ListContext context)
        : ListWindow(fixtureValues(), std::move(context)) {
        setContent(&grid());
    }
};

const std::vector<ui::PrintItem> kLayout = {
    {.text = "Předmět:   ", .field = "Předmět", .size = 11, .x = 500, .y = 0, .setsFontName = true},
    {.text = "Poznámka:   ", .field = "Poznámka", .size = 11, .x = 500, .y = 250},
    {.text = "---", .size = 11, .x = 500, .y = 500},
};
const ui::ListPrintoutValues kThreeAPage{3, 800};
}  // namespace

class PrintoutTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<FixtureList> list_;
    std::unique_ptr<ui::DialogSeam> seam_;
    // Shared with each recording printer, because the factory hands the printer over to the
    // printing code; the log must still be readable here after that printer is gone.
    std::shared_ptr<std::vector<QString>> log_;
    // Counts factory calls, so that zero shows the printing code gave up before it asked for a
    // printer at all.
    int printersMade_ = 0;
    // Handed to the recording printer when it is made. With 0 the printouts run through to enddoc;
    // a test that wants a failure sets it before it prints.
    int failAt_ = 0;
    QString titleWhilePrinting_;
    bool hourglassWhilePrinting_ = false;

    // Appends the notes and rereads the list, which would otherwise not hold them. Numbers are
    // padded to two digits so that the text order is also the number order: "Věc 02" sorts before
    // "Věc 10". Note 2 gets an empty Poznámka, so any test with two or more notes also prints a
    // field without a value.
    void fill(int notes) {
        for (int i = 1; i <= notes; ++i)
            db_->append("Zápisník",
                        {{"Předmět", QString("Věc %1").arg(i, 2, 10, QChar('0'))},
                         {"Poznámka", i == 2 ? QString() : QString("pozn. %1").arg(i)}});
        list_->reload();
    }
    // Prints through the real list printing code, which calls back once per record with that
    // record's base line. The callback is also the one place where a test can look at the window
    // in the middle of a printout.
    void printList() {
        ui::printList(*list_, kThreeAPage,
                      [this](ui::Printer& p, const ui::RecordView& record, int baseLine) {
                          // The empty title marks the first record, so the title and cursor are
                          // sampled once per test and later records leave them alone. init()
                          // clears the title to arm this again.
                          if (titleWhilePrinting_.isEmpty()) {
                              titleWhilePrinting_ = list_->windowTitle();
                              hourglassWhilePrinting_ = list_->cursor().shape() == Qt::WaitCursor;
                          }
                          ui::printItems(p, record, kLayout, baseLine);
                      });
    }
    // Keeps the printed texts alone, without the font, size and position lines. The "." printed at
    // the start of a page and the page-number lines are texts too, so callers filter for what they
    // count.
    QStringList printed() const {
        QStringList out;
        for (const QString& op : *log_)
            if (op.startsWith("print ")) out << op.mid(6);
        return out;
    }

  private slots:
    void initTestCase() { test::speedUpWindowTests(); }

    void init() {
        db_ = std::make_unique<TestDatabase>();
        seam_ = std::make_unique<ui::DialogSeam>();
        list_ = std::make_unique<FixtureList>(
            ui::ListContext{.records = velinor::records::Records::open(db_->address())});
        log_ = std::make_shared<std::vector<QString>>();
        printersMade_ = 0;
        failAt_ = 0;
        titleWhilePrinting_.clear();
        // The lambda reads log_ and failAt_ when a printer is asked for, not here, so a test may
        // still change failAt_ after init() has run.
        ui::setPrinterFactory([this] {
            ++printersMade_;
            return std::make_unique<ui::RecordingPrinter>(log_, failAt_);
        });
    }
    void cleanup() {
        // The factory holds a pointer to this object and is kept outside it, so it is taken back
        // before the fixture is dismantled.
        ui::setPrinterFactory({});
        list_.reset();
        seam_.reset();
    }

    void oneRecord() {
        fill(1);
        printList();
        QCOMPARE(*log_, (std::vector<QString>{"font Arial Narrow CE",
                                              "portrait",
                                              "size 11",
                                              "x 0",
                                              "y 0",
                                              "print .",
                                              "size 11",
                                              "x 5500",
                                              "y 500",
                                              "print - Strana  1 -",
                                              "font Arial Narrow CE",
                                              "font Arial Narrow CE",
                                              "size 11",
                                              "x 500",
                                              "y 1000",
                                              "print Předmět:   Věc 01",
                                              "size 11",
                                              "x 500",
                                              "y 1250",
                                              "print Poznámka:   pozn. 1",
                                              "size 11",
                                              "x 500",
                                              "y 1500",
                                              "print ---",
                                              "enddoc"}));
        QCOMPARE(list_->recordset().AbsolutePosition(), 0);
        QCOMPARE(list_->windowTitle(), QStringLiteral("Poznámky"));
        QCOMPARE(titleWhilePrinting_, QStringLiteral("ČEKEJTE, PROBÍHÁ TISK"));
        QVERIFY(hourglassWhilePrinting_);
        QVERIFY(list_->cursor().shape() != Qt::WaitCursor);
    }

    // The page turns as soon as its third record is printed, without regard to whether a fourth
    // follows. Three records therefore give two page-number lines and one newpage, the second page
    // carrying nothing but its number.
    void exactlyOnePageFullGetsAnEmptyNextPage() {
        fill(3);
        printList();
        const QStringList lines = printed();
        QCOMPARE(lines.filter("Strana").size(), 2);
        QCOMPARE(lines.last(), QStringLiteral("- Strana  2 -"));
        QCOMPARE(std::count(log_->begin(), log_->end(), "newpage"), 1);
        QCOMPARE(log_->back(), QStringLiteral("enddoc"));
        // Records at base lines 1000, 1800, 2600.
        QVERIFY(std::find(log_->begin(), log_->end(), "y 2600") != log_->end());
        // A field without a value prints as its label alone.
        QVERIFY(lines.contains("Poznámka:   "));
    }

    void oneMoreStartsThePageAtTheTop() {
        fill(4);
        printList();
        const auto page2 = std::find(log_->begin(), log_->end(), "print - Strana  2 -");
        QVERIFY(page2 != log_->end());
        // Counted from the page-number line: two font lines, the size and the x come first, so the
        // fifth line after it is the y of record 4. It is 1000 again, not 3400, because the base
        // line starts over on each page.
        QCOMPARE(*std::next(page2, 5), QStringLiteral("y 1000"));
        QCOMPARE(*std::next(page2, 6), QStringLiteral("print Předmět:   Věc 04"));
        QCOMPARE(std::count(log_->begin(), log_->end(), "newpage"), 1);
    }

    void longListsPrintEveryPage() {
        fill(10);
        printList();
        QCOMPARE(printed().filter("Strana").size(), 4);  // 3 + 3 + 3 + 1
        QCOMPARE(printed().filter("Předmět:").size(), 10);
    }

    void printsWhatIsShownAndRestoresTheCurrentRecord_data() {
        QTest::addColumn<int>("current");
        QTest::newRow("middle") << 2;
        QTest::newRow("last") << 4;
    }
    void printsWhatIsShownAndRestoresTheCurrentRecord() {
        QFETCH(int, current);
        fill(7);
        // All seven subjects contain a 0, so the filter keeps every one, and the descending order
        // puts "Věc 07" first. A printout that went back to the list's own query would begin with
        // "Věc 01".
        list_->showSelection(list_->baseQueryText() + " WHERE Zápisník.Předmět Like \"*0*\"",
                             " ORDER BY Zápisník.Předmět DESC");
        list_->recordset().moveTo(current);
        int moves = 0;
        // Connected only after moveTo(), so that the test's own move is not counted.
        connect(&list_->dataSource(), &data::RecordSource::Reposition, this, [&] { ++moves; });
        printList();
        QCOMPARE(printed().filter("Předmět:").first(), QStringLiteral("Předmět:   Věc 07"));
        QCOMPARE(moves, 0);  // the list never moved while printing
        QCOMPARE(list_->recordset().AbsolutePosition(), current);
        QCOMPARE(list_->bar().caption(), QString::number(current + 1));
    }

    void emptyListPrintsNothing() {
        fill(1);
        list_->showSelection(list_->baseQueryText() + " WHERE Zápisník.Předmět = \"nic\"", {});
        // A title that differs from the caption shows that the refusal leaves the title as it was,
        // instead of setting it back to the caption.
        list_->setWindowTitle("vlastní");
        printList();
        ui::printCard(*list_, [](ui::Printer&, const ui::RecordView&, int) {});
        QCOMPARE(printersMade_, 0);
        // One box from the list printout and one from the card, since both refuse an empty list.
        QCOMPARE(seam_->shown().size(), size_t(2));
        QCOMPARE(seam_->shown()[0].text, QStringLiteral("Není co tisknout."));
        QCOMPARE(seam_->shown()[0].title, QStringLiteral("Chyba"));
        QCOMPARE(seam_->shown()[0].icon, ui::BoxIcon::Warning);
        QCOMPARE(list_->windowTitle(), QStringLiteral("vlastní"));
    }

    void printerFailureKillsTheJob() {
        fill(5);
        list_->recordset().moveTo(1);
        // Set before printing, because the value is passed on when the printer is made. The job
        // must then end in killdoc with no enddoc anywhere, and the title and cursor must come
        // back just as after a printout that succeeds.
        failAt_ = 6;
        printList();
        QCOMPARE(log_->back(), QStringLiteral("killdoc"));
        QVERIFY(std::find(log_->begin(), log_->end(), "enddoc") == log_->end());
        QCOMPARE(seam_->shown().size(), size_t(1));
        QCOMPARE(seam_->shown()[0].text, QStringLiteral("Neočekávaná chyba tisku"));
        QCOMPARE(seam_->shown()[0].title, QStringLiteral("Chyba!"));
        QCOMPARE(seam_->shown()[0].icon, ui::BoxIcon::Error);
        QCOMPARE(list_->windowTitle(), QStringLiteral("Poznámky"));
        QVERIFY(list_->cursor().shape() != Qt::WaitCursor);
    }

    void cardOfTheCurrentRecord() {
        fill(3);
        list_->recordset().moveTo(2);
        // A card has no page-number line, yet its base line is 1000 like that of a list's first
        // record. Row 2 counts from zero, hence "Věc 03".
        ui::printCard(*list_, [](ui::Printer& p, const ui::RecordView& record, int baseLine) {
            ui::printItems(p, record,
                           {{.text = "Předmět:   ",
                             .field = "Předmět",
                             .size = 14,
                             .x = 1000,
                             .y = 0,
                             .setsFontName = true}},
                           baseLine);
        });
        QCOMPARE(*log_,
                 (std::vector<QString>{"font Arial Narrow CE", "portrait", "size 14", "x 0", "y 0",
                                       "print .", "font Arial Narrow CE", "size 14", "x 1000",
                                       "y 1000", "print Předmět:   Věc 03", "enddoc"}));
    }

    // Without a printer the user is told so and may save the printout as a
    // PDF file, proposed in the documents folder under the list's name and
    // today's date; declining prints nothing and shows no failure.
    void withoutAPrinterThePrintoutMayBeSavedAsPdf() {
        // Fixes the date that goes into the proposed file name. The next lines remove the
        // recording printer, report no default printer and clear the variable that would send the
        // printout straight to a file, leaving the question to the user as the only way on.
        data::ScopedToday today(QDate(2026, 12, 13));
        ui::setPrinterFactory({});
        ui::setDefaultPrinterLookup([] { return QString(); });
        qunsetenv("VELINOR_PRINT_TO_PDF");
        fill(4);
        // Answers are given before the printout that will ask for them, as the boxes open inside
        // printList(). The seam's lists of boxes and files grow over all three printouts, so the
        // counts below are running totals.
        seam_->answer(ui::Answer::No);
        printList();
        QCOMPARE(seam_->shown().size(), size_t(1));
        QCOMPARE(
            seam_->shown()[0].text,
            QStringLiteral("Není nastavena žádná tiskárna. Chcete tisk uložit jako soubor PDF?"));
        QCOMPARE(seam_->shown()[0].buttons, ui::BoxButtons::YesNo);
        QVERIFY(seam_->proposedFiles().empty());

        QTemporaryDir dir;
        seam_->answer(ui::Answer::Yes);
        seam_->answerFile(dir.filePath("zakazky"));  // the suffix is added
        printList();
        QCOMPARE(seam_->proposedFiles().size(), size_t(1));
        QCOMPARE(QFileInfo(seam_->proposedFiles()[0]).fileName(),
                 QStringLiteral("Poznámky 2026-12-13.pdf"));
        QCOMPARE(QFileInfo(seam_->proposedFiles()[0]).absolutePath(),
                 QFileInfo(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                     .absoluteFilePath());
        QCOMPARE(seam_->shown().size(), size_t(2));  // no failure box
        QVERIFY(QFileInfo::exists(dir.filePath("zakazky.pdf")));
        QCOMPARE(list_->windowTitle(), QStringLiteral("Poznámky"));

        // Yes is answered but no file is supplied, which stands for cancelling the file dialog.
        // The proposal is still recorded, and that is what shows the folder was remembered.
        seam_->answer(ui::Answer::Yes);  // the file dialog cancelled: nothing printed
        printList();
        QCOMPARE(seam_->shown().size(), size_t(3));
        // The next PDF is proposed where the last one went.
        QCOMPARE(seam_->proposedFiles().size(), size_t(2));
        QCOMPARE(QFileInfo(seam_->proposedFiles()[1]).absolutePath(),
                 QFileInfo(dir.path()).absoluteFilePath());
        // cleanup() takes back the printer factory but not this lookup, so the test does it
        // itself.
        ui::setDefaultPrinterLookup({});
    }

    // A PDF file named by the variable is never replaced by the next printout.
    void aSecondPrintoutToTheNamedFileGetsANumberedName() {
        ui::setPrinterFactory({});
        QTemporaryDir dir;
        qputenv("VELINOR_PRINT_TO_PDF", dir.filePath("tisk.pdf").toUtf8());
        fill(2);
        printList();
        printList();
        printList();
        // Cleared before the checks, because a failing check returns from the function at once and
        // would leave the variable set for the tests after it.
        qunsetenv("VELINOR_PRINT_TO_PDF");
        QVERIFY(seam_->shown().empty());
        // entryList() sorts by name and "-" comes before ".", so the first file written, tisk.pdf,
        // is listed last.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 (QStringList{"tisk-2.pdf", "tisk-3.pdf", "tisk.pdf"}));
    }

    // What the pages of a real printout say: the page-number lines, each
    // record's lines in list order, three records to a page.
    void printsToPdfWhenAsked() {
        fill(4);
        const QString text = test::printedPdfText([this] { printList(); });
        QVERIFY(seam_->shown().empty());
        // Pages are separated by form feeds; empty parts are dropped so that one at the end of the
        // text does not count as a third page. The expected texts have single spaces where the
        // recorded ones have several.
        const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[0].contains("- Strana 1 -"));
        QVERIFY(pages[1].contains("- Strana 2 -"));
        QVERIFY(pages[0].indexOf("Předmět: Věc 01") < pages[0].indexOf("Předmět: Věc 03"));
        QVERIFY(pages[0].contains("Poznámka: pozn. 3"));
        QVERIFY(!pages[0].contains("Věc 04"));
        QVERIFY(pages[1].contains("Předmět: Věc 04"));
        QVERIFY(pages[1].contains("Poznámka: pozn. 4"));
    }
};

// Supplies main() with the application object that the windows need. The moc file is included
// after it because the Q_OBJECT classes are defined in this source file and not in a header.
QTEST_MAIN(PrintoutTest)
#include "tst_printout.moc"
