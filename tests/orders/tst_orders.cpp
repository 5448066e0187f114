// The orders list through its window and dialogs, in both operating modes:
// the tabs, the missed dates, the order dialog with its company choice and
// checks, the picker, the searches, the sum and the printouts.

#include <QClipboard>
#include <QtTest>

#include "TestDatabase.h"
#include "WindowTestHelpers.h"
#include "data/Clock.h"
#include "data/RecordSource.h"
#ifndef Q_MOC_RUN  // moc cannot read names with Czech letters
#include "data/QueryTexts.h"
#include "frmHledejZakázky1.h"
#include "frmPodniky.h"
#include "frmPřidejPodnik.h"
#include "frmSoučet.h"
#include "frmZakázky.h"
#include "frmeditaceZakázky.h"
#include "frmhledejZakázky2.h"
#include "frmmhlpod.h"
#endif
#include "ui/common/AppFolder.h"
#include "ui/common/Forms.h"
#include "ui/common/MessageBox.h"
#include "ui/common/ModuleVariables.h"
#include "ui/common/OperatingMode.h"
#include "ui/common/Printer.h"
#include "ui/common/WaitWindow.h"

using namespace velinor;
using velinor::test::TestDatabase;

namespace {
const QDate kToday(2026, 12, 13);
const QString kBlank = QStringLiteral("Informace: ");
}  // namespace

class OrdersTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<ui::DialogSeam> seam_;
    std::unique_ptr<data::ScopedToday> today_;
    std::unique_ptr<QLineEdit> modeBox_;
    frmZakázky* list_ = nullptr;
    std::shared_ptr<std::vector<QString>> printed_;

    QStringList column(const QString& field) const {
        QStringList out;
        const int c = list_->grid().recordsetModel().columnOfField(field);
        auto* model = list_->grid().model();
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->index(row, c).data().toString();
        return out;
    }
    QString current(const char* field = "Předmět_revize") const {
        return list_->recordset().Fields(QString::fromUtf8(field)).value().toText();
    }
    QStringList shownBoxes() const {
        QStringList out;
        for (const auto& box : seam_->shown()) out << box.title + ": " + box.text;
        return out;
    }
    QStringList prints() const {
        QStringList out;
        for (const QString& op : *printed_)
            if (op.startsWith("print ")) out << op.mid(6);
        return out;
    }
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
    void open(const QString& mode = ui::kModeTechnicians) {
        modeBox_->setText(mode);
        list_ = &ui::loadForm<frmZakázky>();
        list_->show();
    }
    void reopen(const QString& mode) {
        ui::unloadForm<frmZakázky>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        open(mode);
    }
    template <class Dialog>
    void withDialog(const std::function<void()>& open, const std::function<void(Dialog&)>& work) {
        test::withDialog<Dialog>(*seam_, open, work);
    }
    void withOrderDialog(const char* command, const std::function<void(frmeditaceZakázky&)>& work) {
        withDialog<frmeditaceZakázky>([&] { TRIGGER_MENU(*list_, command); }, work);
    }
    bool reachable(const char* name) const {
        return test::reachable(test::menuCommand(*list_, name));
    }

  private slots:
    void init() {
        db_ = std::make_unique<TestDatabase>();
        today_ = std::make_unique<data::ScopedToday>(kToday);
        for (const char* name : {"Alfa", "Beta", "Čedok", "Firma \"Jih\" O'Neil"}) company(name);
        order("Revize hromosvodu", QDate(2026, 12, 1), "Beta", "1000");
        order("Kontrola rozvaděče", QDate(2027, 1, 5), "Alfa", "250,5");
        order("Výchozí revize", QDate(2026, 12, 13), "Firma \"Jih\" O'Neil", "99,99");
        order("Měření", QDate(2025, 6, 30), "Zmizelá", "0");
        ui::setAppFolder(db_->folder());
        seam_ = std::make_unique<ui::DialogSeam>();
        modeBox_ = std::make_unique<QLineEdit>();
        ui::setModeTextBox(modeBox_.get());
        printed_ = std::make_shared<std::vector<QString>>();
        ui::setPrinterFactory([this] { return std::make_unique<ui::RecordingPrinter>(printed_); });
        zakazkyDatumOd = zakazkyDatumDo = "0";
        open();
    }

    void cleanup() {
        ui::unloadForm<frmZakázky>();
        ui::unloadForm<frmPodniky>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setPrinterFactory({});
        ui::setModeTextBox(nullptr);
        modeBox_.reset();
        seam_.reset();
        today_.reset();
        ui::setAppFolder({});
    }

    void opensByDateInTheLookOfEachMode() {
        QCOMPARE(list_->windowTitle(), QStringLiteral("Seznam zakázek"));
        QCOMPARE(column("Předmět_revize"), (QStringList{"Měření", "Revize hromosvodu",
                                                        "Výchozí revize", "Kontrola rozvaděče"}));
        QCOMPARE(list_->grid().Columns("Předmět_revize").Caption(),
                 QStringLiteral("Předmět revize"));
        QVERIFY(list_->grid().Columns("Předchozí").Visible());
        QCOMPARE(list_->orderDetail->captionLabel("Label1(1)")->text(),
                 QStringLiteral("Předmět revize:"));
        QVERIFY(!list_->orderDetail->captionLabel("Label1(6)")->isHidden());
        QCOMPARE(list_->orderDetail->captionLabel("Label1(8)")->text(), QStringLiteral("( KČ )"));
        QCOMPARE(list_->findChild<QLabel*>("lblPočet"), nullptr);  // no counter here
        QCOMPARE(list_->minimumSize(), list_->maximumSize());
        for (const QString& mode : {QStringLiteral("x"), QStringLiteral("00")}) {
            reopen(mode);  // any other text keeps the designed look
            QVERIFY(list_->grid().Columns("Předchozí").Visible());
        }
        reopen(ui::kModeGeneral);
        QCOMPARE(list_->grid().Columns("Předmět_revize").Caption(), QStringLiteral("Zakázka"));
        QVERIFY(!list_->grid().Columns("Předchozí").Visible());
        QCOMPARE(list_->orderDetail->captionLabel("Label1(1)")->text(),
                 QStringLiteral("Zakázka :"));
        QVERIFY(list_->orderDetail->captionLabel("Label1(6)")->isHidden());
        QVERIFY(list_->orderDetail->valueLabel("Label29")->isHidden());
        TRIGGER_MENU(*list_, "mnupropas");  // the look outlasts every load
        QVERIFY(!list_->grid().Columns("Předchozí").Visible());
    }

    void menusAndShortcuts() {
        const auto item = [&](const char* name) { return test::menuCommand(*list_, name); };
        QCOMPARE(item("mnuu")->text(), QStringLiteral("Úpravy "));
        QCOMPARE(item("mnupřidej")->shortcut(), QKeySequence("Ctrl+N"));
        QCOMPARE(item("mnusmaž")->shortcut(), QKeySequence("Ctrl+X"));
        QCOMPARE(item("mnuedituj")->shortcut(), QKeySequence("Ctrl+E"));
        QCOMPARE(item("mnuaktual")->shortcut(), QKeySequence("Ctrl+A"));
        QCOMPARE(item("mnucelý")->shortcut(), QKeySequence("Ctrl+P"));
        QCOMPARE(item("mnudatum")->shortcut(), QKeySequence("Ctrl+D"));
        QCOMPARE(item("mnuhledej")->shortcut(), QKeySequence("Ctrl+H"));
        QCOMPARE(item("mnupropas")->shortcut(), QKeySequence("Ctrl+Z"));
        QCOMPARE(item("mnusoučet")->text(), QStringLiteral("&Součet"));
        QCOMPARE(item("mnureset")->text(), QStringLiteral("&Znovunačtení"));
    }

    void companyTabStopsTheList() {
        list_->recordset().moveTo(2);  // Výchozí revize, a company with quotes in its name
        list_->SSTab1->setCurrentIndex(2);
        QCOMPARE(list_->companyDetail->valueLabel("Label13")->text(),
                 QStringLiteral("Firma \"Jih\" O'Neil"));
        QCOMPARE(list_->companyDetail->valueLabel("Label23")->text(), QStringLiteral("Jan"));
        QCOMPARE(list_->companyDetail->noteBox()->toPlainText(), QStringLiteral("firma"));
        QCOMPARE(list_->companyDetail->captionLabel("Label4")->text(),
                 QStringLiteral("Kontaktní osoba:"));
        QVERIFY(!list_->dataSource().isEnabled());
        for (const char* name : {"mnuu", "mnut", "mnuhledej", "mnureset", "mnuhl", "mnusoučet"})
            QVERIFY2(!reachable(name), name);
        list_->SSTab1->setCurrentIndex(1);
        QVERIFY(list_->dataSource().isEnabled());
        QVERIFY(reachable("mnupřidej") && reachable("mnucelý") && reachable("mnureset"));
        QVERIFY(!reachable("mnusoučet"));
        list_->SSTab1->setCurrentIndex(0);
        QVERIFY(reachable("mnusoučet"));
        // An order whose company no record has: empty labels, no message.
        list_->recordset().moveTo(0);
        list_->SSTab1->setCurrentIndex(2);
        QCOMPARE(list_->companyDetail->valueLabel("Label13")->text(), QString());
        QVERIFY(seam_->shown().empty());
    }

    void tabChangeWithoutAnOrderFails() {
        withDialog<frmhledejZakázky2>([this] { TRIGGER_MENU(*list_, "mnuhledej"); },
                                      [](frmhledejZakázky2& d) {
                                          d.txtretez->setText("nic takového");
                                          d.okButton->click();
                                      });
        list_->SSTab1->setCurrentIndex(2);
        QCOMPARE(shownBoxes().size(), 1);
        QVERIFY(shownBoxes()[0].startsWith("Chyba!: Došlo k neočekávané chybě!!!"));
        QVERIFY(list_->dataSource().isEnabled());  // the menus keep their state
        QVERIFY(reachable("mnureset"));
    }

    void missedDatesAndTheirHeaderSort() {
        TRIGGER_MENU(*list_, "mnupropas");
        QCOMPARE(column("Předmět_revize"), (QStringList{"Měření", "Revize hromosvodu"}));
        QCOMPARE(sqlSeznam, queries::frmZakázky::txtpropas);
        list_->grid().HeadClick(2);  // "Podnik": the clicked column's field, not the query's third
        QCOMPARE(column("Podnik"), (QStringList{"Beta", "Zmizelá"}));
        list_->grid().HeadClick(5);  // "Cena"
        QCOMPARE(column("Cena"), (QStringList{"0", "1000"}));
        TRIGGER_MENU(*list_, "mnureset");
        QCOMPARE(column("Předmět_revize").size(), 4);
        data::ScopedToday later(QDate(2030, 1, 1));
        TRIGGER_MENU(*list_, "mnupropas");
        QCOMPARE(column("Předmět_revize").size(), 4);
    }

    void deleteKeepsTheLastOrder() {
        list_->recordset().moveTo(1);
        seam_->answer(ui::Answer::Yes);
        TRIGGER_MENU(*list_, "mnusmaž");
        QCOMPARE(current(), QStringLiteral("Výchozí revize"));
        QCOMPARE(db_->rows("Zakázky").size(), 3);
        withDialog<frmhledejZakázky2>([this] { TRIGGER_MENU(*list_, "mnuhledej"); },
                                      [](frmhledejZakázky2& d) {
                                          d.txtretez->setText("Výchozí");
                                          d.okButton->click();
                                      });
        seam_->clearShown();
        seam_->answer(ui::Answer::Yes);
        TRIGGER_MENU(*list_, "mnusmaž");
        QCOMPARE(shownBoxes().last(),
                 QStringLiteral("Informace: V databázi zakázek musí zůstat alespoň jeden záznam!"));
        QCOMPARE(db_->rows("Zakázky").size(), 3);
    }

    void orderDialogLooksInEachMode() {
        list_->recordset().moveTo(1);  // Revize hromosvodu
        withOrderDialog("mnuedituj", [](frmeditaceZakázky& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Editace záznamu zakázky"));
            QCOMPARE(d.txtzadání0->text(), QStringLiteral("Revize hromosvodu"));
            QCOMPARE(d.txtpod->text(), QStringLiteral("Beta"));
            QVERIFY(d.txtpod->isReadOnly());
            QCOMPARE(d.Maskaceny->text(), QStringLiteral("1000"));
            QCOMPARE(d.DTPDAtum->Value(), QDate(2026, 12, 1));
            QCOMPARE(d.DTPPředchozí->Value(), QDate(2020, 1, 1));
            QCOMPARE(d.DTPPředchozí->minimumDate(), QDate(1995, 1, 1));
            QCOMPARE(d.DTPDAtum->minimumDate(), QDate(2000, 1, 1));
            QVERIFY(!d.Command1->isEnabled() && !d.Command2->isEnabled());
            QCOMPARE(d.label("Label1(8)")->text(), QStringLiteral("Předmět revize:"));
            QVERIFY(!d.DTPPředchozí->isHidden());
            QCOMPARE(d.focusWidget(), d.txtzadání0);
            // Tab order: subject, Storno, OK, street, …, notes, company box.
            const auto next = [](QWidget* w) {
                QWidget* n = w->nextInFocusChain();
                while (w->isAncestorOf(n) || !(n->focusPolicy() & Qt::TabFocus))
                    n = n->nextInFocusChain();
                return n->objectName();
            };
            QStringList chain{d.txtzadání0->objectName()};
            for (QWidget* w = d.txtzadání0; chain.size() < 12;) {
                chain << next(w);
                w = d.findChild<QWidget*>(chain.last());
            }
            QCOMPARE(chain, (QStringList{"txtzadání(0)", "cmdStorno", "cmdOK", "txtzadání(2)",
                                         "txtzadání(3)", "Maskaceny", "DTPDAtum", "DTPPředchozí",
                                         "Command1", "Command2", "txtpoz", "txtpod"}));
            d.cmdStorno->click();
        });
        QCOMPARE(current(),
                 QStringLiteral("Výchozí revize"));  // Storno steps on, also after an edit
        reopen(ui::kModeGeneral);
        withOrderDialog("mnupřidej", [](frmeditaceZakázky& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Přidání nového záznamu."));
            QCOMPARE(d.label("Label1(8)")->text(), QStringLiteral("Zakázka :"));
            QVERIFY(d.DTPPředchozí->isHidden());
            QVERIFY(d.label("Label1(6)")->isHidden());
            QCOMPARE(d.DTPDAtum->Value(), kToday);
            QCOMPARE(d.DTPPředchozí->Value(), kToday);
            QVERIFY(d.txtzadání0->text().isEmpty() && d.txtpod->text().isEmpty());
            d.cmdStorno->click();
        });
    }

    // The checks in their order, per mode; the markers stay in the boxes.
    void orderChecks_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("refusals");
        QTest::newRow("revision technicians")
            << ui::kModeTechnicians
            << QStringList{"Není zadán předmět revize!", "Není zadán název podniku!",
                           "Datum přechozí revize je vyšší, než datum následné revize.",
                           "Je špatně zadaná CENA!"};
        QTest::newRow("general use")
            << ui::kModeGeneral
            << QStringList{"Není zadána zakázka!", "Není zadán název podniku!",
                           "Je špatně zadaná CENA!"};
    }
    void orderChecks() {
        QFETCH(QString, mode);
        QFETCH(QStringList, refusals);
        reopen(mode);
        list_->recordset().moveTo(1);
        withOrderDialog("mnuedituj", [&](frmeditaceZakázky& d) {
            d.txtzadání0->clear();
            d.txtpod->clear();
            d.DTPPředchozí->setValue(QDate(2027, 1, 1));  // later than the revision
            d.setBoxText("txtzadání(2)", "");
            QApplication::clipboard()->setText("1,2,3");
            d.Maskaceny->clear();
            d.Maskaceny->setFocus();
            QTest::keySequence(d.Maskaceny, QKeySequence::Paste);  // pasted, not filtered
            for (int step = 0; step < refusals.size(); ++step) {
                d.cmdOK->click();
                QVERIFY(d.isVisible());
                if (step == 0) d.txtzadání0->setText("Nová revize");
                if (step == 1) d.txtpod->setText("Alfa");
                if (step == 2 && mode == ui::kModeTechnicians)
                    d.DTPPředchozí->setValue(d.DTPDAtum->Value());  // equal dates pass
                if (d.Maskaceny->text() == "1,2,3" && step == refusals.size() - 1) {
                    QCOMPARE(d.boxText("txtzadání(2)"), QStringLiteral("***"));
                    d.Maskaceny->setText("12,5");
                }
            }
            d.cmdOK->click();
        });
        QStringList expected;
        for (const QString& r : refusals) expected << kBlank + r;
        QCOMPARE(shownBoxes(), expected);
        QCOMPARE(db_->rows("SELECT Zakázky.Předmět_revize, Zakázky.Podnik, Zakázky.Ulice, "
                           "Zakázky.Cena, Zakázky.Předchozí FROM Zakázky WHERE Zakázky.ID = 1"),
                 QStringList{"Nová revize|Alfa|***|12,5|" + (mode == ui::kModeTechnicians
                                                                 ? QString("1.12.2026")
                                                                 : QString("1.1.2027"))});
    }

    void priceBoxTakesDigitsAndTheComma() {
        withOrderDialog("mnuedituj", [](frmeditaceZakázky& d) {
            d.Maskaceny->clear();
            QTest::keyClicks(d.Maskaceny, "1a2.-3,5x");
            QCOMPARE(d.Maskaceny->text(), QStringLiteral("123,5"));
            QTest::keyClick(d.Maskaceny, Qt::Key_Backspace);
            QCOMPARE(d.Maskaceny->text(), QStringLiteral("123,"));
            d.Maskaceny->setCursorPosition(0);
            QTest::keyClick(d.Maskaceny, Qt::Key_Delete);
            QCOMPARE(d.Maskaceny->text(), QStringLiteral("23,"));
            d.cmdStorno->click();
        });
    }

    void addThenStornoOrCloseLeavesNothing_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Storno") << false;
        QTest::newRow("close box") << true;
    }
    void addThenStornoOrCloseLeavesNothing() {
        QFETCH(bool, closeBox);
        int rowsWhileOpen = -1, fileWhileOpen = -1;
        withOrderDialog("mnupřidej", [&](frmeditaceZakázky& d) {
            rowsWhileOpen = list_->grid().model()->rowCount();
            fileWhileOpen = int(db_->rows("Zakázky").size());
            d.txtzadání0->setText("Rozepsaná");
            closeBox ? (void)d.close() : d.cmdStorno->click();
        });
        QCOMPARE(rowsWhileOpen, 5);  // the new order stands at the end
        QCOMPARE(fileWhileOpen, 4);  // but not in the file
        QCOMPARE(column("Předmět_revize").size(), 4);
        QCOMPARE(db_->rows("Zakázky").size(), 4);
        QCOMPARE(list_->recordset().AbsolutePosition(), 3);  // the last order is current
    }

    void addWithSubjectAndCompanyOnly() {
        withOrderDialog("mnupřidej", [](frmeditaceZakázky& d) {
            d.txtzadání0->setText("Nová");
            d.txtpod->setText("Čedok");
            d.cmdOK->click();
        });
        QCOMPARE(column("Předmět_revize").last(), QStringLiteral("Nová"));
        QCOMPARE(list_->recordset().AbsolutePosition(), 4);
        QCOMPARE(db_->rows("SELECT Zakázky.Podnik, Zakázky.Ulice, Zakázky.Město, Zakázky.Poznámka, "
                           "Zakázky.Cena, Zakázky.Datum, Zakázky.Předchozí FROM Zakázky WHERE "
                           "Zakázky.Předmět_revize = \"Nová\""),
                 QStringList{"Čedok|***|***|***|0|13.12.2026|13.12.2026"});
    }

    void companyListSteppedToBothEnds() {
        withOrderDialog("mnupřidej", [](frmeditaceZakázky& d) {
            d.mnusezpod_Click();
            QCOMPARE(d.windowTitle(), QStringLiteral("Editace záznamu zakázky"));
            QCOMPARE(d.txtpod->text(), QStringLiteral("Alfa"));
            QVERIFY(d.Command1->isEnabled() && !d.Command2->isEnabled());
            QStringList seen{d.txtpod->text()};
            for (int i = 0; i < 3; ++i) {
                d.Command1->click();
                seen << d.txtpod->text();
            }
            QCOMPARE(seen, (QStringList{"Alfa", "Beta", "Čedok", "Firma \"Jih\" O'Neil"}));
            QVERIFY(d.Command1->isEnabled());  // off only one click beyond the end
            d.Command1->click();
            QVERIFY(!d.Command1->isEnabled());
            QCOMPARE(d.txtpod->text(), QStringLiteral("Firma \"Jih\" O'Neil"));
            for (int i = 0; i < 4; ++i) d.Command2->click();
            QCOMPARE(d.txtpod->text(), QStringLiteral("Alfa"));
            QVERIFY(!d.Command2->isEnabled() && d.Command1->isEnabled());
            d.cmdStorno->click();
        });
    }

    void rightClickOpensThePopUp() {
        withOrderDialog("mnuedituj", [](frmeditaceZakázky& d) {
            QSignalSpy shown(d.mnupodnik, &QMenu::aboutToShow);
            QTest::mouseClick(d.txtpod, Qt::LeftButton);
            QCOMPARE(shown.count(), 0);
            QTest::mousePress(d.txtpod, Qt::RightButton);
            QCOMPARE(shown.count(), 1);
            d.mnupodnik->hide();
            QTest::keyClicks(d.txtpod, "xyz");
            QCOMPARE(d.txtpod->text(), QStringLiteral("Zmizelá"));
            QStringList items;
            for (QAction* a : d.mnupodnik->actions()) items << a->objectName() + "=" + a->text();
            QCOMPARE(items,
                     (QStringList{"mnusezpod=Načti seznam podniků", "mnuhlpodnik=Hledej podnik",
                                  "mnupřpodnik=Přidat nový podnik"}));
            d.cmdStorno->click();
        });
    }

    void pickerWithAndWithoutAMatch() {
        list_->recordset().moveTo(1);  // company Beta
        withOrderDialog("mnuedituj", [this](frmeditaceZakázky& d) {
            // A match: the first found in name order, the next button on.
            seam_->onModal([](QDialog& dialog) {
                auto& p = test::dialogAs<frmmhlpod>(dialog);
                p.txtretez->setText("\"Jih\"");
                p.okButton->click();
                return 0;
            });
            d.mnuhlpodnik_Click();
            QCOMPARE(d.txtpod->text(), QStringLiteral("Firma \"Jih\" O'Neil"));
            QVERIFY(d.Command1->isEnabled());
            // No match, "Yes": the picker stays open, the box is empty; then
            // "No": the box shows again what it showed when the picker opened.
            bool stayedOpen = false;
            QString meanwhile = "?";
            seam_->onModal([&](QDialog& dialog) {
                auto& p = test::dialogAs<frmmhlpod>(dialog);
                p.txtretez->setText("qq");
                seam_->answer(ui::Answer::Yes);
                p.okButton->click();
                stayedOpen = p.isVisible();
                meanwhile = d.txtpod->text();
                seam_->answer(ui::Answer::No);
                p.okButton->click();
                return 0;
            });
            d.mnuhlpodnik_Click();
            QVERIFY(stayedOpen);
            QCOMPARE(meanwhile, QString());
            QCOMPARE(d.txtpod->text(), QStringLiteral("Firma \"Jih\" O'Neil"));
            QCOMPARE(puvodniPodnik, QStringLiteral("Firma \"Jih\" O'Neil"));
            // Storno puts the remembered text back as well.
            seam_->onModal([](QDialog& dialog) {
                test::dialogAs<frmmhlpod>(dialog).cancelButton->click();
                return 0;
            });
            d.mnuhlpodnik_Click();
            QCOMPARE(d.txtpod->text(), QStringLiteral("Firma \"Jih\" O'Neil"));
            seam_->onModal([](QDialog& d) {
                test::dialogAs<frmeditaceZakázky>(d);
                return 0;
            });
            d.cmdOK->click();
        });
        QCOMPARE(shownBoxes().filter("nebyl v databázi").size(), 2);
        QCOMPARE(db_->rows("SELECT Zakázky.Podnik FROM Zakázky WHERE Zakázky.ID = 1"),
                 QStringList{"Firma \"Jih\" O'Neil"});
    }

    // A company added from the order dialog: its name in the box, the step
    // buttons off; the companies list loads hidden and keeps it.
    void addACompanyFromTheOrderDialog() {
        withOrderDialog("mnuedituj", [this](frmeditaceZakázky& d) {
            d.mnusezpod_Click();
            seam_->onModal([](QDialog& dialog) {
                auto& add = test::dialogAs<frmPřidejPodnik>(dialog);
                add.setBoxText("txtzadání(1)", "Nová firma");
                add.cmdOK->click();
                return 0;
            });
            d.mnupřpodnik_Click();
            QCOMPARE(d.txtpod->text(), QStringLiteral("Nová firma"));
            QVERIFY(!d.Command1->isEnabled() && !d.Command2->isEnabled());
            d.cmdStorno->click();
        });
        QVERIFY(ui::isFormLoaded<frmPodniky>());
        QVERIFY(!ui::formInstance<frmPodniky>()->isVisible());
        QVERIFY(db_->rows("SELECT Podnik.Podnik FROM Podnik").contains("Nová firma"));
    }

    void dateSearch_data() {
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
        withDialog<frmHledejZakázky1>([this] { TRIGGER_MENU(*list_, "mnudatum"); },
                                      [&](frmHledejZakázky1& d) {
                                          QCOMPARE(d.DTPod->Value(), kToday);  // none remembered
                                          d.Option1[size_t(option)]->setChecked(true);
                                          d.DTPod->setValue(from);
                                          d.DTPdo->setValue(to);
                                          d.okButton->click();
                                      });
        QCOMPARE(column("Předmět_revize"), found);
        QCOMPARE(zakazkyDatumOd, data::regional::formatDate(from));
        QCOMPARE(zakazkyDatumDo, data::regional::formatDate(to));
    }

    void dateSearchRefusesAReversedRangeAndRemembers() {
        withDialog<frmHledejZakázky1>([this] { TRIGGER_MENU(*list_, "mnudatum"); },
                                      [](frmHledejZakázky1& d) {
                                          d.DTPod->setValue(QDate(2027, 1, 2));
                                          d.DTPdo->setValue(QDate(2027, 1, 1));
                                          d.okButton->click();
                                          QVERIFY(d.isVisible());
                                          d.cancelButton->click();
                                      });
        QCOMPARE(shownBoxes(), QStringList{"Informace: Datum OD je vyšší než datum DO!"});
        QCOMPARE(column("Předmět_revize").size(), 4);
        withDialog<frmHledejZakázky1>([this] { TRIGGER_MENU(*list_, "mnudatum"); },
                                      [](frmHledejZakázky1& d) {
                                          QCOMPARE(d.DTPod->Value(), QDate(2027, 1, 2));
                                          QCOMPARE(d.DTPdo->Value(), QDate(2027, 1, 1));
                                          d.cancelButton->click();
                                      });
        reopen(ui::kModeGeneral);
        withDialog<frmHledejZakázky1>([this] { TRIGGER_MENU(*list_, "mnudatum"); },
                                      [](frmHledejZakázky1& d) {
                                          QCOMPARE(d.Option1[0]->text(), QStringLiteral("datumu"));
                                          QVERIFY(!d.Option1[1]->isEnabled());
                                          d.cancelButton->click();
                                      });
    }

    void fieldSearchByCompanyKeepsItsSelectionInAHeaderSort() {
        withDialog<frmhledejZakázky2>([this] { TRIGGER_MENU(*list_, "mnuhledej"); },
                                      [](frmhledejZakázky2& d) {
                                          QCOMPARE(d.Option1[0]->text(),
                                                   QStringLiteral("Předmětu revize"));
                                          d.Option1[1]->setChecked(true);
                                          d.txtretez->setText("a");
                                          d.okButton->click();
                                      });
        // "Zmizelá" has no "a": accents count.
        QCOMPARE(column("Podnik"), (QStringList{"Alfa", "Beta", "Firma \"Jih\" O'Neil"}));
        list_->grid().HeadClick(0);
        QCOMPARE(column("Předmět_revize"),
                 (QStringList{"Kontrola rozvaděče", "Revize hromosvodu", "Výchozí revize"}));
    }

    void sumOfTheShownOrders() {
        db_->execute("DELETE FROM \"Zakázky\" WHERE \"Předmět_revize\" IN ('Výchozí revize')");
        list_->mnureset_Click();  // 0, 1000, 250,50
        list_->recordset().moveTo(1);
        withDialog<frmSoučet>(
            [this] { TRIGGER_MENU(*list_, "mnusoučet"); },
            [](frmSoučet& d) {
                QVERIFY(d.cmdOK->isHidden());
                QTRY_VERIFY(d.cmdOK->isVisible());
                QCOMPARE(d.lblPočet->text(), QStringLiteral("Počet vybraných zakázek =  3"));
                QCOMPARE(d.lblCena->text(), QStringLiteral("1 250,50 KČ"));
                QVERIFY(d.BarSoučet->isHidden() && d.lblčekej->isHidden());
                QCOMPARE(d.windowTitle(), QStringLiteral("Součet vybraných zakázek a jejich cen"));
                d.cmdOK->click();
            });
        QCOMPARE(list_->recordset().AbsolutePosition(), 1);
        QCOMPARE(list_->dataSource().caption(), QStringLiteral("2"));
    }

    void sumCountsAddedOrdersAndOrdersWithoutPrice() {
        list_->recordset().AddNew();  // an order of another tool: no price
        list_->recordset().Update();
        withDialog<frmhledejZakázky2>([this] { TRIGGER_MENU(*list_, "mnuhledej"); },
                                      [](frmhledejZakázky2& d) {
                                          d.txtretez->setText("e");
                                          d.okButton->click();
                                      });
        withOrderDialog("mnupřidej", [](frmeditaceZakázky& d) {
            d.txtzadání0->setText("Přidaná");  // no "e": outside the search, yet shown
            d.txtpod->setText("Alfa");
            d.Maskaceny->setText("0,01");
            d.cmdOK->click();
        });
        QString total;
        withDialog<frmSoučet>([this] { TRIGGER_MENU(*list_, "mnusoučet"); },
                              [&](frmSoučet& d) {
                                  QTRY_VERIFY(d.cmdOK->isVisible());
                                  total = d.lblCena->text();
                                  d.cmdOK->click();
                              });
        // Měření 0, Revize hromosvodu 1000, Výchozí revize 99,99, Kontrola rozvaděče 250,5, Přidaná
        // 0,01
        QCOMPARE(total, QStringLiteral("1 350,50 KČ"));
        QVERIFY(seam_->shown().empty());
    }

    void sumOfManyOrdersIsExact() {
        db_->execute(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 70000) "
            "INSERT INTO \"Zakázky\" (\"Předmět_revize\", \"Datum\", \"Cena\") "
            "SELECT 'R' || x, 2461000 + x % 500, 1234567 + x % 3 FROM n");
        list_->mnureset_Click();
        QString total;
        withDialog<frmSoučet>([this] { TRIGGER_MENU(*list_, "mnusoučet"); },
                              [&](frmSoučet& d) {
                                  QTRY_VERIFY_WITH_TIMEOUT(d.cmdOK->isVisible(), 20000);
                                  total = d.lblCena->text();
                                  d.cmdOK->click();
                              });
        // 70 000 × 12 345,67 Kč, the 0,01 and 0,02 of every third, and the four fixture orders.
        qint64 halere = 100000 + 25050 + 9999;
        for (int x = 1; x <= 70000; ++x) halere += 1234567 + x % 3;
        QCOMPARE(total, data::regional::formatMoneyFixed(data::Money{halere}) + " KČ");
        QCOMPARE(total, QStringLiteral("864 198 950,49 KČ"));
    }

    void sumOfNothing() {
        withDialog<frmhledejZakázky2>([this] { TRIGGER_MENU(*list_, "mnuhledej"); },
                                      [](frmhledejZakázky2& d) {
                                          d.txtretez->setText("nic takového");
                                          d.okButton->click();
                                      });
        TRIGGER_MENU(*list_, "mnusoučet");
        QCOMPARE(shownBoxes(), QStringList{"Upozornění: Není co sčítat!"});
    }

    void cardInEachMode_data() {
        QTest::addColumn<QString>("mode");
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
            << ui::kModeTechnicians
            << (QStringList{".", "Předmět revize:   Výchozí revize", "Datum:   13.12.2026",
                            "Ulice:   Dlouhá", "Město:   Praha", "Předchozí revize:   1.1.2020",
                            "Cena:   99,99"} +
                company);
        QTest::newRow("general use")
            << ui::kModeGeneral
            << (QStringList{".", "Zakázka:   Výchozí revize", "Datum:   13.12.2026",
                            "Ulice:   Dlouhá", "Město:   Praha", "Cena:   99,99"} +
                company);
        QTest::newRow("another mode text")
            << "7"
            << (QStringList{".", "Datum:   13.12.2026", "Ulice:   Dlouhá", "Město:   Praha",
                            "Cena:   99,99"} +
                company);
    }
    void cardInEachMode() {
        QFETCH(QString, mode);
        QFETCH(QStringList, expected);
        reopen(mode);
        bool waitClosed = false;
        ui::setWaitWindowCloser([&] { waitClosed = true; });
        list_->recordset().moveTo(2);
        TRIGGER_MENU(*list_, "mnuaktual");
        ui::setWaitWindowCloser({});
        QCOMPARE(prints(), expected);
        QVERIFY(waitClosed);
        // Positions: the price at (4500, 1800), the company line at y 2100.
        const auto at = [&](const QString& text) {
            const auto it = std::find(printed_->begin(), printed_->end(), "print " + text);
            return *std::prev(it, 2) + " " + *std::prev(it, 1);
        };
        QCOMPARE(at("Cena:   99,99"), QStringLiteral("x 4500 y 1800"));
        QCOMPARE(at("Podnik:   Firma \"Jih\" O'Neil"), QStringLiteral("x 1000 y 2100"));
        QCOMPARE(at("DIČ:   CZ1"), QStringLiteral("x 8000 y 3300"));
        if (mode == ui::kModeTechnicians)
            QCOMPARE(at("Předchozí revize:   1.1.2020"), QStringLiteral("x 1000 y 1800"));
        QCOMPARE(std::count(printed_->begin(), printed_->end(), "font Arial Narrow CE"),
                 mode == ui::kModeTechnicians ? 6
                 : mode == ui::kModeGeneral   ? 5
                                              : 4);
    }

    // A company that no record has prints its labels alone.
    void orderOfAMissingCompanyPrints() {
        list_->recordset().moveTo(0);  // Měření, company Zmizelá
        TRIGGER_MENU(*list_, "mnuaktual");
        QVERIFY(prints().contains("Podnik:   "));
        QVERIFY(prints().contains("DIČ:   "));
        QCOMPARE(printed_->back(), QStringLiteral("enddoc"));
    }

    void listPagesByFive_data() {
        QTest::addColumn<int>("orders");
        QTest::newRow("5: a page and an empty one") << 5;
        QTest::newRow("6: the sixth alone on page 2") << 6;
    }
    void listPagesByFive() {
        QFETCH(int, orders);
        for (int i = 5; i <= orders; ++i)
            order(QStringLiteral("Další %1").arg(i), QDate(2028, 1, i), "Beta", "1");
        list_->mnureset_Click();
        list_->recordset().moveTo(2);
        TRIGGER_MENU(*list_, "mnucelý");
        QCOMPARE(prints().filter("Strana").size(), 2);
        QCOMPARE(prints().filter("Předmět revize:").size(), orders);
        std::vector<QString> ys;
        for (size_t k = 0; k + 1 < printed_->size(); ++k)
            if ((*printed_)[k + 1].startsWith("print Předmět revize:"))
                ys.push_back((*printed_)[k]);
        QCOMPARE(ys[4], QStringLiteral("y 12200"));
        QVERIFY(std::find(printed_->begin(), printed_->end(), "y 14500") != printed_->end());
        const auto page2 = std::find(printed_->begin(), printed_->end(), "print - Strana  2 -");
        if (orders == 6) {
            QCOMPARE(ys[5], QStringLiteral("y 1000"));
            QVERIFY(std::find(page2, printed_->end(), "print Předmět revize:   Další 6") !=
                    printed_->end());
        } else {
            QCOMPARE(*std::next(page2), QStringLiteral("enddoc"));
        }
        QCOMPARE(list_->recordset().AbsolutePosition(), 2);
        // Two orders of one company print the same company, each below its own.
        QCOMPARE(prints().filter("Podnik:   Beta").size(), orders - 3);
    }
};

QTEST_MAIN(OrdersTest)
#include "tst_orders.moc"
