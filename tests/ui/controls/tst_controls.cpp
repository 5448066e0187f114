// The window controls bound to a record source: grid, bar and bound labels
// follow moves by code, clicks and a re-bind; the masked edit's key filter; the
// date picker; the tab control.

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "KeyboardTyping.h"
#include "TestDatabase.h"
#include "data/DataError.h"
#include "data/RecordSource.h"
#include "kinds/Catalogue.h"
#include "ui/controls/Balloon.h"
#include "ui/controls/BoundControls.h"
#include "ui/controls/DataBar.h"
#include "ui/controls/DataGrid.h"
#include "ui/controls/DatePicker.h"
#include "ui/controls/MaskedEdit.h"
#include "ui/controls/RecordsetModel.h"
#include "ui/controls/TabControl.h"

using namespace velinor;
using velinor::test::TestDatabase;

namespace {
const QString kNotes =
    QStringLiteral("SELECT Zápisník.Předmět, Zápisník.Poznámka, Zápisník.ID\r\nFROM Zápisník");

// Types a date into a picker as a user comes to it (Tab from the box before)
// and leaves it (Tab, or the Enter the keys end with); whether the date stored
// is the one wanted (invalid: the date from before stays).
bool typedDateIsStored(const QString& keys, QDate stored, test::Keyboard keyboard) {
    QWidget window;
    auto* earlier = new QLineEdit(&window);
    auto* picker = new ui::DatePicker(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(earlier);
    layout->addWidget(picker);
    const QDate before(2026, 12, 20);
    picker->setValue(before);
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) return false;
    earlier->setFocus();
    QTest::keyClick(earlier, Qt::Key_Tab);  // into the picker, as a user comes
    if (QApplication::focusWidget() != picker) return false;
    for (const QChar c : keys) {
        if (c == u'⌫')
            QTest::keyClick(picker, Qt::Key_Backspace);
        else if (c == u'⏎')
            QTest::keyClick(picker, Qt::Key_Return);
        else
            test::typeOn(keyboard, picker, QString(c));
    }
    if (!keys.endsWith(u'⏎')) QTest::keyClick(picker, Qt::Key_Tab);
    if (picker->value() != (stored.isValid() ? stored : before)) {
        qWarning("stored %s", qPrintable(picker->value().toString("d.M.yyyy")));
        return false;
    }
    return picker->text() == picker->value().toString("d.M.yyyy");
}
}  // namespace

class ControlsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<QWidget> window_;
    data::RecordSource* source_ = nullptr;
    ui::DataGrid* grid_ = nullptr;
    ui::DataBar* bar_ = nullptr;
    ui::BoundLabel* label_ = nullptr;
    ui::BoundTextBox* note_ = nullptr;

    int position() const { return source_->recordset().AbsolutePosition(); }
    void load(const QString& text) {
        source_->setRecordSource(text);
        source_->Refresh();
        grid_->rebind();
    }

  private slots:
    void initTestCase() {
        // A kind of the tests' own with a measured value.
        kinds::declareKind({.table = "Měření",
                            .listName = "Měření",
                            .recordName = "Měření",
                            .fields = {{"Místo", kinds::FieldType::Text},
                                       {.name = "Odpor",
                                        .type = kinds::FieldType::Decimal,
                                        .decimals = 2,
                                        .unit = QStringLiteral("MΩ")},
                                       {"ID", kinds::FieldType::Key}},
                            .since = 2});
    }

    void init() {
        db_ = std::make_unique<TestDatabase>();
        for (const char* s : {"Auto", "Byt", "Chata", "Dům", "Elektřina"})
            db_->append("Zápisník", {{"Předmět", s}, {"Poznámka", QString("o věci ") + s}});
        window_ = std::make_unique<QWidget>();
        source_ = new data::RecordSource(window_.get());
        source_->setObjectName("DataZápisník");
        source_->setDatabase(velinor::data::Database::open(db_->address()));
        grid_ = new ui::DataGrid(*source_,
                                 {{"Předmět", "Předmět"}, {"Poznámka", "Poznámka"}, {"ID", "ID"}},
                                 window_.get());
        bar_ = new ui::DataBar(*source_, window_.get());
        label_ = new ui::BoundLabel(*source_, "Předmět", window_.get());
        note_ = new ui::BoundTextBox(*source_, "Poznámka", window_.get());
        grid_->setGeometry(0, 0, 400, 300);
        bar_->setGeometry(0, 300, 400, 24);
        window_->resize(400, 400);
        window_->show();
        load(kNotes + " ORDER BY Zápisník.Předmět");
    }

    void cleanup() { window_.reset(); }

    // A kind's list shows a measured value to its places, with its unit.
    void aMeasuredValueShowsItsPlacesAndUnit() {
        const auto& kind = kinds::kindOf("Měření");
        TestDatabase db;
        for (const char* ohms : {"0,4", "12", ""})
            db.append("Měření", {{"Místo", "zásuvka"}, {"Odpor", ohms}});
        data::RecordSource source;
        source.setDatabase(data::Database::open(db.address()));
        source.setRecordSource("SELECT * FROM Měření ORDER BY Měření.ID");
        ui::RecordsetModel model(source, ui::listColumns(kind), nullptr);
        source.Refresh();
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Odpor"));
        QCOMPARE(model.data(model.index(0, 1), Qt::DisplayRole).toString(),
                 QStringLiteral("0,40 MΩ"));
        QCOMPARE(model.data(model.index(1, 1), Qt::DisplayRole).toString(),
                 QStringLiteral("12,00 MΩ"));
        QCOMPARE(model.data(model.index(2, 1), Qt::DisplayRole).toString(), QString());
    }

    void modelIsSound() {
        QAbstractItemModelTester tester(&grid_->recordsetModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        load(kNotes + " WHERE Zápisník.Předmět Like \"*a*\"");
        source_->recordset().Delete();
    }

    void followsMovesByCode() {
        QCOMPARE(grid_->model()->rowCount(), 5);
        QCOMPARE(grid_->currentIndex().row(), 0);
        QCOMPARE(label_->text(), QStringLiteral("Auto"));
        source_->recordset().MoveLast();
        QCOMPARE(grid_->currentIndex().row(), 4);
        QCOMPARE(label_->text(), QStringLiteral("Chata"));  // ch comes after h
        QCOMPARE(note_->toPlainText(), QStringLiteral("o věci Chata"));
        QCOMPARE(grid_->model()->headerData(4, Qt::Vertical).toString(), QStringLiteral("▶"));
        QCOMPARE(grid_->model()->headerData(0, Qt::Vertical).toString(), QString());
        source_->recordset().MoveNext();  // past the end: no record current
        QCOMPARE(label_->text(), QString());
    }

    void clickInTheGridMakesTheRecordCurrent() {
        const QRect cell = grid_->visualRect(grid_->model()->index(2, 0));
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(position(), 2);
        QCOMPARE(label_->text(), QStringLiteral("Dům"));
    }

    void barArrowsStayWithinTheRecords() {
        auto click = [&](int which) { bar_->button(which)->click(); };
        click(2);
        QCOMPARE(position(), 1);
        click(3);
        QCOMPARE(position(), 4);
        click(2);
        QCOMPARE(position(), 4);
        click(0);
        QCOMPARE(position(), 0);
        click(1);
        QCOMPARE(position(), 0);
        QCOMPARE(grid_->currentIndex().row(), 0);
        bar_->setArrowsEnabled(false);
        click(3);
        QCOMPARE(position(), 0);
        QVERIFY(!bar_->button(3)->isEnabled());
        bar_->setArrowsEnabled(true);
        click(3);
        QCOMPARE(position(), 4);
    }

    // What the bar shows is the bar's own; refreshing the source leaves it.
    void barKeepsItsCaptionAndColourAcrossRefreshes() {
        bar_->setCaption("17");
        bar_->setBackColour(0xFFFF00);
        load(kNotes + " ORDER BY Zápisník.Předmět DESC");
        QCOMPARE(bar_->captionLabel()->text(), QStringLiteral("17"));
        QCOMPARE(bar_->caption(), QStringLiteral("17"));
        QCOMPARE(bar_->palette().color(QPalette::Window), QColor(Qt::yellow));
        QCOMPARE(bar_->backColour(), 0xFFFF00u);
    }

    void rebindKeepsDesignedColumns() {
        grid_->column("Poznámka").setVisible(false);
        grid_->column("ID").setCaption("Číslo");
        grid_->horizontalHeader()->resizeSection(0, 150);
        load(kNotes + " WHERE Zápisník.Předmět Like \"*ch*\" ORDER BY Zápisník.Předmět");
        QCOMPARE(grid_->model()->rowCount(), 1);
        QCOMPARE(label_->text(), QStringLiteral("Chata"));
        QVERIFY(grid_->isColumnHidden(1));
        QVERIFY(!grid_->column("Poznámka").visible());
        QCOMPARE(grid_->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Číslo"));
        // The width as dragged stays, with no room shared out on top.
        QCOMPARE(grid_->columnWidths()[0], 150);
        QCOMPARE(grid_->columnWidth(0), 150);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, grid_->column("Nic"));
    }

    // The header's size is kept between reads of the list, but follows its
    // captions and its font.
    void headerSizeFollowsCaptionsAndFont() {
        auto* header = grid_->horizontalHeader();
        const QSize before = header->sizeHint();
        load(kNotes + " ORDER BY Zápisník.Předmět DESC");
        QCOMPARE(header->sizeHint(), before);
        grid_->column("ID").setCaption("Číslo zápisu v sešitě poznámek");
        QVERIFY(header->sizeHint().width() > before.width());
        QFont larger = header->font();
        larger.setPointSize(larger.pointSize() * 3);
        header->setFont(larger);
        QVERIFY(header->sizeHint().height() > before.height());
    }

    // Every listener hears the click; a second one does not replace the first.
    void headerClickGivesTheDesignedIndexToEveryListener() {
        std::vector<int> first, second;
        connect(grid_, &ui::DataGrid::headerClicked, this,
                [&](int column) { first.push_back(column); });
        connect(grid_, &ui::DataGrid::headerClicked, this,
                [&](int column) { second.push_back(column); });
        grid_->column("Předmět").setVisible(false);
        auto* header = grid_->horizontalHeader();
        const int x = header->sectionViewportPosition(2) + 5;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        QCOMPARE(first, std::vector<int>{2});
        QCOMPARE(second, std::vector<int>{2});
    }

    void rowsAppendedAndDeletedShowAtOnce() {
        data::Recordset& rs = source_->recordset();
        rs.AddNew();
        rs.Update();
        QCOMPARE(grid_->model()->rowCount(), 6);
        rs.MoveLast();
        rs.Edit();
        rs.Fields("Předmět").setValue("Zahrada");
        rs.Update();
        QCOMPARE(grid_->model()->index(5, 0).data().toString(), QStringLiteral("Zahrada"));
        QCOMPARE(label_->text(), QStringLiteral("Zahrada"));
        rs.MoveFirst();
        rs.Delete();
        QCOMPARE(grid_->model()->rowCount(), 5);
        QCOMPARE(grid_->model()->index(0, 0).data().toString(), QStringLiteral("Byt"));
    }

    void failedRefreshEmptiesTheGrid() {
        source_->setRecordSource("SELECT Zápisník.Nic FROM Zápisník");
        QVERIFY_THROWS_EXCEPTION(data::DataError, source_->Refresh());
        QCOMPARE(grid_->model()->rowCount(), 0);
        QCOMPARE(label_->text(), QString());
    }

    void priceFilterDiscardsCharacters() {
        ui::MaskedEdit price;
        std::vector<int> seen;
        // One listener watches, another filters: both hear every key.
        connect(&price, &ui::MaskedEdit::keyTyped, this, [&](int& code) { seen.push_back(code); });
        connect(&price, &ui::MaskedEdit::keyTyped, this, [&](int& code) {
            if (code != ',' && (code < '0' || code > '9')) code = 0;
        });
        QTest::keyClicks(&price, "12a.,5-");
        QCOMPARE(price.text(), QStringLiteral("12,5"));
        QTest::keyClick(&price, Qt::Key_Backspace);
        QCOMPARE(price.text(), QStringLiteral("12,5"));  // Backspace is a key like others here
        QCOMPARE(seen.back(), 8);
        QCOMPARE(seen.size(), size_t(8));
        QGuiApplication::clipboard()->setText("1x,2,3");
        QTest::keySequence(&price, QKeySequence::Paste);
        QCOMPARE(price.text(), QStringLiteral("12,51,2,3"));
    }

    void timeMask() {
        ui::MaskedEdit time;
        time.setMask("##:##");
        QTest::keyClicks(&time, "0930");
        QCOMPARE(time.text(), QStringLiteral("09:30"));
        QCOMPARE(time.displayText(), QStringLiteral("09:30"));
        time.clear();
        QTest::keyClicks(&time, "7");
        QCOMPARE(time.displayText(), QStringLiteral("7_:__"));
    }

    // Every keyboard's digits give the same text in the boxes that take
    // digits: a price (its filter keeping digits and the decimal comma), a
    // time in its mask.
    void digitBoxesOnEveryKeyboard_data() {
        QTest::addColumn<int>("keyboard");
        QTest::newRow("US") << int(test::Keyboard::Us);
        QTest::newRow("Czech") << int(test::Keyboard::Czech);
        QTest::newRow("keypad") << int(test::Keyboard::Keypad);
    }
    void digitBoxesOnEveryKeyboard() {
        QFETCH(int, keyboard);
        const auto typing = test::Keyboard(keyboard);
        QWidget window;
        auto* price = new ui::MaskedEdit(&window);
        auto* time = new ui::MaskedEdit(&window);
        time->setMask("##:##");
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(price);
        layout->addWidget(time);
        connect(price, &ui::MaskedEdit::keyTyped, this, [](int& code) {
            if (code != ',' && code != 8 && (code < '0' || code > '9')) code = 0;
        });
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        price->setFocus();
        test::typeOn(typing, price, "1500,50");
        QTest::keyClick(price, Qt::Key_Backspace);
        test::typeOn(typing, price, "7");
        QCOMPARE(price->text(), QStringLiteral("1500,57"));
        time->setFocus();
        time->home(false);
        test::typeOn(typing, time, "0930");
        QCOMPARE(time->text(), QStringLiteral("09:30"));
    }

    void datePicker() {
        ui::DatePicker picker;
        picker.setValue(QDate(2003, 11, 24));
        QCOMPARE(picker.text(), QStringLiteral("24.11.2003"));
        QCOMPARE(picker.year(), 2003);
        QCOMPARE(QString::number(picker.month()), QStringLiteral("11"));
        picker.setValue(QStringLiteral("5.3.2001"));
        QCOMPARE(picker.value(), QDate(2001, 3, 5));
        QCOMPARE(QString::number(picker.day()), QStringLiteral("5"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, picker.setValue(QDate(1999, 12, 31)));
        QCOMPARE(picker.value(), QDate(2001, 3, 5));
        ui::DatePicker previous(nullptr, QDate(1995, 1, 1));
        previous.setValue(QDate(1995, 1, 1));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, picker.setValue(QStringLiteral("zítra")));
    }

    // Dates typed as they are written: one or two digits for the day and the
    // month, two or four for the year; ".", ",", "/", "-" or a blank moves on,
    // and so does a part that is complete. What is shown is what is stored;
    // an impossible date is refused, the date from before stays.
    void typedDates_data() {
        QTest::addColumn<QString>("keys");  // ⌫ Backspace, ⏎ Enter instead of Tab at the end
        QTest::addColumn<QDate>("stored");  // invalid: refused
        QTest::newRow("5.3.2026") << "5.3.2026" << QDate(2026, 3, 5);
        QTest::newRow("05.03.2026") << "05.03.2026" << QDate(2026, 3, 5);
        QTest::newRow("5/3/2026") << "5/3/2026" << QDate(2026, 3, 5);
        QTest::newRow("5-3-2026") << "5-3-2026" << QDate(2026, 3, 5);
        QTest::newRow("5 3 2026") << "5 3 2026" << QDate(2026, 3, 5);
        QTest::newRow("5,3,2026") << "5,3,2026" << QDate(2026, 3, 5);
        QTest::newRow("15.1.2026") << "15.1.2026" << QDate(2026, 1, 15);
        QTest::newRow("15.12.2026") << "15.12.2026" << QDate(2026, 12, 15);
        QTest::newRow("05032026") << "05032026" << QDate(2026, 3, 5);
        QTest::newRow("1.10.2027") << "1.10.2027" << QDate(2027, 10, 1);
        QTest::newRow("5.3.26") << "5.3.26" << QDate(2026, 3, 5);
        QTest::newRow("5.3.26 and Enter") << "5.3.26⏎" << QDate(2026, 3, 5);
        QTest::newRow("29.2.2028") << "29.2.2028" << QDate(2028, 2, 29);
        QTest::newRow("31.2.2026") << "31.2.2026" << QDate();
        QTest::newRow("29.2.2026") << "29.2.2026" << QDate();
        QTest::newRow("a year of three digits") << "5.3.202" << QDate();
        QTest::newRow("Backspace in the year") << "5.3.2027⌫6" << QDate(2026, 3, 5);
        QTest::newRow("Backspace after a day") << "7⌫5.3.2026" << QDate(2026, 3, 5);
        QTest::newRow("only the day") << "5" << QDate(2026, 12, 5);
    }
    void typedDates() {
        QFETCH(QString, keys);
        QFETCH(QDate, stored);
        // Each date as every keyboard sends it: the same date stored.
        for (const auto keyboard :
             {test::Keyboard::Us, test::Keyboard::Czech, test::Keyboard::Keypad}) {
            QVERIFY2(typedDateIsStored(keys, stored, keyboard), test::keyboardName(keyboard));
        }
    }
    // A box entered by Shift+Tab (which selects the year) or by a click into
    // the year takes a typed date from its day; a part chosen with the arrow
    // keys takes the digits itself; "2027" typed after a click into the year
    // gives a date only as a year.
    void whereTheTypingGoes_data() {
        QTest::addColumn<QString>("entry");  // how the user comes into the box
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("stored");
        QTest::addColumn<QDate>("shownAfterTwoKeys");
        const QDate before(2026, 12, 20);
        QTest::newRow("Shift+Tab, a whole date")
            << "backtab"
            << "14.12.2026" << QDate(2026, 12, 14) << QDate(2026, 12, 14);
        QTest::newRow("Shift+Tab, day and month")
            << "backtab"
            << "5.3." << QDate(2026, 3, 5) << QDate(2026, 12, 5);
        QTest::newRow("click into the year, a whole date")
            << "click year"
            << "5.3.2025" << QDate(2025, 3, 5) << QDate(2026, 12, 5);
        QTest::newRow("click into the year, a year")
            << "click year"
            << "2027" << QDate(2027, 12, 20) << QDate(2026, 12, 20);
        QTest::newRow("arrows to the month") << "3"
                                             << "3" << QDate(2026, 3, 20) << QDate();
        QTest::newRow("arrows to the year") << "6"
                                            << "27" << QDate(2027, 12, 20) << QDate(2027, 12, 20);
        QTest::newRow("arrows to the month, a whole date")
            << "3"
            << "5.3.2025" << QDate(2025, 3, 5) << QDate();
        // Two digits after Shift+Tab are a day: one February lacks is
        // refused, never taken for a year.
        QTest::newRow("Shift+Tab, 30 in February") << "backtab|20.2.2026"
                                                   << "30" << QDate() << QDate();
        Q_UNUSED(before);
    }
    void whereTheTypingGoes() {
        QFETCH(QString, entry);
        QFETCH(QString, keys);
        QFETCH(QDate, stored);
        QFETCH(QDate, shownAfterTwoKeys);
        QWidget window;
        auto* picker = new ui::DatePicker(&window);
        auto* later = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(picker);
        layout->addWidget(later);
        const QDate from = entry.contains('|')
                               ? QDate::fromString(entry.section('|', 1), "d.M.yyyy")
                               : QDate(2026, 12, 20);
        entry = entry.section('|', 0, 0);
        picker->setValue(from);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (entry == "backtab") {
            later->setFocus();
            QTest::keyClick(later, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), picker);
            QCOMPARE(picker->currentSectionIndex(), 2);  // Qt selects the year
        } else if (entry == "click year") {
            auto* edit = picker->findChild<QLineEdit*>();
            const int x = 4 + edit->fontMetrics().horizontalAdvance("20.12.20");
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
            QCOMPARE(QApplication::focusWidget(), picker);
            QCOMPARE(picker->currentSectionIndex(), 2);
        } else {
            picker->setFocus();  // the cursor before the day
            QTest::keyClick(picker, Qt::Key_Home);
            for (int k = 0; k < entry.toInt(); ++k) QTest::keyClick(picker, Qt::Key_Right);
        }
        for (int k = 0; k < keys.size(); ++k) {
            test::typeOn(test::Keyboard::Czech, picker, keys.mid(k, 1));
            if (k == 1 && shownAfterTwoKeys.isValid()) QCOMPARE(picker->value(), shownAfterTwoKeys);
        }
        QTest::keyClick(picker, Qt::Key_Tab);
        QCOMPARE(picker->value(), stored.isValid() ? stored : from);
        QCOMPARE(ui::Balloon::current() != nullptr, !stored.isValid());
        ui::Balloon::dismiss();
    }

    // A refused date says so in a balloon under the box that stays until the
    // next key; Enter on it confirms nothing (the dialog's OK is not pressed).
    void aRefusedDateSaysSoUntilTheNextKey() {
        QDialog dialog;
        auto* picker = new ui::DatePicker(&dialog);
        auto* ok = new QPushButton("OK", &dialog);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(picker);
        layout->addWidget(ok);
        picker->setValue(QDate(2026, 12, 20));
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        picker->setFocus();
        test::typeOn(test::Keyboard::Czech, picker, "31.2.2026");
        QTest::keyClick(picker, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(picker->value(), QDate(2026, 12, 20));
        QTest::qWait(50);
        QVERIFY(ui::Balloon::current());
        QCOMPARE(ui::Balloon::current()->text(),
                 QStringLiteral("Datum 31.2.2026 neexistuje; zůstává 20.12.2026."));
        QVERIFY(ui::Balloon::current()->isVisible());
        QTest::keyClick(picker, Qt::Key_Shift);  // no key of its own
        QVERIFY(ui::Balloon::current());
        QTest::keyClick(picker, Qt::Key_Left);
        QVERIFY(!ui::Balloon::current());
        // Left off by Tab, the same.
        picker->clearFocus();
        picker->setFocus();
        test::typeOn(test::Keyboard::Us, picker, "29.2.2026");
        QTest::keyClick(picker, Qt::Key_Tab);
        QTest::qWait(50);
        QVERIFY(ui::Balloon::current());
        QVERIFY(ui::Balloon::current()->text().startsWith("Datum 29.2.2026 neexistuje"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
        QVERIFY(!ui::Balloon::current());
        // The dialog closed on it (Storno): the balloon goes with it.
        picker->setFocus();
        test::typeOn(test::Keyboard::Us, picker, "31.4.2026");
        picker->clearFocus();
        QTest::qWait(20);
        QVERIFY(ui::Balloon::current());
        dialog.reject();
        QTRY_VERIFY(!ui::Balloon::current());
    }

    // Click follows a change of the shown tab by the user or by code, never the
    // adding of tabs, and reaches every listener.
    void tabClickGivesThePreviousIndex() {
        ui::TabControl tabs;
        std::vector<int> previous, alsoHeard;
        connect(&tabs, &ui::TabControl::tabChanged, this,
                [&](int before) { previous.push_back(before); });
        connect(&tabs, &ui::TabControl::tabChanged, this,
                [&](int before) { alsoHeard.push_back(before); });
        tabs.addTab(new QWidget, "Seznam");
        tabs.addTab(new QWidget, "Detail");
        tabs.addTab(new QWidget, "Detail podniku");
        QVERIFY(previous.empty());
        tabs.setCurrentIndex(2);
        tabs.show();
        QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(1).center());
        QCOMPARE(previous, (std::vector<int>{0, 2}));
        QCOMPARE(alsoHeard, previous);
        QCOMPARE(tabs.selectedIndex(), 1);
    }
};

QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
