// The shell: the mode file and the caption it gives, the mode switch, the main
// window's buttons, the wait window around a modal list, the calendar.

#include <QtTest>

#include "data/Clock.h"
#ifndef Q_MOC_RUN  // moc cannot read names with Czech letters
#include "Form1.h"
#include "ModeFile.h"
#include "Start.h"
#include "frmKalendář.h"
#include "frmNápověda.h"
#include "frmČekej.h"
#include "konec.h"
#endif
#include "ui/common/AppFolder.h"
#include "ui/common/Forms.h"
#include "ui/common/MessageBox.h"
#include "ui/common/ModuleVariables.h"
#include "ui/common/OperatingMode.h"

using namespace velinor;

namespace {
const QString kTechnicians = QStringLiteral("Velinor  ( režim pro revizní techniky )");
const QString kGeneral = QStringLiteral("Velinor  ( režim pro všeobecné použití )");

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}  // namespace

class ShellTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> folder_;
    QString modePath() const { return folder_->filePath("rezim.dat"); }
    void writeMode(const QByteArray& bytes) {
        QFile f(modePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    Form1& loadMain() {
        Form1& main = ui::loadForm<Form1>();
        main.Form_Activate();
        return main;
    }

  private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        ui::setAppFolder(folder_->path());
    }
    void cleanup() {
        ui::unloadForm<Form1>();
        ui::unloadForm<frmNápověda>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setAppFolder({});
    }

    void modeFileGivesModeAndCaption_data() {
        QTest::addColumn<QByteArray>("content");  // "<missing>": no file
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("caption");
        QTest::newRow("missing") << QByteArray("<missing>") << "1" << kTechnicians;
        QTest::newRow("empty") << QByteArray() << "1" << kTechnicians;
        QTest::newRow("quoted 1") << QByteArray("\"1\"\r\n") << "1" << kTechnicians;
        QTest::newRow("quoted 0") << QByteArray("\"0\"\r\n") << "0" << kGeneral;
        QTest::newRow("bare 0") << QByteArray("0\r\n") << "0" << kGeneral;
        QTest::newRow("two zeros") << QByteArray("\"00\"\r\n") << "00" << kGeneral;
        QTest::newRow("text: caption stays") << QByteArray("\"abc\"\r\n") << "abc" << kTechnicians;
        QTest::newRow("leading blanks") << QByteArray("   \"0\"\r\n") << "0" << kGeneral;
        QTest::newRow("unquoted ends at comma") << QByteArray("0,1\r\n") << "0" << kGeneral;
        QTest::newRow("quoted keeps comma") << QByteArray("\"1,0\"\r\n") << "1,0" << kTechnicians;
        QTest::newRow("only the first line") << QByteArray("\"0\"\r\n\"1\"\r\n") << "0" << kGeneral;
    }

    void modeFileGivesModeAndCaption() {
        QFETCH(QByteArray, content);
        QFETCH(QString, mode);
        QFETCH(QString, caption);
        if (content != "<missing>") writeMode(content);
        zakazkyDatumOd = diarDatumDo = "5.3.2001";
        Form1& main = loadMain();
        QCOMPARE(main.txtRezim->text(), mode);
        QCOMPARE(ui::modeText(), mode);
        QCOMPARE(main.windowTitle(), caption);
        QCOMPARE(zakazkyDatumOd, QStringLiteral("0"));
        QCOMPARE(diarDatumDo, QStringLiteral("0"));
        QCOMPARE(fileBytes(modePath()), content);  // reading never creates or changes the file
    }

    void switchWritesFiveBytes() {
        Form1& main = loadMain();
        frmNápověda& help = ui::loadForm<frmNápověda>();
        ui::DialogSeam seam;
        seam.answer(ui::Answer::Yes);
        help.Label1_Click();
        QCOMPARE(seam.shown().size(), size_t(1));
        QVERIFY(
            seam.shown()[0].text.startsWith("Chcete přepnout do režimu pro VŠEOBECNÉ POUŽITÍ ?"));
        QCOMPARE(seam.shown()[0].title, QStringLiteral("Dotaz"));
        QCOMPARE(fileBytes(modePath()), QByteArray("\"0\"\r\n"));
        QCOMPARE(main.txtRezim->text(), QStringLiteral("0"));
        main.Form_Activate();
        QCOMPARE(main.windowTitle(), kGeneral);

        seam.answer(ui::Answer::Yes);
        help.Label1_Click();
        QCOMPARE(seam.shown().size(), size_t(2));  // one question a click
        QVERIFY(
            seam.shown()[1].text.startsWith("Chcete přepnout do režimu pro REVIZNÍ TECHNIKY ?"));
        QCOMPARE(fileBytes(modePath()), QByteArray("\"1\"\r\n"));
        QCOMPARE(main.txtRezim->text(), QStringLiteral("1"));
    }

    void switchAnsweredNoChangesNothing() {
        writeMode("0\r\n");
        Form1& main = loadMain();
        ui::DialogSeam seam;
        seam.answer(ui::Answer::No);
        ui::loadForm<frmNápověda>().Label1_Click();
        QCOMPARE(seam.shown().size(), size_t(1));
        QCOMPARE(fileBytes(modePath()), QByteArray("0\r\n"));
        QCOMPARE(main.txtRezim->text(), QStringLiteral("0"));
    }

    void switchIgnoresUnknownMode() {
        writeMode("\"x\"\r\n");
        loadMain();
        ui::DialogSeam seam;
        ui::loadForm<frmNápověda>().Label1_Click();
        QVERIFY(seam.shown().empty());
        QCOMPARE(fileBytes(modePath()), QByteArray("\"x\"\r\n"));
    }

    void switchThatCannotWriteKeepsTheMode() {
        Form1& main = loadMain();
        QVERIFY(QDir(folder_->path()).mkdir("rezim.dat"));  // a folder where the file should be
        ui::DialogSeam seam;
        seam.answer(ui::Answer::Yes);
        ui::loadForm<frmNápověda>().Label1_Click();
        QCOMPARE(main.txtRezim->text(), QStringLiteral("1"));
    }

    void helpWindow() {
        frmNápověda& help = ui::loadForm<frmNápověda>();
        QCOMPARE(help.windowTitle(), QStringLiteral("Nápověda"));
        QVERIFY(help.Text1->isReadOnly());
        QVERIFY(help.Text1->toPlainText().contains("velinor.mdb"));
        QVERIFY(help.Text1->toPlainText().endsWith("\n"));
        QCOMPARE(help.Label1->text(), QStringLiteral("+++"));
    }

    void buttonsWithoutTheirWindowStayDisabled() {
        Form1& main = loadMain();
        QVERIFY(main.cmdKalendář->isEnabled());
        QVERIFY(main.cmdZakázky->isDefault());
        QCOMPARE(main.cmdZápisník->text(), QStringLiteral("Zá&pisník"));
        QCOMPARE(main.cmdPodniky->text(), QStringLiteral("Seznam &podniků"));
        for (QPushButton* b :
             {main.cmdZakázky, main.cmdPodniky, main.cmdDiář, main.cmdAdresy, main.cmdZápisník})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    }

    // The wait window stays behind the modal window until it is closed.
    void waitWindowAroundAModalWindow() {
        Form1::setListWindow("cmdAdresy", []() -> QDialog& {
            auto* dialog = new QDialog;
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            return *dialog;
        });
        Form1& main = loadMain();
        QVERIFY(main.cmdAdresy->isEnabled());
        ui::DialogSeam seam;
        bool waitShownMeanwhile = false;
        seam.onModal([&](QDialog& dialog) {
            waitShownMeanwhile =
                ui::isFormLoaded<frmČekej>() && ui::formInstance<frmČekej>()->isVisible();
            dialog.close();
            return 0;
        });
        main.cmdAdresy->click();
        QVERIFY(waitShownMeanwhile);
        QVERIFY(!ui::isFormLoaded<frmČekej>());
    }

    // Shown where nothing activates it, the main window still takes its caption from the mode.
    void captionFollowsTheModeOnFirstShowing() {
        writeMode("\"0\"\r\n");
        Form1& main = ui::loadForm<Form1>();
        QCOMPARE(main.windowTitle(), kTechnicians);  // as designed, until shown
        main.show();
        QCOMPARE(main.windowTitle(), kGeneral);
    }

    // Enter presses the focused button; with the focus on no button, the default one.
    void enterPressesTheFocusedButton() {
        QStringList opened;
        for (const char* name : {"cmdPodniky", "cmdZakázky"})
            Form1::setListWindow(QString::fromUtf8(name), [&opened, name]() -> QDialog& {
                opened << QString::fromUtf8(name);
                auto* dialog = new QDialog;
                dialog->setAttribute(Qt::WA_DeleteOnClose);
                return *dialog;
            });
        Form1& main = loadMain();
        main.show();
        QApplication::setActiveWindow(&main);
        ui::DialogSeam seam;
        seam.onModal([](QDialog& dialog) {
            dialog.close();
            return 0;
        });
        main.cmdPodniky->setFocus();
        QTest::keyClick(main.cmdPodniky, Qt::Key_Return);
        main.cmdPodniky->clearFocus();
        QTest::keyClick(&main, Qt::Key_Enter);
        QCOMPARE(opened, (QStringList{"cmdPodniky", "cmdZakázky"}));
        Form1::setListWindow("cmdPodniky", {});
        Form1::setListWindow("cmdZakázky", {});
    }

    void calendarOpensAtToday() {
        data::ScopedToday today(QDate(2031, 7, 4));
        ui::DialogSeam seam;
        QDate shown, first, last;
        QString title;
        seam.onModal([&](QDialog& dialog) {
            auto& calendar = static_cast<frmKalendář&>(dialog);
            shown = calendar.Kalendář->selectedDate();
            first = calendar.Kalendář->minimumDate();
            last = calendar.Kalendář->maximumDate();
            title = calendar.windowTitle();
            dialog.close();
            return 0;
        });
        loadMain().cmdKalendář->click();
        QCOMPARE(shown, QDate(2031, 7, 4));
        QCOMPARE(title, QStringLiteral("Kalednář"));
        QCOMPARE(first, QDate(2000, 1, 1));
        QCOMPARE(last, QDate(2200, 12, 31));
    }

    void splashOpensTheMainWindowAndGoes() {
        Start& splash = ui::loadForm<Start>();
        QVERIFY(splash.TimerStart.isActive());
        QCOMPARE(splash.TimerStart.interval(), 2500);
        splash.TimerStart_Timer();
        QVERIFY(ui::isFormLoaded<Form1>());
        QVERIFY(ui::formInstance<Form1>()->isVisible());
        QVERIFY(!ui::isFormLoaded<Start>());
    }

    void closingTheMainWindowShowsTheExitWindow() {
        Form1& main = loadMain();
        main.show();
        main.close();
        QVERIFY(ui::isFormLoaded<konec>());
        konec& bye = *ui::formInstance<konec>();
        QVERIFY(bye.Timerkonec.isActive());
        QCOMPARE(bye.Timerkonec.interval(), 3500);
        QCOMPARE(bye.Label1->text(), QStringLiteral("Loučí se  -  Kvarton"));
        ui::unloadForm<konec>();
    }
};

QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
