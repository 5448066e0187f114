#include "BackupFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>

#include "BackupPlan.h"
#include "data/DataError.h"
#include "data/Database.h"
#include "data/FileBackup.h"
#include "data/OutOfSpace.h"
#include "data/Value.h"

namespace velinor::backups {

namespace {
const QString kPrefix = QStringLiteral("velinor-");
const QString kSuffix = QStringLiteral(".mdb");
const QString kAsidePrefix = QStringLiteral("velinor-pred-obnovou-");

[[noreturn]] void refuse(const QString& why) {
    throw data::DataError(why, why);
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString dayText(QDate date) {
    return data::regional::formatDate(date);
}

// What the path is without following a link: why it can be no file of ours
// to open (opening a pipe would wait for ever), or empty for a plain file.
QString notAPlainFile(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT ? QStringLiteral("soubor tam není")
                               : QStringLiteral("soubor nelze přečíst");
    if (S_ISLNK(info.st_mode)) return QStringLiteral("je to odkaz na jiný soubor");
    if (!S_ISREG(info.st_mode)) return QStringLiteral("není to obyčejný soubor");
    return {};
}

void requireFolder(const QString& folder, bool create) {
    const QFileInfo info(folder);
    if (info.isSymLink() && !info.exists())
        refuse(QStringLiteral("Složka záloh %1 je odkaz na %2, které neexistuje (není připojen "
                              "disk?).")
                   .arg(native(folder), native(info.symLinkTarget())));
    if (info.exists() && !info.isDir())
        refuse(QStringLiteral("Složka záloh %1 není složka, ale soubor.").arg(native(folder)));
    if (!info.exists() && create) {
        // Private: the backups hold the firm's clients and prices.
        if (!QDir().mkpath(folder))
            refuse(QStringLiteral("Složku záloh %1 nelze vytvořit: do složky %2 nelze zapisovat.")
                       .arg(native(folder), native(info.absolutePath())));
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    if (!QFileInfo(folder).isDir())
        refuse(QStringLiteral("Složka záloh %1 neexistuje (není připojen disk?).")
                   .arg(native(folder)));
    if (!QFileInfo(folder).isWritable())
        refuse(QStringLiteral("Do složky záloh %1 nelze zapisovat.").arg(native(folder)));
}

// A name of this copy's own beside the target: two backups at once (the
// start's and "Zálohovat nyní", two programs, a nightly job) never write one
// file, and an ended run's leftover is known by its process.
QString partName(const QString& target) {
    static std::atomic<int> made = 0;
    return QStringLiteral("%1.%2-%3.part")
        .arg(target)
        .arg(QCoreApplication::applicationPid())
        .arg(++made);
}

// Gives a finished copy its name in one step (an existing file replaced
// whole); the copy goes when it cannot.
bool moveIntoPlace(const QString& part, const QString& target) {
    if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    QFile::remove(part);
    return false;
}

// Gives a finished copy the first free name of `base` ("base.mdb",
// "base-2.mdb", …) without ever replacing a file; its path.
QString keepUnderFreeName(const QString& part, const QString& base) {
    QFile::setPermissions(part, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (int n = 1; n < 1000; ++n) {
        const QString name =
            n == 1 ? base + kSuffix : QStringLiteral("%1-%2%3").arg(base).arg(n).arg(kSuffix);
        const QByteArray from = QFile::encodeName(part), to = QFile::encodeName(name);
        // A hard link fails when the name is taken: no file is ever replaced.
        if (::link(from.constData(), to.constData()) == 0) {
            QFile::remove(part);
            return name;
        }
        if (errno == EEXIST) continue;
        // A disk without hard links (FAT, exFAT, some shares): a rename that
        // refuses to replace does the same.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) ==
            0)
            return name;
        if (errno == EEXIST) continue;
        // Neither exists there: a free name, taken in this one step.
        if ((errno == EINVAL || errno == ENOSYS) && !QFileInfo::exists(name) &&
            QFile::rename(part, name))
            return name;
        break;
    }
    refuse(QStringLiteral("Současné záznamy nelze uložit stranou do složky %1.")
               .arg(native(QFileInfo(base).absolutePath())));
}

// A copy of the database, checked, under its final name (an existing one
// replaced only once the new one is sound).
void checkedCopy(const data::DatabaseAddress& database, const QString& target) {
    const QString part = partName(target);
    try {
        const auto source = data::Database::openUnshared(database);
        source->backupTo(part);
    } catch (const data::DataError&) {
        QFile::remove(part);
        throw;
    }
    if (const QString problem = data::fileIntegrityProblem(part); !problem.isEmpty()) {
        QFile::remove(part);
        refuse(QStringLiteral("Záloha %1 neprošla kontrolou (%2); starší zálohy zůstaly.")
                   .arg(native(target), problem));
    }
    if (!moveIntoPlace(part, target))
        refuse(QStringLiteral("Zálohu %1 nelze uložit.").arg(native(target)));
}

// Whether the process that made a leftover has ended (or never was ours).
// A folder shared by several machines holds others' numbers too: what is
// younger than a day may be another machine's work under way.
bool ended(qint64 pid, const QString& path) {
    const QDateTime changed = QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
    return pid != QCoreApplication::applicationPid() && ::kill(pid_t(pid), 0) != 0 &&
           errno == ESRCH && changed.secsTo(QDateTime::currentDateTime()) > 24 * 3600;
}

// Half-made copies, their journals and restores' working folders that an
// ended run left (killed, a power cut): only names this program gives them.
QStringList removeLeftovers(const QString& folder) {
    static const QRegularExpression part(
        QStringLiteral("^velinor-.*\\.mdb\\.(\\d+)-\\d+\\.part(-journal|-wal|-shm)?$"));
    static const QRegularExpression work(QStringLiteral("^\\.velinor-obnova-(\\d+)-.*$"));
    QStringList removed;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const auto partMatch = part.match(name), workMatch = work.match(name);
        const auto& match = partMatch.hasMatch() ? partMatch : workMatch;
        const QString path = dir.filePath(name);
        if (!match.hasMatch() || !ended(match.captured(1).toLongLong(), path)) continue;
        const bool gone =
            workMatch.hasMatch() && QFileInfo(path).isDir() && !QFileInfo(path).isSymLink()
                ? QDir(path).removeRecursively()
                : QFile::remove(path);
        if (gone) removed << path;
    }
    return removed;
}

// The copies of the records kept before restores, older than thinning keeps
// anything, with their companions; the newest three stay whatever their
// date (a clock set back names a fresh one as old).
QStringList removeOldAsides(const QString& folder, QDate today) {
    static const QRegularExpression aside(
        QStringLiteral("^%1(\\d{4}-\\d{2}-\\d{2})-\\d{6}(-\\d+)?\\.mdb$").arg(kAsidePrefix));
    constexpr int kAlwaysKept = 3;
    QStringList removed;
    const QDir dir(folder);
    std::vector<std::pair<QDateTime, QString>> found;
    for (const QString& name : dir.entryList(QDir::Files)) {
        const auto match = aside.match(name);
        const QDate date =
            match.hasMatch() ? QDate::fromString(match.captured(1), Qt::ISODate) : QDate();
        if (date.isValid()) found.emplace_back(QFileInfo(dir.filePath(name)).lastModified(), name);
    }
    std::sort(found.begin(), found.end(), std::greater<>());
    for (size_t k = kAlwaysKept; k < found.size(); ++k) {
        const QString& name = found[k].second;
        const QDate date = QDate::fromString(aside.match(name).captured(1), Qt::ISODate);
        if (date.daysTo(today) <= kKeptDays || !QFile::remove(dir.filePath(name))) continue;
        removed << dir.filePath(name);
        for (const char* companion : {"-wal", "-shm"})
            QFile::remove(dir.filePath(name + QLatin1String(companion)));
    }
    return removed;
}
}  // namespace

QString backupFileName(QDate day) {
    return kPrefix + day.toString(Qt::ISODate) + kSuffix;
}

std::optional<QDate> backupDateOf(const QString& fileName) {
    static const QRegularExpression name(QStringLiteral("^velinor-(\\d{4}-\\d{2}-\\d{2})\\.mdb$"));
    const auto match = name.match(fileName);
    if (!match.hasMatch()) return std::nullopt;
    const QDate date = QDate::fromString(match.captured(1), Qt::ISODate);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

QString defaultBackupFolder(const QString& databasePath) {
    return QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("zalohy"));
}

std::vector<Backup> listBackups(const QString& folder, QDate today) {
    std::vector<Backup> out;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const auto date = backupDateOf(name);
        if (!date) continue;
        Backup backup{*date, dir.absoluteFilePath(name)};
        backup.unusable = notAPlainFile(backup.path);
        backup.counted = *date;
        if (backup.unusable.isEmpty()) {
            const QFileInfo file(backup.path);
            backup.size = file.size();
            // Named by a clock that ran ahead: it counts from the file's time
            // (set to the day a right clock first saw it).
            if (*date > today) backup.counted = std::min(*date, file.lastModified().date());
        }
        out.push_back(std::move(backup));
    }
    // Of two counted as made the same day, the one named so first.
    std::sort(out.begin(), out.end(), [](const Backup& a, const Backup& b) {
        return a.counted != b.counted ? a.counted > b.counted : a.date < b.date;
    });
    return out;
}

namespace {
// The default folder is made when missing; a chosen one must be there.
bool isDefaultFolder(const QString& folder, const QString& databasePath) {
    return QFileInfo(folder).absoluteFilePath() ==
           QFileInfo(defaultBackupFolder(databasePath)).absoluteFilePath();
}

QString clockFile(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral(".velinor-datum"));
}
}  // namespace

