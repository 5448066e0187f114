// The file's daily backups: which are kept as the days go by, today's copy
// made once, private and checked, a missing folder or a full disk said in
// words with nothing left half-made, a backup taken while another program
// writes, the folder chosen remembered, and a restore that keeps the records
// as they were aside. A file's own behaviour.

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <QRandomGenerator>
#include <QtTest>
#include <atomic>
#include <thread>

#include "TestDatabase.h"
#include "backups/BackupFolder.h"
#include "backups/BackupPlan.h"
#include "backups/BackupSettings.h"
#include "data/DataError.h"
#include "data/Database.h"
#include "data/FileBackup.h"
#include "data/OutOfSpace.h"
#include "data/SqlFunctions.h"

using namespace velinor;
using velinor::test::TestDatabase;

namespace {
void addNotes(TestDatabase& db, int count, const QString& prefix = QStringLiteral("poznámka")) {
    auto connection = data::Database::openUnshared(db.address());
    const data::TableInfo& notes = *connection->findTable("Zápisník");
    const int subject = notes.findColumn("Předmět"), note = notes.findColumn("Poznámka");
    connection->execute("BEGIN");
    for (int k = 0; k < count; ++k)
        connection->insert(notes, {subject, note},
                           {prefix + QString::number(k), QString(200, u'x')});
    connection->execute("COMMIT");
}

int modeOf(const QString& path) {
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return int(info.st_mode & 0777);
}

qint64 notesIn(const QString& file) {
    for (const auto& [table, count] : data::backupRecordCounts(file))
        if (table == u"Zápisník") return count;
    return -1;
}

QString failureOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const data::DataError& e) {
        return e.message();
    }
    return {};
}
}  // namespace

class BackupsTest : public QObject {
    Q_OBJECT

  private slots:
    // A backup every day for 400 days, thinned each day: the last 7 days
    // whole, a backup in each of the 8 weeks before, one in each month
    // before that for a year, nothing older; a kept weekly or monthly backup
    // is never replaced by another of the same week or month.
    void thinningOverFourHundredDays() {
        const QDate first(2025, 11, 3);
        std::vector<QDate> kept;
        std::map<int, QDate> keptOfMonth;
        const struct {
            int day;      // days after the first backup
            int atLeast;  // backups kept then
            int atMost;
        } checkpoints[] = {{0, 1, 1},    {6, 7, 7},     {7, 8, 8},    {13, 8, 9},
                           {62, 15, 16}, {120, 17, 19}, {399, 27, 29}};
        size_t next = 0;
        for (int day = 0; day < 400; ++day) {
            const QDate today = first.addDays(day);
            kept.push_back(today);
            const std::set<QDate> keep = backups::backupsToKeep(kept, today);
            // Nothing comes back: the kept ones are among those there.
            for (QDate d : keep) QVERIFY(std::find(kept.begin(), kept.end(), d) != kept.end());
            kept.assign(keep.begin(), keep.end());
            for (int back = 0; back < 7 && back <= day; ++back)
                QVERIFY2(keep.count(today.addDays(-back)), qPrintable(today.toString()));
            for (int week = 1; week <= 8 && 7 * week + 6 <= day; ++week) {
                const QDate from = today.addDays(-7 * week - 6), to = today.addDays(-7 * week);
                QVERIFY2(std::any_of(kept.begin(), kept.end(),
                                     [&](QDate d) { return d >= from && d <= to; }),
                         qPrintable(QStringLiteral("%1: no backup in %2..%3")
                                        .arg(today.toString(), from.toString(), to.toString())));
            }
            for (int month = 3; month <= 13 && today.addMonths(-month) > first.addMonths(1);
                 ++month) {
                const QDate in = today.addMonths(-month);
                QVERIFY2(std::any_of(kept.begin(), kept.end(),
                                     [&](QDate d) {
                                         return d.year() == in.year() && d.month() == in.month();
                                     }),
                         qPrintable(today.toString() + ": no backup of " + in.toString("M/yyyy")));
            }
            QVERIFY(kept.front().daysTo(today) < 7 + 56 + 365);
            // Once past the weeks, a month's backup stays the same one.
            for (QDate d : kept)
                if (d.daysTo(today) >= 63) {
                    const int month = d.year() * 100 + d.month();
                    if (keptOfMonth.count(month)) QCOMPARE(d, keptOfMonth[month]);
                    keptOfMonth[month] = d;
                }
            if (next < std::size(checkpoints) && checkpoints[next].day == day) {
                QVERIFY2(int(kept.size()) >= checkpoints[next].atLeast &&
                             int(kept.size()) <= checkpoints[next].atMost,
                         qPrintable(QStringLiteral("day %1: %2 kept").arg(day).arg(kept.size())));
                ++next;
            }
        }
        QCOMPARE(next, std::size(checkpoints));
        // A backup dated after today (a clock put back) is not thinned.
        QVERIFY(backups::backupsToKeep({first.addDays(500)}, first).count(first.addDays(500)));
    }

