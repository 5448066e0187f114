// velinor-query: queries printed as the program shows values, appends through
// the recordset, clear failures.

#include <QProcess>
#include <QtTest>

#include "TestDatabase.h"

using velinor::test::TestDatabase;

namespace {
struct Run {
    int exitCode;
    QString out, err;
};

Run runTool(const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.start(QStringLiteral(VELINOR_QUERY), args);
    p.waitForStarted();
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}
}  // namespace

class QueryToolTest : public QObject {
    Q_OBJECT

  private slots:
    void appendThenQuery() {
        TestDatabase db;
        const QByteArray tsv =
            "Předmět_revize\tDatum\tPodnik\tCena\tPoznámka\r\n"
            "Revize hromosvodu\t24.11.2003\tFirma \"Elektro\"\t1 234,5\tprvní\\nřádek\\tsloupec\r\n"
            "Kontrola\t5.3.2001\tČEZ\t\t\n";
        const Run append = runTool({db.path(), "--append", "Zakázky"}, tsv);
        QCOMPARE(append.exitCode, 0);
        QVERIFY2(append.out.contains("2"), qPrintable(append.out));

        const Run query = runTool({db.path(),
                                   "SELECT Zakázky.Předmět_revize, Zakázky.Datum, Zakázky.Podnik, "
                                   "Zakázky.Cena, Zakázky.Poznámka, Zakázky.ID\r\nFROM Zakázky "
                                   "WHERE Zakázky.Podnik Like \"*\"\"*\" ORDER BY Zakázky.Datum"});
        QCOMPARE(query.exitCode, 0);
        QCOMPARE(query.out,
                 QStringLiteral("Předmět_revize\tDatum\tPodnik\tCena\tPoznámka\tID\n"
                                "Revize hromosvodu\t24.11.2003\tFirma \"Elektro\"\t1234,5\t"
                                "první\\nřádek\\tsloupec\t1\n"));
        QCOMPARE(db.rows("SELECT Zakázky.Poznámka FROM Zakázky"),
                 (QStringList{"první\nřádek\tsloupec", ""}));
    }

    void badInputAppendsNothing_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("bad date on line 3")
            << QByteArray("Předmět_revize\tDatum\nA\t1.1.2020\nB\t31.2.2020\n") << "řádek 3";
        QTest::newRow("bad price") << QByteArray("Předmět_revize\tCena\nA\t12.50\n") << "12.50";
        QTest::newRow("unknown field") << QByteArray("Předmět\nA\n") << "Předmět";
        QTest::newRow("too few values") << QByteArray("Předmět_revize\tCena\nA\n") << "řádek 2";
        QTest::newRow("key is not written") << QByteArray("ID\n5\n") << "ID";
        QTest::newRow("no header") << QByteArray() << "názvy polí";
    }

    void badInputAppendsNothing() {
        QFETCH(QByteArray, input);
        QFETCH(QString, messagePart);
        TestDatabase db;
        const Run run = runTool({db.path(), "--append", "Zakázky"}, input);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(messagePart), qPrintable(run.err));
        QCOMPARE(db.rows("Zakázky").size(), 0);
    }

    void failures_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("missing file")
            << QStringList{"/nonexistent/velinor.mdb", "Podnik"} << "nebyl nalezen";
        QTest::newRow("bad query") << QStringList{"DB", "SELECT Podnik.Nic FROM Podnik"} << "Nic";
        QTest::newRow("no arguments") << QStringList{} << "použití";
    }

    void failures() {
        QFETCH(QStringList, args);
        QFETCH(QString, messagePart);
        TestDatabase db;
        args.replaceInStrings(QRegularExpression("^DB$"), db.path());
        const Run run = runTool(args);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(messagePart), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(QueryToolTest)
#include "tst_querytool.moc"