void believeClock(const QString& folder, QDate today) {
    QSaveFile file(clockFile(folder));
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(today.toString(Qt::ISODate).toLatin1() + '\n');
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.commit();
}

ClockCheck checkClock(const QString& folder, const std::vector<Backup>& backups, QDate today) {
    QDate newest;
    QFile remembered(clockFile(folder));
    if (notAPlainFile(remembered.fileName()).isEmpty() && remembered.open(QIODevice::ReadOnly))
        newest =
            QDate::fromString(QString::fromLatin1(remembered.readLine(64)).trimmed(), Qt::ISODate);
    if (!newest.isValid())
        for (const Backup& b : backups)
            if (b.unusable.isEmpty() && (!newest.isValid() || b.counted > newest))
                newest = b.counted;
    if (!newest.isValid()) return {};
    const qint64 age = newest.daysTo(today);
    if (age >= 0 && age <= kClockFarDays) return {};
    const QString why =
        newest > today
            ? QStringLiteral("naposledy platné datum bylo %1, tedy pozdější").arg(dayText(newest))
            : QStringLiteral(
                  "naposledy platné datum bylo %1, o více než %2 dní dříve (nebo jste "
                  "program tak dlouho nespustili)")
                  .arg(dayText(newest))
                  .arg(kClockFarDays);
    return {false, QStringLiteral("Datum v počítači (%1) se zdá chybné: %2. Dokud se nezdá "
                                  "správné, program staré zálohy neodstraňuje a koš "
                                  "nevyprazdňuje; opravte prosím datum a čas počítače.")
                       .arg(dayText(today), why)};
}

