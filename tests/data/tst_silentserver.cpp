// A server that stops answering in the middle of a request (its processes
// stopped with SIGSTOP, in a cluster of this test's own): the program asks
// whether to wait longer and, when told to give up, cancels the request; the
// change under way is absent and the next action connects again. The query
// tool, which has no one to ask, gives up by itself with a Czech message.

#include <signal.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "data/DataError.h"
#include "data/Database.h"
#include "data/DialectTranslator.h"
#include "data/Recordset.h"
#include "data/Transaction.h"

using namespace velinor::data;

namespace {

// The throw-away cluster and its processes.
class Cluster {
  public:
    Cluster() {
        QProcess start;
        start.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        start.start("bash", {VELINOR_TEST_SERVER_SCRIPT, "start", state_.path(), VELINOR_MKDB});
        start.waitForFinished(120000);
        QFile conninfo(state_.filePath("conninfo"));
        QFile folder(state_.filePath("folder"));
        if (start.exitCode() != 0 || !conninfo.open(QIODevice::ReadOnly) ||
            !folder.open(QIODevice::ReadOnly))
            qFatal("the test's own server did not start");
        connection_ = QString::fromUtf8(conninfo.readAll()).trimmed() +
                      QStringLiteral(" dbname=velinor_template");
        dataFolder_ = QString::fromUtf8(folder.readAll()).trimmed() + QStringLiteral("/data");
    }
    ~Cluster() {
        thaw();
        QProcess::execute("bash", {VELINOR_TEST_SERVER_SCRIPT, "stop", state_.path()});
    }
    DatabaseAddress address() const { return DatabaseAddress::server(connection_); }
    const QString& connection() const { return connection_; }

    // Every process of the cluster stops (or runs again). Found through the
    // server itself: a chroot may have no /proc.
    void freeze() {
        frozen_.clear();
        QFile pidFile(dataFolder_ + QStringLiteral("/postmaster.pid"));
        if (pidFile.open(QIODevice::ReadOnly))
            frozen_.push_back(pidFile.readLine().trimmed().toInt());
        {
            const auto db = Database::openUnshared(address());
            Statement processes =
                db->prepare("SELECT pid FROM pg_stat_activity WHERE pid <> pg_backend_pid()");
            while (processes.step()) frozen_.push_back(pid_t(processes.columnInt64(0)));
        }
        for (const pid_t pid : frozen_) ::kill(pid, SIGSTOP);
    }
    void thaw() {
        for (const pid_t pid : frozen_) ::kill(pid, SIGCONT);
        frozen_.clear();
    }

  private:
    QTemporaryDir state_;
    QString connection_;
    QString dataFolder_;
    std::vector<pid_t> frozen_;
};

// Frozen for as long as it lives, thawed however a test ends.
struct Frozen {
    explicit Frozen(Cluster& cluster) : cluster(cluster) { cluster.freeze(); }
    ~Frozen() { cluster.thaw(); }
    Cluster& cluster;
};

int notes(const DatabaseAddress& address) {
    const auto db = Database::openUnshared(address);
    Statement count = db->prepare("SELECT count(*) FROM \"Zápisník\"");
    count.step();
    return int(count.columnInt64(0));
}

}  // namespace

class SilentServerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Cluster> cluster_;

  private slots:
    void initTestCase() {
        cluster_ = std::make_unique<Cluster>();
        Database::setAnswerWait(2000);
    }
    void cleanupTestCase() { cluster_.reset(); }

    // The user is asked after every silent stretch; "wait" waits again,
    // "give up" cancels: the note is not stored, the user is told in Czech,
    // and once the server answers again the next save goes through.
    void aSaveAsksAndGivesUp() {
        const auto db = Database::openUnshared(cluster_->address());
        Recordset rs(db, translateDialect(QStringLiteral("SELECT Zápisník.Předmět, Zápisník.ID "
                                                         "FROM Zápisník"),
                                          *db));
        std::vector<int> asked;
        Database::setSilentServerQuestion([&](const QString& server, int seconds) {
            if (!server.contains(QStringLiteral("velinor_template"))) return false;
            asked.push_back(seconds);
            return asked.size() < 2;
        });
        std::optional<Frozen> frozen(std::in_place, *cluster_);
        rs.AddNew();
        rs.Fields("Předmět").setValue(QStringLiteral("za mrazu"));
        try {
            rs.Update();
            QFAIL("a save to a frozen server went through");
        } catch (const DataError& e) {
            QCOMPARE(e.problem(), DataError::Problem::Connection);
            QVERIFY2(
                e.message().contains(QStringLiteral("neodpovídá ani za 4 s; požadavek byl "
                                                    "zrušen a rozdělaná změna nebyla uložena")),
                qPrintable(e.message()));
        }
        Database::setSilentServerQuestion({});
        QCOMPARE(asked, (std::vector<int>{2, 4}));
        frozen.reset();
        QCOMPARE(notes(cluster_->address()), 0);

        rs.AddNew();
        rs.Fields("Předmět").setValue(QStringLiteral("po oblevě"));
        rs.Update();
        QCOMPARE(notes(cluster_->address()), 1);
    }

    // A long request of a server that is alive is waited for without asking.
    void aBusyServerIsNotSilent() {
        const auto db = Database::openUnshared(cluster_->address());
        int asked = 0;
        Database::setSilentServerQuestion([&](const QString&, int) {
            ++asked;
            return false;
        });
        QElapsedTimer timer;
        timer.start();
        db->execute("SELECT pg_sleep(3)");
        Database::setSilentServerQuestion({});
        QVERIFY(timer.elapsed() >= 3000);
        QCOMPARE(asked, 0);
    }

    // The tool gives up by itself, says so in Czech and ends with an error;
    // --timeout sets how long it waits, and a wrong value is refused.
    void theToolGivesUp() {
        std::optional<Frozen> frozen(std::in_place, *cluster_);
        QProcess tool;
        tool.start(VELINOR_QUERY, {"--server", cluster_->connection(), "--timeout", "2",
                                   "SELECT Zápisník.Předmět FROM Zápisník"});
        QVERIFY(tool.waitForFinished(60000));
        frozen.reset();
        QCOMPARE(tool.exitCode(), 1);
        // Its message in Czech, once; libpq's own words only on a log line.
        const QStringList said = QString::fromUtf8(tool.readAllStandardError()).split('\n');
        const QString message = said.filter("velinor-query:").join('\n');
        QVERIFY2(message.startsWith("velinor-query: K serveru ") &&
                     message.endsWith("se nelze připojit: server neodpovídá; běží a je dostupný?"),
                 qPrintable(message));

        QProcess wrong;
        wrong.start(VELINOR_QUERY, {"--server", cluster_->connection(), "--timeout", "půl",
                                    "SELECT Zápisník.Předmět FROM Zápisník"});
        QVERIFY(wrong.waitForFinished(60000));
        QCOMPARE(wrong.exitCode(), 1);
        QVERIFY(QString::fromUtf8(wrong.readAllStandardError()).contains("--timeout chce počet"));
    }

    // The tool in the middle of its requests (a backup waiting for a table
    // another connection holds) when the server freezes: it gives up after
    // --timeout, says so in Czech, leaves no file and ends with an error.
    void theToolGivesUpInTheMiddle() {
        const auto holder = Database::openUnshared(cluster_->address());
        Transaction holding(*holder);
        holder->execute("LOCK TABLE \"Zápisník\" IN ACCESS EXCLUSIVE MODE");
        QTemporaryDir folder;
        QProcess tool;
        tool.start(VELINOR_QUERY, {"--server", cluster_->connection(), "--timeout", "2", "--backup",
                                   folder.filePath("zaloha.mdb")});
        const auto waiting = Database::openUnshared(cluster_->address());
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                Statement locked = waiting->prepare(
                    "SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'");
                return locked.step() && locked.columnInt64(0) > 0;
            }(),
            20000);
        std::optional<Frozen> frozen(std::in_place, *cluster_);
        const bool ended = tool.waitForFinished(60000);
        frozen.reset();
        QVERIFY(ended);
        QCOMPARE(tool.exitCode(), 1);
        const QString said = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(said.contains("neodpovídá ani za 2 s; požadavek byl zrušen"), qPrintable(said));
        // A backup only reads: no change was under way to be lost.
        QVERIFY2(!said.contains("rozdělaná změna"), qPrintable(said));
        QVERIFY(!QFileInfo::exists(folder.filePath("zaloha.mdb")));
        holding.commit();
    }

    // The server freezes while an import's rows go up (an --append, a
    // --copy-to): the upload is given up as any request is, nothing stored,
    // and the connection works again once the server answers.
    void anUploadToAFrozenServerIsGivenUp() {
        const int before = notes(cluster_->address());
        const auto db = Database::openUnshared(cluster_->address());
        const TableInfo& table = *db->findTable(QStringLiteral("Zápisník"));
        const int subject = table.findColumn(QStringLiteral("Předmět"));
        const int note = table.findColumn(QStringLiteral("Poznámka"));
        std::optional<Frozen> frozen;
        QElapsedTimer timer;
        timer.start();
        try {
            Transaction transaction(*db);
            db->writeRows(table, {subject, note}, [&](const Database::RowSink& sink) {
                const QString text(2000, u'ř');
                for (int k = 0; k < 200000 && timer.elapsed() < 120000; ++k) {
                    if (k == 200) frozen.emplace(*cluster_);  // the rows so far already sent
                    sink({Value(QStringLiteral("nahrávka %1").arg(k)), Value(text)});
                }
            });
            transaction.commit();
            QFAIL("an upload to a frozen server went through");
        } catch (const DataError& e) {
            QCOMPARE(e.problem(), DataError::Problem::Connection);
            QVERIFY2(e.message().contains(QStringLiteral("neodpovídá ani za 2 s")),
                     qPrintable(e.message()));
        }
        QVERIFY2(timer.elapsed() < 60000, qPrintable(QString::number(timer.elapsed())));
        frozen.reset();
        QCOMPARE(notes(cluster_->address()), before);
        db->execute("SELECT 1");
    }

    // Without anyone to ask (as in the tool), a request is given up after
    // one silent stretch; nothing of its transaction is stored.
    void withoutAQuestionARequestIsGivenUpAtOnce() {
        const int before = notes(cluster_->address());
        const auto db = Database::openUnshared(cluster_->address());
        std::optional<Frozen> frozen(std::in_place, *cluster_);
        QElapsedTimer timer;
        timer.start();
        try {
            Transaction transaction(*db);
            db->execute("INSERT INTO \"Zápisník\" (\"Předmět\") VALUES ('nástroj')");
            transaction.commit();
            QFAIL("an insert into a frozen server went through");
        } catch (const DataError& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Server ")) &&
                         e.message().contains(QStringLiteral("neodpovídá ani za 2 s")),
                     qPrintable(e.message()));
        }
        frozen.reset();
        QCOMPARE(notes(cluster_->address()), before);
        db->execute("SELECT 1");
    }
};

QTEST_GUILESS_MAIN(SilentServerTest)
#include "tst_silentserver.moc"
