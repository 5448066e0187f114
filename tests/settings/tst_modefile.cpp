// The mode file: its first field, the mode and the caption it names, the five
// bytes a switch writes.

#include <sys/stat.h>

#include <QtTest>

#include "settings/ModeFile.h"

using namespace velinor;
using settings::OperatingMode;

Q_DECLARE_METATYPE(velinor::settings::OperatingMode)
Q_DECLARE_METATYPE(std::optional<velinor::settings::OperatingMode>)

class ModeFileTest : public QObject {
    Q_OBJECT

  private slots:
    void firstFieldGivesModeAndCaption_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("text");
        QTest::addColumn<OperatingMode>("mode");
        QTest::addColumn<std::optional<OperatingMode>>("caption");
        const auto technicians = std::optional(OperatingMode::Technicians);
        const auto general = std::optional(OperatingMode::General);
        QTest::newRow("quoted 1") << QByteArray("\"1\"\r\n") << "1" << OperatingMode::Technicians
                                  << technicians;
        QTest::newRow("quoted 0") << QByteArray("\"0\"\r\n") << "0" << OperatingMode::General
                                  << general;
        QTest::newRow("bare 0") << QByteArray("0\r\n") << "0" << OperatingMode::General << general;
        QTest::newRow("two zeros: the caption's number, no mode")
            << QByteArray("\"00\"\r\n") << "00" << OperatingMode::Unknown << general;
        QTest::newRow("text: no caption")
            << QByteArray("\"abc\"\r\n") << "abc" << OperatingMode::Unknown
            << std::optional<OperatingMode>();
        QTest::newRow("leading blanks")
            << QByteArray("   \"0\"\r\n") << "0" << OperatingMode::General << general;
        QTest::newRow("unquoted ends at comma")
            << QByteArray("0,1\r\n") << "0" << OperatingMode::General << general;
        QTest::newRow("quoted keeps comma: a number with a decimal comma")
            << QByteArray("\"1,0\"\r\n") << "1,0" << OperatingMode::Unknown << technicians;
        QTest::newRow("only the first line")
            << QByteArray("\"0\"\r\n\"1\"\r\n") << "0" << OperatingMode::General << general;
    }
    void firstFieldGivesModeAndCaption() {
        QFETCH(QByteArray, content);
        QFETCH(QString, text);
        QFETCH(OperatingMode, mode);
        QFETCH(std::optional<OperatingMode>, caption);
        const auto field = settings::firstField(content);
        QVERIFY(field);
        QCOMPARE(*field, text);
        const settings::ModeSetting setting = settings::modeFromText(*field);
        QCOMPARE(setting.text, text);
        QCOMPARE(setting.mode, mode);
        QCOMPARE(setting.caption, caption);
    }

    void missingOrEmptyFileGivesTheTechniciansMode() {
        QTemporaryDir folder;
        QCOMPARE(settings::readMode(folder.path()).mode, OperatingMode::Technicians);
        QVERIFY(!QFileInfo::exists(folder.filePath("rezim.dat")));  // reading creates nothing
        QFile empty(folder.filePath("rezim.dat"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        QCOMPARE(settings::readMode(folder.path()).mode, OperatingMode::Technicians);
        QCOMPARE(settings::readMode(folder.path()).text, QStringLiteral("1"));
    }

    // A pipe, a link to a device and a huge file are read as a damaged mode
    // file, at once and without filling the memory.
    void whatIsNoModeFileIsDamaged_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a pipe") << "fifo";
        QTest::newRow("a link to /dev/zero") << "zero";
        QTest::newRow("300 MB") << "huge";
        QTest::newRow("a folder") << "folder";
    }
    void whatIsNoModeFileIsDamaged() {
        QFETCH(QString, kind);
        QTemporaryDir folder;
        const QString path = folder.filePath("rezim.dat");
        if (kind == "fifo") QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
        if (kind == "zero") QVERIFY(QFile::link("/dev/zero", path));
        if (kind == "folder") QVERIFY(QDir(folder.path()).mkdir("rezim.dat"));
        if (kind == "huge") {
            QFile huge(path);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.write("\"0\"\r\n") == 5 && huge.resize(300 * 1024 * 1024));
        }
        // A pipe would wait here for ever (the test's time limit would end it).
        const settings::ModeSetting mode = settings::readMode(folder.path());
        QCOMPARE(mode.mode, OperatingMode::Unknown);
        QCOMPARE(mode.caption, std::optional<OperatingMode>());
    }

    void writingGivesFiveBytesAndReadsBack() {
        QTemporaryDir folder;
        for (OperatingMode mode : {OperatingMode::General, OperatingMode::Technicians}) {
            QVERIFY(settings::writeModeFile(folder.path(), mode));
            QFile file(folder.filePath("rezim.dat"));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), mode == OperatingMode::General ? QByteArray("\"0\"\r\n")
                                                                    : QByteArray("\"1\"\r\n"));
            QCOMPARE(settings::readMode(folder.path()).mode, mode);
        }
    }
};

QTEST_GUILESS_MAIN(ModeFileTest)
#include "tst_modefile.moc"