BackupDone makeBackup(const data::DatabaseAddress& database, const QString& folderGiven,
                      QDate today, bool again) {
    // A folder given relative to where the tool runs is that folder.
    const QString folder = QFileInfo(folderGiven).absoluteFilePath();
    requireFolder(folder, !database.isServer() && isDefaultFolder(folder, database.location()));
    BackupDone done;
    done.removed = removeLeftovers(folder);
    const ClockCheck clock = checkClock(folder, listBackups(folder, today), today);
    const QString target = QDir(folder).filePath(backupFileName(today));
    // A pipe or a link at today's name is neither today's backup nor to be written through.
    if (const QFileInfo there(target); there.exists() || there.isSymLink())
        if (const QString why = notAPlainFile(target); !why.isEmpty())
            refuse(QStringLiteral("Na místě dnešní zálohy %1 je něco jiného než záloha (%2); "
                                  "záloha nebyla vytvořena.")
                       .arg(native(target), why));
    if (again || !QFileInfo::exists(target)) {
        checkedCopy(database, target);
        done.path = target;
    }
    if (!clock.believed) {
        done.clockWarning = clock.warning;
        return done;
    }
    std::vector<Backup> backups = listBackups(folder, today);
    // A backup named by a clock that ran ahead counts from today on.
    for (Backup& b : backups)
        if (b.unusable.isEmpty() && b.counted > today) {
            QFile file(b.path);
            if (file.open(QIODevice::ReadWrite) &&
                file.setFileTime(QDateTime(today, QTime::currentTime()),
                                 QFileDevice::FileModificationTime))
                b.counted = today;
        }
    std::vector<QDate> dates;
    for (const Backup& b : backups)
        if (b.unusable.isEmpty()) dates.push_back(b.counted);
    const std::set<QDate> keep = backupsToKeep(dates, today);
    for (const Backup& b : backups)
        if (b.unusable.isEmpty() && !keep.count(b.counted) && QFile::remove(b.path))
            done.removed << b.path;
    done.removed << removeOldAsides(folder, today);
    believeClock(folder, today);
    return done;
}

