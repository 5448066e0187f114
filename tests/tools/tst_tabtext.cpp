// The tab-separated reader: lines, escapes, encodings and what it refuses.

#include <QStringEncoder>
#include <QtTest>

#include "tools/TabText.h"

using velinor::tools::readTabText;
using velinor::tools::TabTextError;

// Feeds small byte arrays to readTabText and checks the names, records or error that come back.
// The first line of input becomes the names and each later line a record. The accepting tests
// compare whole string lists, so a stray character fails them. The refusals run from a table and
// compare just the line number the error carries.
class TabTextTest : public QObject {
    Q_OBJECT

  private slots:
    void readsNamesAndRecords() {
        // The C++ literal \\t reaches the reader as a backslash and a t, so it is unescaped inside
        // a value, while the real tab separates. The blank lines at the end add no record.
        const auto table = readTabText("A\tB\r\nx\\ty\t\\n\r\n\n\n");
        QCOMPARE(table.names, (QStringList{"A", "B"}));
        QCOMPARE(table.records.size(), size_t(1));
        QCOMPARE(table.records[0], (QStringList{"x\ty", "\n"}));
    }

    // Only the input's own byte-order mark is skipped: one that begins a
    // later line is text like any other.
    void byteOrderMarks() {
        const QByteArray bom = "\xEF\xBB\xBF";
        auto table = readTabText(bom + "A\n" + bom + "p\n");
        QCOMPARE(table.names, QStringList{"A"});
        QCOMPARE(table.records[0], QStringList{QStringLiteral("\uFEFFp")});
        table = readTabText(bom + bom + "A\n");
        QCOMPARE(table.names, QStringList{QStringLiteral("\uFEFFA")});
        table = readTabText(bom + "A\n" + bom + "\n", QStringLiteral("UTF-8"));
        QCOMPARE(table.records[0], QStringList{QStringLiteral("\uFEFF")});
    }

    void encodings() {
        QStringEncoder cp1250("cp1250");
        const QByteArray bytes = cp1250.encode(QStringLiteral("Město\nČáslav\n"));
        QCOMPARE(readTabText(bytes, "cp1250").records[0], QStringList{"Čáslav"});
        QStringEncoder utf16("UTF-16LE");
        // In UTF-16LE a line break is the bytes 0A 00, so lines can be split only after decoding.
        const QByteArray wide = utf16.encode(QStringLiteral("Město\nŽďár\n"));
        QCOMPARE(readTabText(wide, "UTF-16LE").records[0], QStringList{"Žďár"});
    }

    void refusals_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<int>("line");
        QTest::newRow("nothing") << QByteArray() << QString() << 1;
        // E8 opens a three-byte UTF-8 sequence and E1 cannot continue it.
        QTest::newRow("not UTF-8 on line 3") << QByteArray("A\nb\n\xE8\xE1\n") << QString() << 3;
        QTest::newRow("too many values") << QByteArray("A\nb\tc\n") << QString() << 2;
        // Zero, as no line of the input is to blame.
        QTest::newRow("unknown encoding") << QByteArray("A\n") << "klingonština" << 0;
    }
    void refusals() {
        QFETCH(QByteArray, input);
        QFETCH(QString, encoding);
        QFETCH(int, line);
        try {
            readTabText(input, encoding);
            // Reached only when nothing was thrown.
            QFAIL("read");
        } catch (const TabTextError& e) {
            QCOMPARE(int(e.line()), line);
        }
    }
};

QTEST_GUILESS_MAIN(TabTextTest)
#include "tst_tabtext.moc"
