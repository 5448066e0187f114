// The list-window framework through the notebook: reload, position caption,
// counter, header sort after a search, delete, add and edit, search.

#include <QHeaderView>
#include <QToolButton>
#include <QtTest>

#include "TestDatabase.h"
#include "WindowTestHelpers.h"
#include "data/RecordSource.h"
#ifndef Q_MOC_RUN  // moc cannot read names with Czech letters
#include "data/QueryTexts.h"
#include "frmEditaceZápisu.h"
#include "frmHledejZápis.h"
#include "frmZápisník.h"
#endif
#include "ui/common/AppFolder.h"
#include "ui/common/Forms.h"
#include "ui/common/MessageBox.h"
#include "ui/common/ModuleVariables.h"

using namespace velinor;
using velinor::test::TestDatabase;

class NotebookTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<ui::DialogSeam> seam_;
    frmZápisník* list_ = nullptr;

    QStringList column(int c) const {
        QStringList out;
        auto* model = list_->grid().model();
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->index(row, c).data().toString();
        return out;
    }
    QString caption() const { return list_->dataSource().caption(); }
    QString counter() const { return list_->lblPočet->text(); }
    QStringList shownBoxes() const {
        QStringList out;
        for (const auto& box : seam_->shown()) out << box.title + ": " + box.text;
        return out;
    }
    // Opens the edit dialog through the list's command and lets `work` fill it.
    void withEditDialog(void (frmZápisník::*command)(),
                        const std::function<void(frmEditaceZápisu&)>& work) {
        test::withDialog<frmEditaceZápisu>(
            *seam_, [&] { (list_->*command)(); }, work);
    }
    void search(const QString& typed) {
        test::withDialog<frmHledejZápis>(
            *seam_, [this] { list_->mnuhledej_Click(); },
            [&](frmHledejZápis& find) {
                find.txtretez->setText(typed);
                find.okButton->click();
            });
    }

  private slots:
    void init() {
        db_ = std::make_unique<TestDatabase>();
        for (const auto& [subject, note] :
             std::vector<std::pair<const char*, const char*>>{{"Hora", "z"},
                                                              {"Auto", "y"},
                                                              {"Chata", "x"},
                                                              {"Byt \"U lípy\"", "w"},
                                                              {"O'Neil [1] *", "v"}})
            db_->append("Zápisník", {{"Předmět", subject}, {"Poznámka", note}});
        ui::setAppFolder(db_->folder());
        seam_ = std::make_unique<ui::DialogSeam>();
        list_ = &ui::loadForm<frmZápisník>();
        list_->show();
    }

    void cleanup() {
        ui::unloadForm<frmZápisník>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        seam_.reset();
        ui::setAppFolder({});
    }

    void loadShowsAllBySubject() {
        QCOMPARE(list_->windowTitle(), QStringLiteral("Zápisník"));
        QCOMPARE(column(0),
                 (QStringList{"Auto", "Byt \"U lípy\"", "Hora", "Chata", "O'Neil [1] *"}));
        QCOMPARE(caption(), QStringLiteral("1"));
        QCOMPARE(list_->Text1->toPlainText(), QStringLiteral("y"));
        QCOMPARE(sqlZapisnik, queries::frmZápisník::txtDataZápisník);
        QCOMPARE(counter(), QStringLiteral("Počet záznamů = "));
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 5"));
        QVERIFY(!list_->Timer1.isActive());
    }

    void positionCaptionFollowsEveryMove() {
        const QRect cell = list_->grid().visualRect(list_->grid().model()->index(2, 0));
        QTest::mouseClick(list_->grid().viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(caption(), QStringLiteral("3"));
        list_->bar()->button(2)->click();
        QCOMPARE(caption(), QStringLiteral("4"));
        list_->recordset().MoveLast();
        QCOMPARE(caption(), QStringLiteral("5"));
        list_->cmdDalší_Click();  // at the end it stays on the last record
        QCOMPARE(caption(), QStringLiteral("5"));
        list_->recordset().MoveFirst();
        QCOMPARE(caption(), QStringLiteral("1"));
    }

    void searchThenHeaderSortKeepsTheSearch() {
        search("a");
        QCOMPARE(column(0), (QStringList{"Auto", "Hora", "Chata"}));
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 3"));
        const QString condition = sqlZapisnik;
        QVERIFY(condition.contains("Like"));
        list_->grid().HeadClick(1);  // by note
        QCOMPARE(column(0), (QStringList{"Chata", "Auto", "Hora"}));
        QCOMPARE(sqlZapisnik, condition);
        list_->mnureset_Click();
        QCOMPARE(column(0).size(), 5);
    }

    void searchStringsWithQuotesAndWildcards_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("double quote") << "\"" << QStringList{"Byt \"U lípy\""};
        QTest::newRow("single quote") << "'" << QStringList{"O'Neil [1] *"};
        QTest::newRow("star is a wildcard")
            << "*" << QStringList{"Auto", "Byt \"U lípy\"", "Hora", "Chata", "O'Neil [1] *"};
        QTest::newRow("bracketed star is a star") << "[*]" << QStringList{"O'Neil [1] *"};
        QTest::newRow("unmatched bracket") << "[" << QStringList{"O'Neil [1] *"};
        QTest::newRow("nothing found") << "qq" << QStringList{};
    }

    void searchStringsWithQuotesAndWildcards() {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        search(typed);
        QCOMPARE(column(0), found);
        QVERIFY(shownBoxes().isEmpty());
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = %1").arg(found.size()));
    }

    // Esc closes the dialog without changing the list; the next opening starts afresh.
    void escapeClosesAndUnloads() {
        QString textAtReopening = "?";
        int opening = 0;
        seam_->onModal([&](QDialog& dialog) {
            auto& find = test::dialogAs<frmHledejZápis>(dialog);
            if (opening++ == 0) {
                find.txtretez->setText("Auto");
                QTest::keyClick(&find, Qt::Key_Escape);
            } else {
                textAtReopening = find.txtretez->text();
                find.cancelButton->click();
            }
            return 0;
        });
        list_->mnuhledej_Click();
        list_->mnuhledej_Click();
        QCOMPARE(textAtReopening, QString());
        QCOMPARE(column(0).size(), 5);
    }

    void emptySearchStringIsRefused() {
        search("");
        QCOMPARE(shownBoxes(),
                 QStringList{"Informace: Není zadán řetězec podle kterého se má hledat!"});
        QCOMPARE(column(0).size(), 5);
    }

    void deleteAsksAndStepsOn() {
        list_->recordset().moveTo(1);
        seam_->answer(ui::Answer::No);
        list_->mnusmaž_Click();
        QCOMPARE(column(0).size(), 5);
        seam_->answer(ui::Answer::Yes);
        list_->mnusmaž_Click();
        QCOMPARE(seam_->shown().back().text, QStringLiteral("Chcete opravdu smazat tuto větu ?"));
        QCOMPARE(column(0), (QStringList{"Auto", "Hora", "Chata", "O'Neil [1] *"}));
        QCOMPARE(caption(), QStringLiteral("2"));  // the next record became current
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 4"));
    }

    void deletingTheLastRowMakesThePreviousCurrent() {
        list_->recordset().MoveLast();
        seam_->answer(ui::Answer::Yes);
        list_->mnusmaž_Click();
        QCOMPARE(caption(), QStringLiteral("4"));
        QCOMPARE(list_->Text1->toPlainText(), QStringLiteral("x"));
    }

    void theLastShownRecordIsNeverDeleted() {
        search("Hora");
        seam_->answer(ui::Answer::Yes);
        list_->mnusmaž_Click();
        QCOMPARE(
            shownBoxes().last(),
            QStringLiteral("Informace: V databázi zápisníku musí zůstat alespoň jeden záznam!"));
        QCOMPARE(seam_->shown().back().icon, ui::BoxIcon::Warning);
        QCOMPARE(db_->rows("Zápisník").size(), 5);
    }

    void addAppendsAtTheEnd() {
        withEditDialog(&frmZápisník::mnupřidej_Click, [](frmEditaceZápisu& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Editace nového záznamu zápisníku"));
            QVERIFY(d.txtPředmět->text().isEmpty());
            d.txtPředmět->setText("Anténa");
            d.cmdOK->click();
        });
        QCOMPARE(column(0).last(), QStringLiteral("Anténa"));  // at the end, though it sorts first
        QCOMPARE(caption(), QStringLiteral("6"));
        QCOMPARE(list_->Text1->toPlainText(), QStringLiteral("***"));  // empty text stored as ***
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 6"));
        QVERIFY(db_->rows("Zápisník").contains("Anténa|***|6"));
    }

    void addThenStornoAppendsNothing() {
        withEditDialog(&frmZápisník::mnupřidej_Click, [](frmEditaceZápisu& d) {
            d.txtPředmět->setText("Nic");
            d.cmdStorno->click();
        });
        QCOMPARE(db_->rows("Zápisník").size(), 5);
        QCOMPARE(column(0).size(), 5);
    }

    void emptySubjectIsRefused() {
        bool stillOpen = false;
        withEditDialog(&frmZápisník::mnupřidej_Click, [&](frmEditaceZápisu& d) {
            d.txtzáznam->setPlainText("jen text");
            d.cmdOK->click();
            stillOpen = d.isVisible();
        });
        QVERIFY(stillOpen);
        QCOMPARE(shownBoxes(), QStringList{"Chyba!: Není zadán PŘEDMĚT !!!"});
        QCOMPARE(db_->rows("Zápisník").size(), 5);
    }

    void editRewritesTheCurrentNote() {
        list_->recordset().moveTo(2);
        withEditDialog(&frmZápisník::mnuedit_Click, [](frmEditaceZápisu& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Editace záznamu zápisníku"));
            QCOMPARE(d.txtPředmět->text(), QStringLiteral("Hora"));
            QCOMPARE(d.txtzáznam->toPlainText(), QStringLiteral("z"));
            d.txtzáznam->setPlainText("první\r\ndruhý");
            d.cmdOK->click();
        });
        QCOMPARE(caption(), QStringLiteral("3"));  // an edited note keeps its place
        QCOMPARE(list_->Text1->toPlainText(), QStringLiteral("první\ndruhý"));
        QTRY_COMPARE(counter(), QStringLiteral("Počet záznamů = 5"));
    }

    void editOnAnEmptyListFails() {
        search("qq");
        seam_->clearShown();
        withEditDialog(&frmZápisník::mnuedit_Click, [](frmEditaceZápisu& d) {
            QVERIFY(d.txtPředmět->text().isEmpty());
            d.txtPředmět->setText("x");
            d.cmdOK->click();
        });
        QCOMPARE(seam_->shown().size(), size_t(2));
        QVERIFY(shownBoxes()[0].startsWith("Chyba!: Došlo k neočekávané chybě!!!"));
        QVERIFY(shownBoxes()[1].startsWith("Chyba!: Došlo k neočekávané chybě!!!"));
        QCOMPARE(db_->rows("Zápisník").size(), 5);
    }

    void escapeDoesNotCloseTheList() {
        QTest::keyClick(list_, Qt::Key_Escape);
        QVERIFY(list_->isVisible());
        QVERIFY(ui::isFormLoaded<frmZápisník>());
    }

    void menusAsDesigned() {
        const auto action = [&](const char* name) {
            return list_->findChild<QAction*>(QString::fromUtf8(name));
        };
        QCOMPARE(action("mnu")->text(), QStringLiteral("Úpravy"));
        QCOMPARE(action("mnupřidej")->text(), QStringLiteral("Přidet záznam"));
        QCOMPARE(action("mnupřidej")->shortcut(), QKeySequence("Ctrl+N"));
        QCOMPARE(action("mnuedit")->shortcut(), QKeySequence("Ctrl+E"));
        QCOMPARE(action("mnusmaž")->shortcut(), QKeySequence("Ctrl+X"));
        QCOMPARE(action("mnuhledej")->text(), QStringLiteral("&Hledej"));
        QCOMPARE(action("mnureset")->text(), QStringLiteral("&Znovunačíst"));
        seam_->answer(ui::Answer::Yes);
        TRIGGER_MENU(*list_, "mnusmaž");
        QCOMPARE(column(0).size(), 4);
    }

    // The file refuses the note's values: nothing of the add stays behind, not
    // even an empty note, and the dialog stays open with what was typed.
    void addWhoseFillFailsLeavesTheTableUnchanged() {
        for (const char* when : {"INSERT", "UPDATE"})
            db_->execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON \"Zápisník\" "
                                        "WHEN NEW.\"Poznámka\" = 'odmítnout' "
                                        "BEGIN SELECT RAISE(ABORT, 'ne'); END")
                             .arg(when));
        const QStringList before = db_->rows("Zápisník");
        bool stillOpen = false;
        withEditDialog(&frmZápisník::mnupřidej_Click, [&](frmEditaceZápisu& d) {
            d.txtPředmět->setText("Anténa");
            d.txtzáznam->setPlainText("odmítnout");
            d.cmdOK->click();
            stillOpen = d.isVisible() && d.txtPředmět->text() == "Anténa";
        });
        QVERIFY(stillOpen);
        QVERIFY(shownBoxes().last().startsWith("Chyba!: Došlo k neočekávané chybě!!!"));
        QCOMPARE(db_->rows("Zápisník"), before);
        QCOMPARE(column(0).size(), 5);
    }

    // A note written by another tool without a text opens with an empty box.
    void fieldWithoutValueOpensEmpty() {
        db_->execute("UPDATE \"Zápisník\" SET \"Poznámka\" = NULL WHERE \"Předmět\" = 'Hora'");
        list_->mnureset_Click();
        list_->recordset().moveTo(2);
        withEditDialog(&frmZápisník::mnuedit_Click, [](frmEditaceZápisu& d) {
            QCOMPARE(d.txtPředmět->text(), QStringLiteral("Hora"));
            QCOMPARE(d.txtzáznam->toPlainText(), QString());
            d.cmdOK->click();
        });
        QVERIFY(shownBoxes().isEmpty());
        QVERIFY(db_->rows("Zápisník").contains("Hora|***|1"));
    }
};

QTEST_MAIN(NotebookTest)
#include "tst_notebook.moc"
