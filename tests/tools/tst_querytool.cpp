// velinor-query: queries printed as the program shows values, appends through
// the recordset, clear failures.

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtTest>

#include "TestDatabase.h"
#include "data/Schema.h"

using velinor::test::TestDatabase;

namespace {
struct Run {
    int exitCode;
    QString out, err;
};

// Arguments for sh -c, each in single quotes.
QString shellWords(const QStringList& words) {
    QStringList quoted;
    for (QString word : words)
        quoted << u'\'' + word.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
    return quoted.join(u' ');
}

Run runTool(const QStringList& args, const QByteArray& input = {},
            const QString& program = QStringLiteral(VELINOR_QUERY)) {
    QProcess p;
    p.start(program, args);
    p.waitForStarted();
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Runs the tool where no file it writes may grow past `bytes`: the file-size
// limit that any user may set, which fails writes as a full disk does.
Run runWithFileSizeLimit(const QStringList& args, rlim_t bytes) {
    QProcess p;
    p.setChildProcessModifier([bytes] {
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    p.start(QStringLiteral(VELINOR_QUERY), args);
    p.waitForStarted();
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// n orders, numbered, as the tool reads them.
QByteArray orders(int n, const QString& subject) {
    QByteArray tsv = "Předmět_revize\tDatum\tCena\tPoznámka\n";
    for (int i = 1; i <= n; ++i)
        tsv += QStringLiteral("%1 %2\t1.2.2024\t%2,50\tpoznámka k zakázce číslo %2\n")
                   .arg(subject)
                   .arg(i)
                   .toUtf8();
    return tsv;
}

// Runs the tool as an ordinary user: root may write where nobody else may.
Run runAsUser(const QTemporaryDir& dir, const QStringList& args, const QByteArray& input = {}) {
    const QString tool = dir.filePath("velinor-query");
    QFile::copy(QStringLiteral(VELINOR_QUERY), tool);
    QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOther | QFile::ReadOther);
    if (geteuid() != 0) return runTool(args, input, tool);
    return runTool(QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", tool} + args,
                   input, QStringLiteral("setpriv"));
}
}  // namespace

class QueryToolTest : public QObject {
    Q_OBJECT

  private slots:
    void appendThenQuery() {
        TestDatabase db;
        QCOMPARE(
            runTool(db.tool({"--append", "Podnik"}), "Podnik\nFirma \"Elektro\"\nČEZ\n").exitCode,
            0);
        const QByteArray tsv =
            "Předmět_revize\tDatum\tPodnik\tCena\tPoznámka\r\n"
            "Revize hromosvodu\t24.11.2003\tFirma \"Elektro\"\t1 234,5\tprvní\\nřádek\\tsloupec\r\n"
            "Kontrola\t5.3.2001\tČEZ\t\t\n";
        const Run append = runTool(db.tool({"--append", "Zakázky"}), tsv);
        QCOMPARE(append.exitCode, 0);
        QVERIFY2(append.out.contains("2"), qPrintable(append.out));

        const Run query =
            runTool(db.tool({"SELECT Zakázky.Předmět_revize, Zakázky.Datum, Zakázky.Podnik, "
                             "Zakázky.Cena, Zakázky.Poznámka, Zakázky.ID\r\nFROM Zakázky "
                             "WHERE Zakázky.Podnik Like \"*\"\"*\" ORDER BY Zakázky.Datum"}));
        QCOMPARE(query.exitCode, 0);
        QCOMPARE(query.out,
                 QStringLiteral("Předmět_revize\tDatum\tPodnik\tCena\tPoznámka\tID\n"
                                "Revize hromosvodu\t24.11.2003\tFirma \"Elektro\"\t1234,5\t"
                                "první\\nřádek\\tsloupec\t1\n"));
        QCOMPARE(db.rows("SELECT Zakázky.Poznámka FROM Zakázky"),
                 (QStringList{"první\nřádek\tsloupec", ""}));
    }

    // What the windows refuse is refused here too, naming the line: an order
    // of a company the companies list does not hold, a company whose name one
    // has already apart from letter case and trailing blanks (also one of the
    // same input). Nothing of the input is appended.
    void companyNamesAsTheWindowsKeepThem_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("message");  // empty: appended
        QTest::newRow("an order of a listed company")
            << "Zakázky" << QByteArray("Předmět_revize\tPodnik\nA\tElektro Novák\n") << "";
        QTest::newRow("an order without a company")
            << "Zakázky" << QByteArray("Předmět_revize\tPodnik\nA\t\n") << "";
        QTest::newRow("an order of an unknown company")
            << "Zakázky" << QByteArray("Předmět_revize\tPodnik\nA\tElektro Novák\nB\tNikdo\n")
            << "řádek 3: zakázka uvádí podnik „Nikdo“, který v seznamu podniků není";
        QTest::newRow("a new company") << "Podnik" << QByteArray("Podnik\nPekárna\n") << "";
        QTest::newRow("a company in other letter case")
            << "Podnik" << QByteArray("Podnik\nPekárna\nELEKTRO NOVÁK\n")
            << "řádek 3: podnik „ELEKTRO NOVÁK“ už v seznamu podniků je";
        QTest::newRow("a company with a trailing blank")
            << "Podnik" << QByteArray("Podnik\nElektro Novák \n")
            << "řádek 2: podnik „Elektro Novák “ už v seznamu podniků je";
        QTest::newRow("the same company twice in the input")
            << "Podnik" << QByteArray("Podnik\nPekárna\npekárna\n")
            << "řádek 3: podnik „pekárna“ už v seznamu podniků je";
    }
    void companyNamesAsTheWindowsKeepThem() {
        QFETCH(QString, table);
        QFETCH(QByteArray, input);
        QFETCH(QString, message);
        TestDatabase db;
        db.append("Podnik", {{"Podnik", "Elektro Novák"}});
        const QStringList before = db.rows(table);
        const Run run = runTool(db.tool({"--append", table}), input);
        if (message.isEmpty()) {
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
            QCOMPARE(db.rows(table).size(), before.size() + input.count('\n') - 1);
            return;
        }
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(db.rows(table), before);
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
        QTest::newRow("a field named twice")
            << QByteArray("Předmět_revize\tpředmět_revize\nA\tB\n") << "dvakrát";
    }

    void badInputAppendsNothing() {
        QFETCH(QByteArray, input);
        QFETCH(QString, messagePart);
        TestDatabase db;
        const Run run = runTool(db.tool({"--append", "Zakázky"}), input);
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
        QTest::newRow("no arguments") << QStringList{} << "velinor-query SOUBOR DOTAZ";
        QTest::newRow("encoding without append")
            << QStringList{"DB", "--encoding", "cp1250"} << "--append";
    }

    void failures() {
        QFETCH(QStringList, args);
        QFETCH(QString, messagePart);
        TestDatabase db;
        if (!args.isEmpty() && args.first() == "DB") args = db.tool(args.mid(1));
        const Run run = runTool(args);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(messagePart), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }

    // The file refuses a value on line 3: none of the lines is appended, nor an empty record.
    void appendIsAllOrNothing() {
        TestDatabase db;
        for (const char* when : {"INSERT", "UPDATE"})
            db.refuseWrites("Zakázky", when, "NEW.\"Předmět_revize\" = 'B 2'", "odmítnuto");
        const Run run = runTool(db.tool({"--append", "Zakázky"}), orders(4, "B"));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("odmítnuto"), qPrintable(run.err));
        QCOMPARE(db.rows("Zakázky").size(), 0);
    }

    // Killed at any moment, an append leaves all its records or none, never
    // an empty one, and the file stays sound.
    void killedAppendsAreWholeOrAbsent() {
        TestDatabase db;
        const int perAppend = 3000;
        const QByteArray input = orders(perAppend, "Zakázka");
        // Kills fall at fixed points from the start to a little after a measured whole run.
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(runTool(db.tool({"--append", "Zakázky"}), input).exitCode, 0);
        const qint64 wholeRun = timer.elapsed();
        int whole = 1, absent = 0;
        for (const int percent : {0, 5, 15, 30, 50, 70, 85, 95, 100, 110, 130}) {
            QProcess p;
            p.start(QStringLiteral(VELINOR_QUERY), db.tool({"--append", "Zakázky"}));
            QVERIFY(p.waitForStarted());
            p.write(input);
            while (p.bytesToWrite() > 0) p.waitForBytesWritten();
            p.closeWriteChannel();
            QThread::msleep(ulong(wholeRun * percent / 100));
            p.kill();
            p.waitForFinished();
            const int count = int(db.rows("SELECT Zakázky.ID FROM Zakázky").size());
            QVERIFY2(count % perAppend == 0, qPrintable(QString::number(count)));
            if (count / perAppend > whole)
                whole = count / perAppend;
            else
                ++absent;
        }
        qInfo("%d appends landed whole, %d were killed before they committed", whole, absent);
        if (!velinor::test::onServer())
            QCOMPARE(db.value("PRAGMA integrity_check"), QStringLiteral("ok"));
        QCOMPARE(
            db.rows("SELECT Zakázky.ID FROM Zakázky WHERE Zakázky.Předmět_revize Is Null").size(),
            0);
    }

    // Two appends at once both land: the second waits for the first.
    void twoAppendsAtOnceBothLand() {
        TestDatabase db;
        QProcess a, b;
        for (auto [p, name] : {std::pair{&a, "A"}, std::pair{&b, "B"}}) {
            p->start(QStringLiteral(VELINOR_QUERY), db.tool({"--append", "Zakázky"}));
            QVERIFY(p->waitForStarted());
            p->write(orders(5000, name));
        }
        // Both inputs in full before either is waited for: the two run at once.
        for (QProcess* p : {&a, &b}) {
            while (p->bytesToWrite() > 0) p->waitForBytesWritten();
            p->closeWriteChannel();
        }
        QVERIFY(a.waitForFinished(60000) && b.waitForFinished(60000));
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        QCOMPARE(db.rows("SELECT Zakázky.ID FROM Zakázky").size(), 10000);
    }

    // A query whose output nobody reads holds its read open; appends go through meanwhile.
    void aReaderPartWayDoesNotBlockWriters() {
        TestDatabase db;
        QCOMPARE(runTool(db.tool({"--append", "Zakázky"}), orders(20000, "R")).exitCode, 0);
        // The reader's output goes to a consumer that takes its first bytes, says so,
        // and reads on only when this test answers on its standard input: the output
        // is far more than a pipe holds, so the query cannot end before that.
        QProcess reader;
        reader.start("sh",
                     {"-c", QStringLiteral("exec 3<&0; '%1' %2 'SELECT * FROM Zakázky' 3<&- | "
                                           "{ head -c 1 >/dev/null; echo reading >&2; "
                                           "read -r go <&3; cat >/dev/null; }")
                                .arg(VELINOR_QUERY, shellWords(db.tool()))});
        QVERIFY(reader.waitForStarted());
        reader.setReadChannel(QProcess::StandardError);
        while (!reader.canReadLine()) QVERIFY(reader.waitForReadyRead(30000));
        QCOMPARE(reader.readLine(), QByteArray("reading\n"));
        const Run append = runTool(db.tool({"--append", "Zakázky"}), orders(10, "W"));
        QCOMPARE(append.exitCode, 0);
        QCOMPARE(reader.state(), QProcess::Running);
        reader.write("go\n");
        reader.closeWriteChannel();
        QVERIFY(reader.waitForFinished(20000));
        QCOMPARE(reader.exitCode(), 0);
        QCOMPARE(db.rows("SELECT Zakázky.ID FROM Zakázky").size(), 20010);
    }

    void encodings() {
        TestDatabase db;
        const QByteArray cp1250 = "Předmět_revize\tMěsto\nPříliš žluťoučký kůň\tČáslav\n";
        QStringEncoder toCp1250("cp1250");
        const QByteArray bytes = toCp1250.encode(QString::fromUtf8(cp1250));
        const Run plain = runTool(db.tool({"--append", "Zakázky"}), bytes);
        QCOMPARE(plain.exitCode, 1);
        QVERIFY2(plain.err.contains("řádek 1") && plain.err.contains("--encoding"),
                 qPrintable(plain.err));
        QCOMPARE(db.rows("Zakázky").size(), 0);
        const Run converted =
            runTool(db.tool({"--append", "Zakázky", "--encoding", "cp1250"}), bytes);
        QCOMPARE(converted.exitCode, 0);
        QCOMPARE(db.rows("SELECT Zakázky.Předmět_revize, Zakázky.Město FROM Zakázky"),
                 QStringList{"Příliš žluťoučký kůň|Čáslav"});
        const Run unknown =
            runTool(db.tool({"--append", "Zakázky", "--encoding", "klingonština"}), bytes);
        QCOMPARE(unknown.exitCode, 1);
        QVERIFY2(unknown.err.contains("klingonština"), qPrintable(unknown.err));
    }

    // What is appended can be shown and read back; what could not is refused.
    void valuesThatCannotComeBackAreRefused_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("year -1") << "Datum"
                                 << "1.1.-001" << false;
        QTest::newRow("year +999") << "Datum"
                                   << "1.1.+999" << false;
        QTest::newRow("year 0") << "Datum"
                                << "1.1.0000" << false;
        QTest::newRow("year 1") << "Datum"
                                << "1.1.0001" << true;
        QTest::newRow("year 9999") << "Datum"
                                   << "31.12.9999" << true;
        QTest::newRow("signed day") << "Datum"
                                    << "+1.1.2020" << false;
        QTest::newRow("15 whole digits") << "Cena"
                                         << "999 999 999 999 999,99" << true;
        QTest::newRow("rounds to 16 digits") << "Cena"
                                             << "999999999999999,995" << false;
        QTest::newRow("least price") << "Cena"
                                     << "-999999999999999,99" << true;
    }
    void valuesThatCannotComeBackAreRefused() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        TestDatabase db;
        const Run in =
            runTool(db.tool({"--append", "Zakázky"}), (field + "\n" + value + "\n").toUtf8());
        QCOMPARE(in.exitCode == 0, accepted);
        if (!accepted) return;
        // The tool's own output goes back in.
        const Run out = runTool(db.tool({"SELECT Zakázky." + field + " FROM Zakázky"}));
        const Run again = runTool(db.tool({"--append", "Zakázky"}), out.out.toUtf8());
        QCOMPARE(again.exitCode, 0);
        const QStringList both = db.rows("SELECT Zakázky." + field + " FROM Zakázky");
        QCOMPARE(both.size(), 2);
        QCOMPARE(both[0], both[1]);
    }

    void backupWhileAnotherProgramWrites() {
        TestDatabase db;
        QCOMPARE(runTool(db.tool({"--append", "Zakázky"}), orders(3000, "B")).exitCode, 0);
        QTemporaryDir dir;
        const QString copy = dir.filePath("zaloha.mdb");
        QProcess writer;
        writer.start(QStringLiteral(VELINOR_QUERY), db.tool({"--append", "Zakázky"}));
        writer.write(orders(20000, "W"));
        while (writer.bytesToWrite() > 0) writer.waitForBytesWritten();
        writer.closeWriteChannel();
        const Run backup = runTool(db.tool({"--backup", copy}));
        QVERIFY(writer.waitForFinished(60000));
        QCOMPARE(backup.exitCode, 0);
        // The copy holds one state of the file: before the append or after it.
        const Run count = runTool({copy, "SELECT Zakázky.ID FROM Zakázky"});
        const int records = int(count.out.count('\n')) - 1;
        QVERIFY2(records == 3000 || records == 23000, qPrintable(QString::number(records)));
        const Run again = runTool(db.tool({"--backup", copy}));
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.err.contains("nepřepíše"), qPrintable(again.err));
    }

    // A password (or an SSL key's passphrase) among the arguments would be
    // readable by every local user: each program refuses it at once, says
    // where it belongs, and never repeats it.
    void secretsOnTheCommandLineAreRefused_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        const QString conn = "host=/nikde dbname=velinor user=jana ";
        QTest::newRow("query, password")
            << VELINOR_QUERY << QStringList{"--server", conn + "password=tajne-heslo", "Podnik"};
        QTest::newRow("query, URI with a password")
            << VELINOR_QUERY
            << QStringList{"--server", "postgresql://jana:tajne-heslo@nikde/velinor", "Podnik"};
        QTest::newRow("copy-to, key passphrase")
            << VELINOR_QUERY << QStringList{"x.mdb", "--copy-to", conn + "sslpassword=tajne-heslo"};
        QTest::newRow("mkdb") << VELINOR_MKDB
                              << QStringList{"--server", conn + "password=tajne-heslo"};
        QTest::newRow("the program")
            << VELINOR_APP << QStringList{"--server", conn + "password=tajne-heslo"};
        // libpq reads a dbname with "=" as a description of its own.
        QTest::newRow("query, a password inside dbname")
            << VELINOR_QUERY
            << QStringList{"--server",
                           "host=/nikde dbname='dbname=velinor user=petr password=tajne-heslo'",
                           "Podnik"};
        QTest::newRow("the program, a URI inside dbname")
            << VELINOR_APP
            << QStringList{"--server", "dbname='postgresql://petr:tajne-heslo@nikde/velinor'"};
    }
    void secretsOnTheCommandLineAreRefused() {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QProcess p;
        p.setProcessEnvironment([] {
            auto environment = QProcessEnvironment::systemEnvironment();
            environment.insert("QT_QPA_PLATFORM", "offscreen");
            return environment;
        }());
        p.start(program, args);
        QVERIFY(p.waitForFinished(30000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(out.contains("~/.pgpass") && out.contains("service=JMÉNO"), qPrintable(out));
        QVERIFY2(!out.contains("tajne-heslo"), qPrintable(out));
    }

    void helpAndVersion() {
        const Run help = runTool({"--help"});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.contains("--backup") && help.out.contains("--encoding"));
        QVERIFY(help.out.startsWith("Použití: velinor-query") && !help.out.contains("Usage") &&
                !help.out.contains("Displays"));
        const Run version = runTool({"--version"});
        QCOMPARE(version.exitCode, 0);
        QVERIFY(version.out.startsWith("velinor-query "));
    }

    // The program and the tool on one file, ended in turn (the program as a
    // desktop session ends it, by SIGTERM): velinor.mdb alone, copied
    // anywhere, holds what both saved, and no log stays beside it.
    void theFileAloneHoldsEveryRecordOnceAllHaveClosed() {
        VELINOR_FILE_ENGINE_ONLY();
        QTemporaryDir dir;
        const QString path = dir.filePath("velinor.mdb");
        velinor::data::createDatabaseFile(path);
        QProcess program;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        program.setProcessEnvironment(environment);
        program.start(VELINOR_APP, {"--data", dir.path()});
        QVERIFY(program.waitForStarted());
        const QString wal = path + "-wal";
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(wal), 30000);
        QCOMPARE(runTool({path, "--append", "Zakázky"}, orders(30, "X")).exitCode, 0);
        QVERIFY(QFileInfo(wal).size() > 0);  // the program has the file open still
        program.terminate();
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(!QFileInfo::exists(wal));
        QTemporaryDir stick;
        QVERIFY(QFile::copy(path, stick.filePath("velinor.mdb")));
        const Run count =
            runTool({stick.filePath("velinor.mdb"), "SELECT Zakázky.Předmět_revize FROM Zakázky"});
        QCOMPARE(count.out.count('\n'), 31);
    }

    // The program as built, started on an empty folder, finds the empty
    // database the build delivers and works in a copy of it there.
    void aFirstStartFromTheBuildFillsAnEmptyFolder() {
        VELINOR_FILE_ENGINE_ONLY();
        QTemporaryDir dir;
        const QString folder = dir.filePath("prazdna");
        QVERIFY(QDir().mkdir(folder));
        QProcess program;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        program.setProcessEnvironment(environment);
        program.start(VELINOR_APP, {"--data", folder});
        QVERIFY(program.waitForStarted());
        const QString path = QDir(folder).filePath("velinor.mdb");
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path + "-wal"), 30000);
        QCOMPARE(program.state(), QProcess::Running);
        program.terminate();
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);
        const Run count = runTool({path, "SELECT Zakázky.Předmět_revize FROM Zakázky"});
        QCOMPARE(count.exitCode, 0);
        QCOMPARE(count.out, QStringLiteral("Předmět_revize\n"));
    }

    // --restore does what the window's restore does: checks the backup, keeps
    // the records as they are aside in the backups' folder and restores; a
    // file that is no backup is refused with exit 1, the records untouched.
    void theToolRestoresAsTheWindowDoes() {
        VELINOR_FILE_ENGINE_ONLY();
        TestDatabase db;
        QCOMPARE(runTool(db.tool({"--append", "Zakázky"}), orders(5, "Starší")).exitCode, 0);
        QTemporaryDir elsewhere;
        const QString backup = elsewhere.filePath("zaloha.mdb");
        QCOMPARE(runTool(db.tool({"--backup", backup})).exitCode, 0);
        QCOMPARE(runTool(db.tool({"--append", "Zakázky"}), orders(3, "Novější")).exitCode, 0);
        const auto restore = [&](const QString& from) {
            QProcess tool;
            auto environment = QProcessEnvironment::systemEnvironment();
            environment.insert("XDG_CONFIG_HOME", elsewhere.filePath("config"));
            tool.setProcessEnvironment(environment);
            tool.start(VELINOR_QUERY, {db.path(), "--restore", from});
            tool.waitForFinished(60000);
            return Run{tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
                       QString::fromUtf8(tool.readAllStandardError())};
        };
        QFile foreign(elsewhere.filePath("cizi.mdb"));
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.write("není databáze");
        foreign.close();
        const Run refused = restore(foreign.fileName());
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains("nelze obnovit") && refused.err.contains("zůstala, jak byla"),
                 qPrintable(refused.err));
        QCOMPARE(runTool(db.tool({"SELECT Zakázky.ID FROM Zakázky"})).out.count('\n'), 9);

        const Run done = restore(backup);
        QVERIFY2(done.exitCode == 0, qPrintable(done.err));
        QCOMPARE(runTool(db.tool({"SELECT Zakázky.ID FROM Zakázky"})).out.count('\n'), 6);
        const QStringList aside =
            QDir(db.folder() + "/zalohy").entryList({"velinor-pred-obnovou-*.mdb"});
        QCOMPARE(aside.size(), 1);
        QVERIFY2(done.out.contains(aside.front()), qPrintable(done.out));
        QCOMPARE(
            runTool({db.folder() + "/zalohy/" + aside.front(), "SELECT Zakázky.ID FROM Zakázky"})
                .out.count('\n'),
            9);

        // A mistyped database is said, and nothing is made beside it.
        const QString mistyped = elsewhere.filePath("preklep/velinor.mdb");
        const Run missing = runTool({mistyped, "--restore", backup});
        QCOMPARE(missing.exitCode, 1);
        QVERIFY2(missing.err.contains("neexistuje"), qPrintable(missing.err));
        QVERIFY(!QFileInfo::exists(elsewhere.filePath("preklep")));

        // A server's records are restored by its administrator: said, not
        // a page of usage.
        const Run onServer = runTool({"--server", "dbname=velinor", "--restore", backup});
        QCOMPARE(onServer.exitCode, 1);
        QVERIFY2(onServer.err.contains("správce serveru") && !onServer.err.contains("Použití"),
                 qPrintable(onServer.err));
    }

    // A folder the user may not write to, and a file that is read-only.
    void readOnlyPlaces() {
        QTemporaryDir dir;
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther);
        const QString path = dir.filePath("velinor.mdb");
        velinor::data::createDatabaseFile(path);
        QCOMPARE(runTool({path, "--append", "Zakázky"}, orders(2, "X")).exitCode, 0);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther);
        // A read-only file is read as it stands, even in a read-only folder.
        const Run read = runAsUser(dir, {path, "SELECT Zakázky.Předmět_revize FROM Zakázky"});
        QCOMPARE(read.exitCode, 0);
        QCOMPARE(read.out, QStringLiteral("Předmět_revize\nX 1\nX 2\n"));
        // A writable folder with a read-only file.
        QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::WriteOther);
        const Run write = runAsUser(dir, {path, "--append", "Zakázky"}, orders(1, "Y"));
        QVERIFY2(write.exitCode == 1 && write.err.contains("jen pro čtení"), qPrintable(write.err));
    }

    // Reading a file the user may not write leaves no companion files, so that
    // saving works again as soon as the file is made writable.
    void readingAReadOnlyFileLeavesNothingBehind() {
        QTemporaryDir dir;
        QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::WriteOther |
                                              QFile::ExeOther | QFile::ReadOther);
        const QString path = dir.filePath("velinor.mdb");
        velinor::data::createDatabaseFile(path);
        QCOMPARE(runTool({path, "--append", "Zakázky"}, orders(1, "X")).exitCode, 0);
        QVERIFY(!QFileInfo::exists(path + "-wal") && !QFileInfo::exists(path + "-shm"));
        QVERIFY(::chown(path.toLocal8Bit().constData(), 65534, 65534) == 0 || geteuid() != 0);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther);
        const Run read = runAsUser(dir, {path, "SELECT Zakázky.Předmět_revize FROM Zakázky"});
        QCOMPARE(read.exitCode, 0);
        QCOMPARE(read.out, QStringLiteral("Předmět_revize\nX 1\n"));
        QVERIFY(!QFileInfo::exists(path + "-wal"));
        QVERIFY(!QFileInfo::exists(path + "-shm"));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        const Run write = runAsUser(dir, {path, "--append", "Zakázky"}, orders(1, "Y"));
        QVERIFY2(write.exitCode == 0, qPrintable(write.err));
    }

    // A backup is the user's alone and goes only where it is asked to; when it
    // cannot be made, the message says why in Czech and no file is left.
    void backupEdges_data() {
        QTest::addColumn<QString>("target");  // in the temporary folder
        QTest::addColumn<QString>("message");
        QTest::newRow("a dangling link") << "odkaz.mdb"
                                         << "je symbolický odkaz";
        QTest::newRow("a link to a file") << "odkaz-na-soubor.mdb"
                                          << "je symbolický odkaz";
        QTest::newRow("a missing folder") << "neni/zaloha.mdb"
                                          << "pro zálohu neexistuje";
        QTest::newRow("a read-only folder") << "jen-cteni/zaloha.mdb"
                                            << "nelze zapisovat";
        QTest::newRow("a full disk") << "plny/zaloha.mdb"
                                     << "není dost místa";
    }
    void backupEdges() {
        QFETCH(QString, target);
        QFETCH(QString, message);
        TestDatabase db;
        QCOMPARE(runTool(db.tool({"--append", "Zakázky"}), orders(1500, "Záloha")).exitCode, 0);
        QTemporaryDir dir;
        QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ExeOther);
        QFile::link(dir.filePath("nikam.mdb"), dir.filePath("odkaz.mdb"));
        QFile(dir.filePath("soubor.mdb")).open(QIODevice::WriteOnly);
        QFile::link(dir.filePath("soubor.mdb"), dir.filePath("odkaz-na-soubor.mdb"));
        QDir(dir.path()).mkdir("jen-cteni");
        QFile::setPermissions(dir.filePath("jen-cteni"), QFile::ReadOwner | QFile::ExeOwner |
                                                             QFile::ReadOther | QFile::ExeOther);
        if (!velinor::test::onServer()) {
            QFile::setPermissions(db.folder(), QFile::permissions(db.folder()) | QFile::ExeOther);
            QFile::setPermissions(db.path(), QFile::permissions(db.path()) | QFile::ReadOther);
        }
        QDir(dir.path()).mkdir("plny");
        Run run;
        if (target.startsWith("plny/")) {
            // Room for the database's companion files, not for the copy.
            run = runWithFileSizeLimit(db.tool({"--backup", dir.filePath(target)}), 64 * 1024);
            QVERIFY(QDir(dir.filePath("plny"))
                        .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        } else if (target.startsWith("jen-cteni/")) {
            run = runAsUser(dir, db.tool({"--backup", dir.filePath(target)}));
        } else {
            run = runTool(db.tool({"--backup", dir.filePath(target)}));
        }
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY2(!run.err.contains("unable") && !run.err.contains("disk I/O"), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(dir.filePath("nikam.mdb")));
        QCOMPARE(QFileInfo(dir.filePath("soubor.mdb")).size(), 0);
        QVERIFY(!QFileInfo::exists(dir.filePath("jen-cteni/zaloha.mdb")));
    }

    // A query saved as a workbook: the result in its order, dates and prices typed.
    void queryToWorkbook() {
        TestDatabase db;
        QCOMPARE(runTool(db.tool({"--append", "Zakázky"}), orders(3, "Sešit")).exitCode, 0);
        QTemporaryDir dir;
        const QString file = dir.filePath("vysledek.xlsx");
        const Run run =
            runTool(db.tool({"SELECT Zakázky.Předmět_revize, Zakázky.Datum, "
                             "Zakázky.Cena FROM Zakázky ORDER BY Zakázky.ID DESC",
                             "--xlsx", file}));
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
        QProcess reader;
        reader.start(QStringLiteral(VELINOR_SYSTEM_PYTHON),
                     {"-c",
                      "import openpyxl,sys\n"
                      "for r in openpyxl.load_workbook(sys.argv[1]).active.iter_rows():\n"
                      "  print('|'.join(f'{c.data_type}:{c.value}' for c in r))",
                      file});
        QVERIFY(reader.waitForFinished(60000));
        QCOMPARE(
            QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n'),
            QStringList({"s:Předmět_revize|s:Datum|s:Cena", "s:Sešit 3|d:2024-02-01 00:00:00|n:3.5",
                         "s:Sešit 2|d:2024-02-01 00:00:00|n:2.5",
                         "s:Sešit 1|d:2024-02-01 00:00:00|n:1.5", ""}));
        // Only with a query.
        QCOMPARE(runTool(db.tool({"--append", "Zakázky", "--xlsx", file})).exitCode, 1);
    }

    // A workbook that cannot be written says why and leaves nothing behind.
    void workbookFailures_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::newRow("a read-only folder") << "jen-cteni/vysledek.xlsx"
                                            << "nelze zapisovat";
        QTest::newRow("a full disk") << "plny/vysledek.xlsx"
                                     << "disk je plný";
    }
    void workbookFailures() {
        QFETCH(QString, target);
        QFETCH(QString, message);
        TestDatabase db;
        QCOMPARE(runTool(db.tool({"--append", "Zakázky"}), orders(1500, "Plný")).exitCode, 0);
        QTemporaryDir dir;
        QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ExeOther);
        const QString folder = dir.filePath(target.section(u'/', 0, 0));
        QDir(dir.path()).mkdir(folder);
        const QStringList query =
            db.tool({"SELECT * FROM Zakázky", "--xlsx", dir.filePath(target)});
        Run run;
        if (target.startsWith("plny/")) {
            run = runWithFileSizeLimit(query, 64 * 1024);
            QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        } else {
            QFile::setPermissions(
                folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
            if (!velinor::test::onServer()) {
                QFile::setPermissions(db.folder(),
                                      QFile::permissions(db.folder()) | QFile::ExeOther);
                QFile::setPermissions(db.path(), QFile::permissions(db.path()) | QFile::ReadOther);
            }
            run = runAsUser(dir, query);
            QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        }
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY2(run.err.contains("Tabulku se nepodařilo uložit"), qPrintable(run.err));
    }

    void aBackupIsTheOwnersAlone() {
        TestDatabase db;
        QTemporaryDir dir;
        const QString target = dir.filePath("zaloha.mdb");
        QCOMPARE(runTool(db.tool({"--backup", target})).exitCode, 0);
        struct stat info {};
        QCOMPARE(::stat(target.toLocal8Bit().constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
    }

    // The nightly backup (a server's service, a user's own job): today's
    // file in the folder, made once, its records those of the database, the
    // older ones thinned; a missing folder is said and not made.
    void aDailyBackupIntoAFolder() {
        TestDatabase db;
        QCOMPARE(runTool(db.tool({"--append", "Zakázky"}), orders(30, "Noční")).exitCode, 0);
        QTemporaryDir dir;
        const QDate today = QDate::currentDate();
        // The six days before, and the Monday and Tuesday of the week three weeks back.
        const QDate monday = today.addDays(-21 - (today.dayOfWeek() - 1));
        for (QDate day :
             {today.addDays(-1), today.addDays(-2), today.addDays(-3), today.addDays(-4),
              today.addDays(-5), today.addDays(-6), monday, monday.addDays(1)}) {
            QFile old(
                dir.filePath(QStringLiteral("velinor-%1.mdb").arg(day.toString(Qt::ISODate))));
            QVERIFY(old.open(QIODevice::WriteOnly));
        }
        const QString made =
            dir.filePath(QStringLiteral("velinor-%1.mdb").arg(today.toString(Qt::ISODate)));
        Run run = runTool(db.tool({"--daily-backup", dir.path()}));
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(run.out.contains("Záloha uložena: " + made), qPrintable(run.out));
        QCOMPARE(velinor::test::rowsOf(velinor::data::DatabaseAddress(made),
                                       "SELECT Zakázky.ID FROM Zakázky")
                     .size(),
                 30);
        // The newest seven stay; of the two days of one week, the Monday.
        QCOMPARE(QDir(dir.path()).entryList({"velinor-*.mdb"}).size(), 8);
        QVERIFY(!QFileInfo::exists(dir.filePath(
            QStringLiteral("velinor-%1.mdb").arg(monday.addDays(1).toString(Qt::ISODate)))));
        run = runTool(db.tool({"--daily-backup", dir.path()}));
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains("Dnešní záloha už ve složce je."), qPrintable(run.out));

        run = runTool(db.tool({"--daily-backup", dir.filePath("odpojeny-disk")}));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("neexistuje"), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(dir.filePath("odpojeny-disk")));

        // After a long break the date looks wrong: nothing is thinned until
        // the administrator confirms it.
        QTemporaryDir idle;
        const QDate first = QDate(today.year(), today.month(), 1).addMonths(-6);
        const QString second = idle.filePath(
            QStringLiteral("velinor-%1.mdb").arg(first.addDays(1).toString(Qt::ISODate)));
        for (const QDate day :
             {first, first.addDays(1), today.addDays(-1), today.addDays(-2), today.addDays(-3),
              today.addDays(-4), today.addDays(-5), today.addDays(-6)}) {
            QFile old(
                idle.filePath(QStringLiteral("velinor-%1.mdb").arg(day.toString(Qt::ISODate))));
            QVERIFY(old.open(QIODevice::WriteOnly));
        }
        QFile believed(idle.filePath(".velinor-datum"));
        QVERIFY(believed.open(QIODevice::WriteOnly));
        believed.write(first.addDays(1).toString(Qt::ISODate).toLatin1() + "\n");
        believed.close();
        run = runTool(db.tool({"--daily-backup", idle.path()}));
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains("--confirm-date"), qPrintable(run.err));
        QVERIFY(QFileInfo::exists(second));
        run = runTool(db.tool({"--daily-backup", idle.path(), "--confirm-date"}));
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(second));
    }

    // The tool takes only what it can print back, and says which line it refuses.
    void appendRefusesWhatItCannotPrintBack_data() {
        QTest::addColumn<QByteArray>("tsv");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown escape")
            << QByteArray("Předmět\nA\nB\\0c\n") << "řádek 3: neznámá sekvence \\0";
        QTest::newRow("a backslash at the end")
            << QByteArray("Předmět\nAb\\\n") << "řádek 2: zpětné lomítko na konci hodnoty";
        QTest::newRow("one hex digit")
            << QByteArray("Předmět\nA\\x4\n") << "řádek 2: za \\x nenásledují dvě";
        QTest::newRow("three decimals") << QByteArray("Předmět_revize\tCena\nA\t1,5\nB\t1,005\n")
                                        << "řádek 3: cena „1,005“ má víc než dvě desetinná místa";
    }
    void appendRefusesWhatItCannotPrintBack() {
        QFETCH(QByteArray, tsv);
        QFETCH(QString, message);
        TestDatabase db;
        const QString table = tsv.startsWith("Předmět_revize") ? "Zakázky" : "Zápisník";
        const Run run = runTool(db.tool({"--append", table}), tsv);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(db.rows(table).size(), 0);
    }

    // Stored control characters come out as visible escapes and go back in as
    // what they were; a byte-order mark that begins a value stays.
    void controlCharactersAndMarksRoundTrip() {
        TestDatabase db;
        const QString text = QStringLiteral("\x1b[31mČervená\x07\x7f\u009b konec");
        db.append("Zápisník", {{"Předmět", text}, {"Poznámka", QStringLiteral("\uFEFFznačka")}});
        const Run query =
            runTool(db.tool({"SELECT Zápisník.Předmět, Zápisník.Poznámka FROM Zápisník"}));
        QCOMPARE(query.exitCode, 0);
        QCOMPARE(query.out, QStringLiteral("Předmět\tPoznámka\n\\x1b[31mČervená\\x07\\x7f\\x9b "
                                           "konec\t\uFEFFznačka\n"));
        TestDatabase again;
        QCOMPARE(runTool(again.tool({"--append", "Zápisník"}), query.out.toUtf8()).exitCode, 0);
        QCOMPARE(again.rows("SELECT Zápisník.Předmět, Zápisník.Poznámka FROM Zápisník"),
                 QStringList{text + "|" + QStringLiteral("\uFEFFznačka")});
        // A mark at the start of a later line's value is text, not a file's mark.
        TestDatabase marked;
        QCOMPARE(runTool(marked.tool({"--append", "Zápisník"}),
                         "Předmět\tPoznámka\nA\tx\n\xEF\xBB\xBF"
                         "B\t\xEF\xBB\xBF"
                         "y\n")
                     .exitCode,
                 0);
        QCOMPARE(marked.rows("SELECT Zápisník.Předmět, Zápisník.Poznámka FROM Zápisník ORDER BY "
                             "Zápisník.ID"),
                 (QStringList{"A|x", QStringLiteral("\uFEFFB|\uFEFFy")}));
    }
};

QTEST_GUILESS_MAIN(QueryToolTest)
#include "tst_querytool.moc"
