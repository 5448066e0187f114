// An Update is on disk when it returns: a process killed right after loses nothing.

#include <QProcess>
#include <QtTest>

#include "TestDatabase.h"

using velinor::test::TestDatabase;

// Starts a child program on a test database, follows the update numbers it prints, kills it and
// then reads the file back to check that each reported record survived.
class DurabilityTest : public QObject {
    Q_OBJECT

  private slots:
    void killedAfterUpdateLosesNothing_data() {
        QTest::addColumn<int>("killAfter");
        QTest::newRow("first update") << 1;
        QTest::newRow("amid many updates") << 40;
    }

    void killedAfterUpdateLosesNothing() {
        QFETCH(int, killAfter);
        TestDatabase db;
        QProcess child;
        child.start(QStringLiteral(DURABILITY_CHILD), {db.path()});
        QVERIFY(child.waitForStarted());
        int reported = 0;
        // One pass may read several lines, so reported can overshoot killAfter, say 43 for 40; a
        // half-received line waits for the next pass.
        while (reported < killAfter) {
            QVERIFY2(child.waitForReadyRead(10000), "the child reported nothing");
            while (child.canReadLine()) reported = child.readLine().trimmed().toInt();
        }
        child.kill();  // SIGKILL: no chance to flush or close anything
        QVERIFY(child.waitForFinished());

        // The child may have saved records whose report was never read, so extra rows are
        // accepted.
        const QStringList rows = db.rows(QStringLiteral("SELECT Zápisník.Předmět FROM Zápisník"));
        QVERIFY(rows.size() >= reported);
        for (int i = 1; i <= reported; ++i)
            QCOMPARE(rows[i - 1], QStringLiteral("záznam %1").arg(i));
    }
};

QTEST_GUILESS_MAIN(DurabilityTest)
#include "tst_durability.moc"