QString restoreBackup(const QString& databasePath, const QString& backupPath, const QString& folder,
                      const QDateTime& now) {
    const auto unusable = [&](const QString& why) {
        refuse(QStringLiteral("Ze zálohy %1 nelze obnovit: %2. Databáze zůstala, jak byla.")
                   .arg(native(backupPath), why));
    };
    if (const QString why = notAPlainFile(backupPath); !why.isEmpty()) unusable(why);
    // A mistyped database makes nothing (no backup folder beside it).
    if (!QFileInfo(databasePath).isFile())
        refuse(QStringLiteral("Databáze %1 neexistuje; nic nebylo obnoveno.")
                   .arg(native(databasePath)));
    requireFolder(folder, isDefaultFolder(folder, databasePath));
    removeLeftovers(folder);

    // The backup is taken in as a copy of its own, with its -wal (a backup
    // copied by hand may have one) and upgraded where it is older: only a
    // whole, sound database of this program replaces the records.
    QTemporaryDir work(QDir(folder).filePath(
        QStringLiteral(".velinor-obnova-%1-XXXXXX").arg(QCoreApplication::applicationPid())));
    if (!work.isValid()) unusable(QStringLiteral("ve složce záloh nelze pracovat"));
    const QString candidate = work.filePath(QStringLiteral("zaloha.mdb"));
    const QString wal = backupPath + QStringLiteral("-wal");
    const bool hasWal = notAPlainFile(wal).isEmpty() && QFileInfo(wal).size() > 0;
    if (!QFile::copy(backupPath, candidate) ||
        (hasWal && !QFile::copy(wal, candidate + QStringLiteral("-wal")))) {
        if (data::isOutOfSpace(errno) || QFileInfo(candidate).size() < QFileInfo(backupPath).size())
            unusable(QStringLiteral("na disku se složkou záloh není dost místa pro její kontrolu"));
        unusable(QStringLiteral("soubor nelze přečíst"));
    }
    QFile::setPermissions(candidate, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The working copy is nothing the user knows: what is said of it is
    // said of the backup.
    const auto asTheBackup = [&](QString text) {
        return text.replace(QDir::toNativeSeparators(candidate), native(backupPath))
            .replace(candidate, native(backupPath));
    };
    try {
        // Refuses an empty file, another program's database, a damaged one;
        // closing it folds its -wal in.
        data::Database::openUnshared(data::DatabaseAddress(candidate));
    } catch (const data::DataError& error) {
        unusable(
            QStringLiteral("není to celá záloha programu Velinor (%1)")
                .arg(asTheBackup(error.reason().isEmpty() ? error.message() : error.reason())));
    }
    if (const QString problem = data::fileIntegrityProblem(candidate); !problem.isEmpty()) {
        // SQLite's findings (English, a line each) are for the log.
        std::fprintf(stderr, "velinor: %s: %s\n", qUtf8Printable(backupPath),
                     qUtf8Printable(asTheBackup(problem)));
        unusable(QStringLiteral("je poškozená (neprošla kontrolou SQLite)"));
    }
    data::matchPageSize(candidate, databasePath);

    const QString asideBase =
        QDir(folder).filePath(kAsidePrefix + now.toString(QStringLiteral("yyyy-MM-dd-HHmmss")));
    const QString asidePart = partName(asideBase + kSuffix);
    QString aside;
    try {
        data::replaceDatabaseContent(databasePath, candidate, asidePart, [&](const QString& part) {
            aside = keepUnderFreeName(part, asideBase);
        });
        return aside;
    } catch (const data::DamagedDatabase&) {
        if (!aside.isEmpty()) throw;  // kept aside, then failed: nothing to fall back on
    } catch (const data::DataError& error) {
        throw data::DataError(asTheBackup(error.message()), asTheBackup(error.reason()),
                              error.problem());
    }
    // No program can use a database that cannot be read: it is kept aside
    // byte for byte, with its companions, and the backup takes its place whole.
    if (!QFile::copy(databasePath, asidePart))
        refuse(QStringLiteral("Současné záznamy nelze uložit stranou do %1; databáze "
                              "zůstala, jak byla.")
                   .arg(native(folder)));
    aside = keepUnderFreeName(asidePart, asideBase);
    for (const char* companion : {"-wal", "-shm"})
        QFile::copy(databasePath + QLatin1String(companion), aside + QLatin1String(companion));
    const QString part = partName(databasePath);
    // With the database's own permissions (shared by a group, say); its old
    // log goes first, kept aside above, so that no crash can ever replay it
    // over the backup.
    if (!QFile::copy(candidate, part) ||
        !QFile::setPermissions(part, QFileInfo(databasePath).permissions())) {
        QFile::remove(part);
        refuse(QStringLiteral("Databázi %1 nelze nahradit zálohou; zůstala, jak byla.")
                   .arg(native(databasePath)));
    }
    QFile::remove(databasePath + QStringLiteral("-wal"));
    QFile::remove(databasePath + QStringLiteral("-shm"));
    if (!moveIntoPlace(part, databasePath)) {
        QFile::remove(part);
        refuse(QStringLiteral("Databázi %1 nelze nahradit zálohou; její záznamy jsou uloženy "
                              "stranou v %2.")
                   .arg(native(databasePath), native(aside)));
    }
    return aside;
}

}  // namespace velinor::backups