    void todaysBackupIsMadeOncePrivateAndChecked() {
        TestDatabase db;
        addNotes(db, 50);
        const QString folder = backups::defaultBackupFolder(db.path());
        QCOMPARE(folder, QDir(db.folder()).filePath("zalohy"));
        const QDate today(2026, 12, 14);
        QVERIFY(!QFileInfo::exists(folder));

        const backups::BackupDone done = backups::makeBackup(db.path(), folder, today);
        QCOMPARE(done.path, QDir(folder).filePath("velinor-2026-12-14.mdb"));
        QCOMPARE(modeOf(folder), 0700);
        QCOMPARE(modeOf(done.path), 0600);
        QCOMPARE(data::fileIntegrityProblem(done.path), QString());
        QCOMPARE(notesIn(done.path), 50);
        QVERIFY(!QFileInfo::exists(done.path + ".part"));
        // Only the database beside it: no journal of the backup.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"velinor-2026-12-14.mdb"});

        // The next start the same day makes none; the next day does, and thins.
        addNotes(db, 5, "další");
        QCOMPARE(backups::makeBackup(db.path(), folder, today).path, QString());
        QCOMPARE(notesIn(done.path), 50);
        for (const int back : {1, 2, 3, 4, 5, 8, 9}) {
            const QDate old = today.addDays(-back);
            QFile f(QDir(folder).filePath(backups::backupFileName(old)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QFile foreign(QDir(folder).filePath("moje-poznamky.txt"));
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.close();
        const backups::BackupDone next = backups::makeBackup(db.path(), folder, today.addDays(1));
        QCOMPARE(notesIn(next.path), 55);
        // The newest seven stay; 2026-12-05 (the 9th day back) and 12-06 are
        // one week: its oldest stays.
        QCOMPARE(next.removed, QStringList{QDir(folder).filePath("velinor-2026-12-06.mdb")});
        QCOMPARE(backups::listBackups(folder, today.addDays(1)).size(), size_t(8));
        QVERIFY(QFileInfo::exists(foreign.fileName()));
        // Backing up again replaces today's with the records as they are now.
        addNotes(db, 1, "poslední");
        QCOMPARE(backups::makeBackup(db.path(), folder, today.addDays(1), true).path, next.path);
        QCOMPARE(notesIn(next.path), 56);
    }

    // A chosen folder that is not there (an unplugged disk), one that is a
    // file, and a disk that fills up: said in words, no file left behind, the
    // older backups kept.
    void aMissingFolderOrAFullDiskIsSaid() {
        TestDatabase db;
        addNotes(db, 2000);
        const QDate today(2026, 12, 14);
        const QString missing = QDir(db.folder()).filePath("usb/zalohy");
        QString why = failureOf([&] { backups::makeBackup(db.path(), missing, today); });
        QVERIFY2(why.contains("neexistuje"), qPrintable(why));
        QVERIFY(!QFileInfo::exists(missing));
        QFile file(QDir(db.folder()).filePath("soubor"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        why = failureOf([&] { backups::makeBackup(db.path(), file.fileName(), today); });
        QVERIFY2(why.contains("není složka, ale soubor"), qPrintable(why));
        // A link to a disk not mounted, and a folder named relative to where the tool runs.
        const QString link = QDir(db.folder()).filePath("odkaz");
        QVERIFY(QFile::link(QDir(db.folder()).filePath("usb/zalohy"), link));
        why = failureOf([&] { backups::makeBackup(db.path(), link, today); });
        QVERIFY2(why.contains("je odkaz na") && why.contains("které neexistuje"), qPrintable(why));
        const QString here = QDir::currentPath();
        QDir::setCurrent(db.folder());
        why = failureOf([&] { backups::makeBackup(db.path(), "zalohy", today); });
        QDir::setCurrent(here);
        QCOMPARE(why, QString());  // the default folder, made as the program makes it
        QVERIFY(QFileInfo::exists(QDir(db.folder()).filePath("zalohy/velinor-2026-12-14.mdb")));

        const QString folder = QDir(db.folder()).filePath("plny");
        QVERIFY(QDir().mkpath(folder));
        QFile older(QDir(folder).filePath(backups::backupFileName(today.addDays(-30))));
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.close();
        data::reportFileSizeLimitAsFailedWrites();
        rlimit before{};
        ::getrlimit(RLIMIT_FSIZE, &before);
        const rlimit small{64 * 1024, before.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &small);
        why = failureOf([&] { backups::makeBackup(db.path(), folder, today); });
        ::setrlimit(RLIMIT_FSIZE, &before);
        QVERIFY2(why.contains("není dost místa"), qPrintable(why));
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 QStringList{backups::backupFileName(today.addDays(-30))});
    }

    // Another program writes all the while: the backup is one state of the
    // file, sound, holding every note committed before it began.
    void aBackupWhileAnotherProgramWrites() {
        TestDatabase db;
        addNotes(db, 500);
        std::atomic<bool> stop = false;
        std::atomic<int> written = 0;
        std::thread writer([&] {
            auto other = data::Database::openUnshared(db.address());
            const data::TableInfo& notes = *other->findTable("Zápisník");
            const int subject = notes.findColumn("Předmět");
            while (!stop) {
                other->insert(notes, {subject}, {QStringLiteral("souběžně")});
                ++written;
            }
        });
        while (written < 20) QThread::msleep(5);
        const int before = written;
        const QString folder = QDir(db.folder()).filePath("zalohy");
        const backups::BackupDone done =
            backups::makeBackup(db.path(), folder, QDate(2026, 12, 14));
        const int after = written;
        stop = true;
        writer.join();
        QCOMPARE(data::fileIntegrityProblem(done.path), QString());
        const qint64 notes = notesIn(done.path);
        QVERIFY2(notes >= 500 + before && notes <= 500 + after + 1,
                 qPrintable(
                     QStringLiteral("%1 notes, %2..%3 written").arg(notes).arg(before).arg(after)));
    }

    // A restore puts the backup's records in place and keeps the records as
    // they were in a copy beside the backups; a connection open meanwhile
    // reads the restored records.
    void aRestoreKeepsTheCurrentRecordsAside() {
        TestDatabase db;
        addNotes(db, 3, "stará ");
        const QString folder = QDir(db.folder()).filePath("zalohy");
        const QString backup = backups::makeBackup(db.path(), folder, QDate(2026, 12, 10)).path;
        auto open = data::Database::openUnshared(db.address());
        addNotes(db, 2, "nová ");
        db.execute("DELETE FROM \"Zápisník\" WHERE \"Předmět\" = 'stará 0'");
        const QStringList now =
            db.rows("SELECT Zápisník.Předmět FROM Zápisník ORDER BY Zápisník.ID");
        QCOMPARE(now, (QStringList{"stará 1", "stará 2", "nová 0", "nová 1"}));

        const QString aside = backups::restoreBackup(
            db.path(), backup, folder, QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)));
        QCOMPARE(aside, QDir(folder).filePath("velinor-pred-obnovou-2026-12-14-090507.mdb"));
        QCOMPARE(db.rows("SELECT Zápisník.Předmět FROM Zápisník ORDER BY Zápisník.ID"),
                 (QStringList{"stará 0", "stará 1", "stará 2"}));
        QCOMPARE(test::rowsOf(data::DatabaseAddress(aside),
                              "SELECT Zápisník.Předmět FROM Zápisník ORDER BY Zápisník.ID"),
                 now);
        data::Statement count = open->prepare("SELECT count(*) FROM \"Zápisník\"");
        QVERIFY(count.step());
        QCOMPARE(count.columnInt64(0), 3);
        QCOMPARE(db.value("PRAGMA integrity_check"), QStringLiteral("ok"));

        // A damaged backup is refused before anything changes.
        QFile damaged(QDir(folder).filePath("velinor-2026-12-11.mdb"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(8192, 'x'));
        damaged.close();
        const QString why = failureOf([&] {
            backups::restoreBackup(db.path(), damaged.fileName(), folder,
                                   QDateTime::currentDateTime());
        });
        QVERIFY2(why.contains("nelze obnovit") && why.contains("zůstala, jak byla"),
                 qPrintable(why));
        QCOMPARE(db.rows("SELECT Zápisník.Předmět FROM Zápisník").size(), 3);
    }

    // A database that is no longer a database at all is what a restore is
    // for: it is kept aside byte for byte and the backup takes its place.
    void aRestoreOverADamagedDatabase() {
        TestDatabase db;
        addNotes(db, 4);
        const QString folder = QDir(db.folder()).filePath("zalohy");
        const QString backup = backups::makeBackup(db.path(), folder, QDate(2026, 12, 10)).path;
        QFile damaged(db.path());
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray garbage(20000, 'x');
        damaged.write(garbage);
        damaged.close();
        // Shared with a group: the restored file is too.
        const auto shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ReadGroup | QFileDevice::WriteGroup;
        QVERIFY(QFile::setPermissions(db.path(), shared));
        QVERIFY(!data::fileIntegrityProblem(db.path()).isEmpty());
        const QString aside = backups::restoreBackup(db.path(), backup, folder,
                                                     QDateTime(QDate(2026, 12, 14), QTime(8, 0)));
        QFile kept(aside);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), garbage);
        QCOMPARE(
            QFileInfo(db.path()).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
            shared);
        QCOMPARE(data::fileIntegrityProblem(db.path()), QString());
        QCOMPARE(db.rows("SELECT Zápisník.Předmět FROM Zápisník").size(), 4);
    }

    // What is no whole backup of this program is never restored: the
    // database stays byte for byte, no copy aside is made, nothing is left
    // in the folder.
    void whatIsNoBackupIsNeverRestored_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        QTest::newRow("empty") << "empty"
                               << "není to celá záloha programu Velinor";
        QTest::newRow("another program's SQLite file") << "foreign"
                                                       << "není to celá záloha programu Velinor";
        QTest::newRow("random bytes") << "random"
                                      << "není to celá záloha programu Velinor";
        QTest::newRow("a link to the database itself") << "link"
                                                       << "je to odkaz na jiný soubor";
        QTest::newRow("a pipe") << "fifo"
                                << "není to obyčejný soubor";
        QTest::newRow("gone meanwhile") << "gone"
                                        << "soubor tam není";
        QTest::newRow("damaged inside") << "damaged"
                                        << "je poškozená (neprošla kontrolou SQLite)";
    }
    void whatIsNoBackupIsNeverRestored() {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        TestDatabase db;
        addNotes(db, 20);
        const QString folder = QDir(db.folder()).filePath("zalohy");
        QVERIFY(QDir().mkpath(folder));
        const QString candidate = QDir(folder).filePath("velinor-2026-12-13.mdb");
        const QByteArray before = [&] {
            QFile f(db.path());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        if (kind == "empty" || kind == "random") {
            QFile f(candidate);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (kind == "random")
                for (int k = 0; k < 4096; ++k)
                    f.putChar(char(QRandomGenerator::global()->bounded(256)));
        } else if (kind == "foreign") {
            sqlite3* other = nullptr;
            sqlite3_open(candidate.toUtf8().constData(), &other);
            sqlite3_exec(other,
                         "CREATE TABLE kontakty (jmeno TEXT); INSERT INTO kontakty VALUES ('x')",
                         nullptr, nullptr, nullptr);
            sqlite3_close(other);
        } else if (kind == "damaged") {
            // A backup of this program whose last pages were overwritten.
            TestDatabase other;
            addNotes(other, 3000);
            data::Database::openUnshared(other.address())->backupTo(candidate);
            QFile f(candidate);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(f.size() - 3 * 4096 + 100));
            f.write(QByteArray(2000, '\x5a'));
        } else if (kind == "link") {
            QVERIFY(QFile::link(db.path(), candidate));
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(candidate.toUtf8().constData(), 0600), 0);
        }
        const QString why = failureOf([&] {
            backups::restoreBackup(db.path(), candidate, folder,
                                   QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        });
        QVERIFY2(why.contains(said) && why.contains("Databáze zůstala, jak byla"), qPrintable(why));
        // Said of the backup the user chose, never of a working copy, in
        // one Czech line.
        QVERIFY2(!why.contains(".velinor-obnova") && !why.contains('\n') && !why.contains("***"),
                 qPrintable(why));
        QFile after(db.path());
        QVERIFY(after.open(QIODevice::ReadOnly));
        QVERIFY(after.readAll() == before);
        QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                  QDir::NoDotAndDotDot);
        left.removeAll("velinor-2026-12-13.mdb");
        QCOMPARE(left, QStringList());
    }

    // A backup of another page size (another tool's copy, an old one) is
    // taken in: the write-ahead log takes only its own page size.
    void aBackupOfAnotherPageSizeIsRestored() {
        TestDatabase db;
        TestDatabase source;
        addNotes(source, 500);
        {
            sqlite3* other = nullptr;
            QCOMPARE(sqlite3_open(source.path().toUtf8().constData(), &other), SQLITE_OK);
            data::registerSqlFunctions(other);
            QCOMPARE(
                sqlite3_exec(other, "PRAGMA journal_mode = DELETE; PRAGMA page_size = 1024; VACUUM",
                             nullptr, nullptr, nullptr),
                SQLITE_OK);
            sqlite3_close(other);
        }
        QCOMPARE(source.value("PRAGMA page_size"), QStringLiteral("1024"));
        QVERIFY(db.value("PRAGMA page_size") != QStringLiteral("1024"));
        const QString folder = QDir(db.folder()).filePath("zalohy");
        backups::restoreBackup(db.path(), source.path(), folder,
                               QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        QCOMPARE(db.value("SELECT count(*) FROM \"Zápisník\""), QStringLiteral("500"));
        QCOMPARE(db.value("PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // A backup copied by hand with its -wal (the records of its last hours
    // still there) comes back whole.
    void aBackupsOwnWalIsTakenIn() {
        TestDatabase db;
        TestDatabase source;
        addNotes(source, 2000);
        auto open = data::Database::openUnshared(source.address());
        open->execute("PRAGMA wal_autocheckpoint = 0");
        const data::TableInfo& notes = *open->findTable("Zápisník");
        open->execute("BEGIN");
        for (int k = 0; k < 1000; ++k)
            open->insert(notes, {notes.findColumn("Předmět")}, {QStringLiteral("ve wal")});
        open->execute("COMMIT");
        const QString folder = QDir(db.folder()).filePath("zalohy");
        QVERIFY(QDir().mkpath(folder));
        const QString copied = QDir(folder).filePath("velinor-2026-12-13.mdb");
        QVERIFY(QFileInfo(source.path() + "-wal").size() > 0);
        QVERIFY(QFile::copy(source.path(), copied));
        QVERIFY(QFile::copy(source.path() + "-wal", copied + "-wal"));
        backups::restoreBackup(db.path(), copied, folder,
                               QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        QCOMPARE(db.value("SELECT count(*) FROM \"Zápisník\""), QStringLiteral("3000"));
    }

    // Another program writes while the restore starts: the restore waits for
    // its commit, keeps the records with that write aside, then replaces;
    // what the writer saved is never in no file.
    void aRestoreBesideAWriterLosesNothing() {
        TestDatabase db;
        addNotes(db, 10, "původní ");
        const QString folder = QDir(db.folder()).filePath("zalohy");
        const QString backup = backups::makeBackup(db.path(), folder, QDate(2026, 12, 13)).path;
        std::atomic<bool> writing = false;
        std::thread writer([&] {
            auto other = data::Database::openUnshared(db.address());
            const data::TableInfo& notes = *other->findTable("Zápisník");
            other->execute("BEGIN IMMEDIATE");
            for (int k = 0; k < 20000; ++k)
                other->insert(notes, {notes.findColumn("Předmět")}, {QStringLiteral("souběžná")});
            writing = true;
            QThread::msleep(800);  // the restore starts meanwhile
            other->execute("COMMIT");
        });
        while (!writing) QThread::msleep(5);
        const QString aside = backups::restoreBackup(db.path(), backup, folder,
                                                     QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        writer.join();
        const auto written = [](const QString& file) {
            return test::rowsOf(data::DatabaseAddress(file),
                                "SELECT Zápisník.ID FROM Zápisník WHERE Zápisník.Předmět = "
                                "\"souběžná\"")
                .size();
        };
        QCOMPARE(written(aside) + written(db.path()), 20000);
        QCOMPARE(written(aside), 20000);  // committed before the restore took the file
        QCOMPARE(db.value("SELECT count(*) FROM \"Zápisník\""), QStringLiteral("10"));
    }

    // Two restores in one second keep two copies aside, neither replaced,
    // both the owner's alone.
    void twoRestoresInOneSecondKeepBothCopies() {
        TestDatabase db;
        addNotes(db, 5, "první ");
        const QString folder = QDir(db.folder()).filePath("zalohy");
        const QString backup = backups::makeBackup(db.path(), folder, QDate(2026, 12, 13)).path;
        addNotes(db, 3, "dopolední ");
        const QDateTime now(QDate(2026, 12, 14), QTime(11, 22, 33));
        const QString first = backups::restoreBackup(db.path(), backup, folder, now);
        addNotes(db, 1, "po první obnově ");
        const QString second = backups::restoreBackup(db.path(), backup, folder, now);
        QCOMPARE(QFileInfo(first).fileName(),
                 QStringLiteral("velinor-pred-obnovou-2026-12-14-112233.mdb"));
        QCOMPARE(QFileInfo(second).fileName(),
                 QStringLiteral("velinor-pred-obnovou-2026-12-14-112233-2.mdb"));
        QCOMPARE(notesIn(first), 8);
        QCOMPARE(notesIn(second), 6);
        QCOMPARE(modeOf(first), 0600);
        QCOMPARE(modeOf(second), 0600);
    }

    // What an ended run left half-made (killed, a power cut) goes at the next
    // backup: its copies and their journals, a restore's working folder. A
    // running program's part and files not named so stay.
    void leftoversOfEndedRunsGo() {
        TestDatabase db;
        const QString folder = QDir(db.folder()).filePath("zalohy");
        QVERIFY(QDir().mkpath(folder));
        QProcess ended;
        ended.start("true");
        QVERIFY(ended.waitForStarted());
        const QString dead = QString::number(ended.processId());
        QVERIFY(ended.waitForFinished());
        QProcess running;
        running.start("sleep", {"30"});
        QVERIFY(running.waitForStarted());
        const QString alive = QString::number(running.processId());
        const QStringList gone{"velinor-2026-12-13.mdb." + dead + "-1.part",
                               "velinor-2026-12-13.mdb." + dead + "-1.part-journal",
                               "velinor-2026-12-13.mdb." + dead + "-2.part-wal",
                               "velinor-pred-obnovou-2026-12-13-101010.mdb." + dead + "-3.part"};
        // Younger than a day, an ended number may be another machine's
        // run on a shared folder: it stays.
        const QString young = "velinor-2026-12-14.mdb." + dead + "-4.part";
        const QStringList staying{"velinor-2026-12-13.mdb." + alive + "-1.part", "moje.part",
                                  "velinor-2026-12-13.mdb.bak", young};
        const auto twoDaysOld = [&](const QString& name) {
            const timeval then[2] = {{std::time(nullptr) - 2 * 24 * 3600, 0},
                                     {std::time(nullptr) - 2 * 24 * 3600, 0}};
            QCOMPARE(::utimes(QFile::encodeName(QDir(folder).filePath(name)).constData(), then), 0);
        };
        for (const QString& name : gone + staying) {
            QFile f(QDir(folder).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            if (name != young) twoDaysOld(name);
        }
        QVERIFY(QDir(folder).mkdir(".velinor-obnova-" + dead + "-AbCdEf"));
        twoDaysOld(".velinor-obnova-" + dead + "-AbCdEf");
        const backups::BackupDone done =
            backups::makeBackup(db.path(), folder, QDate(2026, 12, 14));
        running.kill();
        running.waitForFinished();
        for (const QString& name : gone)
            QVERIFY2(!QFileInfo::exists(QDir(folder).filePath(name)), qPrintable(name));
        QVERIFY(!QFileInfo::exists(QDir(folder).filePath(".velinor-obnova-" + dead + "-AbCdEf")));
        for (const QString& name : staying)
            QVERIFY2(QFileInfo::exists(QDir(folder).filePath(name)), qPrintable(name));
        QCOMPARE(done.removed.size(), gone.size() + 1);
    }

    // The records kept aside before restores go after thinning's year, with
    // their companions; the newest three stay whatever their names say (a
    // clock set back names a fresh one as old).
    void copiesKeptAsideGoAfterAYearButTheNewestThree() {
        TestDatabase db;
        const QString folder = QDir(db.folder()).filePath("zalohy");
        QVERIFY(QDir().mkpath(folder));
        QStringList names;
        for (int k = 1; k <= 5; ++k) {
            const QString name =
                QStringLiteral("velinor-pred-obnovou-2025-0%1-01-101010.mdb").arg(k);
            names << name;
            for (const QString& file : {name, name + "-wal"}) {
                QFile f(QDir(folder).filePath(file));
                QVERIFY(f.open(QIODevice::WriteOnly));
                QVERIFY(f.setFileTime(QDateTime(QDate(2026, 12, k), QTime(12, 0)),
                                      QFileDevice::FileModificationTime));
            }
        }
        const backups::BackupDone done =
            backups::makeBackup(db.path(), folder, QDate(2026, 12, 14));
        QStringList gone;
        for (const QString& name : names)
            if (!QFileInfo::exists(QDir(folder).filePath(name))) gone << name;
        QCOMPARE(gone, names.mid(0, 2));
        for (const QString& name : gone)
            QVERIFY(!QFileInfo::exists(QDir(folder).filePath(name + "-wal")));
        QVERIFY(QFileInfo::exists(QDir(folder).filePath(names[2] + "-wal")));
        QVERIFY(done.removed.contains(QDir(folder).filePath(names[0])));
    }

    // A clock run 13 months ahead or put back to 2020 deletes no backup: the
    // program says once the date looks wrong. Right again, a backup named
    // by the clock that ran ahead counts from then on and is thinned by that
    // age; the newest seven stay whatever the date.
    void aWrongClockDeletesNothing() {
        TestDatabase db;
        addNotes(db, 3);
        const QString folder = QDir(db.folder()).filePath("zalohy");
        const QDate first(2026, 10, 1);
        for (int day = 0; day < 75; ++day)
            backups::makeBackup(db.path(), folder, first.addDays(day));
        const QDate right = first.addDays(74);
        const size_t before = backups::listBackups(folder, right).size();
        QVERIFY(before > 15);
        for (const QDate wrong : {right.addMonths(13), QDate(2020, 3, 1)}) {
            const backups::BackupDone done = backups::makeBackup(db.path(), folder, wrong);
            // Written by the same wrong clock.
            QFile made(done.path);
            QVERIFY(made.open(QIODevice::ReadWrite));
            QVERIFY(
                made.setFileTime(QDateTime(wrong, QTime(8, 0)), QFileDevice::FileModificationTime));
            QVERIFY2(done.clockWarning.contains("se zdá chybné"), qPrintable(done.clockWarning));
            QVERIFY(done.removed.isEmpty());
            // The next day of a wrong clock is no more believed, its backup made.
            QVERIFY(!backups::checkClock(folder, backups::listBackups(folder, wrong.addDays(1)),
                                         wrong.addDays(1))
                         .believed);
        }
        QCOMPARE(backups::listBackups(folder, right).size(), before + 2);
        // Right again: believed, the backup of the clock run ahead counts from today.
        const QDate next = right.addDays(1);
        QVERIFY(backups::checkClock(folder, backups::listBackups(folder, next), next).believed);
        const backups::BackupDone done = backups::makeBackup(db.path(), folder, next);
        QVERIFY(done.clockWarning.isEmpty());
        const auto listed = backups::listBackups(folder, next);
        const auto ahead =
            std::find_if(listed.begin(), listed.end(),
                         [&](const backups::Backup& b) { return b.date == right.addMonths(13); });
        QVERIFY(ahead != listed.end());
        QCOMPARE(ahead->counted, next);
        QCOMPARE(listed.front().date, next);  // today's first, not the one from "the future"
        // The newest seven stay whatever today is.
        std::vector<QDate> dates;
        for (int k = 0; k < 10; ++k) dates.push_back(first.addDays(k));
        QCOMPARE(backups::backupsToKeep(dates, first.addYears(3)).size(), size_t(7));
    }

    // A pipe or a link among the backups is listed as unusable without being
    // opened, and one at today's name is refused with the reason.
    void pipesAndLinksAreNeverOpened() {
        TestDatabase db;
        const QString folder = QDir(db.folder()).filePath("zalohy");
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(
            ::mkfifo(QDir(folder).filePath("velinor-2026-12-12.mdb").toUtf8().constData(), 0600),
            0);
        QVERIFY(QFile::link(QDir(folder).filePath("velinor-2026-12-12.mdb"),
                            QDir(folder).filePath("velinor-2026-12-11.mdb")));
        const auto listed = backups::listBackups(folder, QDate(2026, 12, 14));
        QCOMPARE(listed.size(), size_t(2));
        for (const backups::Backup& b : listed) QVERIFY(!b.unusable.isEmpty());
        QCOMPARE(
            ::mkfifo(QDir(folder).filePath("velinor-2026-12-14.mdb").toUtf8().constData(), 0600),
            0);
        const QString why =
            failureOf([&] { backups::makeBackup(db.path(), folder, QDate(2026, 12, 14)); });
        QVERIFY2(why.contains("není to obyčejný soubor") && why.contains("nebyla vytvořena"),
                 qPrintable(why));
    }

    void theChosenFolderIsRemembered() {
        QTemporaryDir dir;
        const QString settings = dir.filePath("zalohy.ini");
        const QString database = dir.filePath("data/velinor.mdb");
        QCOMPARE(backups::backupFolderFor(settings, database), dir.filePath("data/zalohy"));
        backups::rememberBackupFolder(settings, database, dir.filePath("usb"));
        QCOMPARE(backups::backupFolderFor(settings, database), dir.filePath("usb"));
        // Another database keeps its own.
        QCOMPARE(backups::backupFolderFor(settings, dir.filePath("jina/velinor.mdb")),
                 dir.filePath("jina/zalohy"));
        backups::rememberBackupFolder(settings, database, dir.filePath("data/zalohy"));
        QCOMPARE(backups::backupFolderFor(settings, database), dir.filePath("data/zalohy"));
    }
};

QTEST_GUILESS_MAIN(BackupsTest)
#include "tst_backups.moc"
