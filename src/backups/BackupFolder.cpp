#include "BackupFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <atomic>
#include <cstdio>

#include "BackupPlan.h"
#include "data/DataError.h"
#include "data/Database.h"
#include "data/FileBackup.h"

namespace velinor::backups {

namespace {
const QString kPrefix = QStringLiteral("velinor-");
const QString kSuffix = QStringLiteral(".mdb");

[[noreturn]] void refuse(const QString& why) {
    throw data::DataError(why, why);
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

void requireFolder(const QString& folder, bool create) {
    const QFileInfo info(folder);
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
// start's and "Zálohovat nyní", two programs, a nightly job) never write one file.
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

std::vector<Backup> listBackups(const QString& folder) {
    std::vector<Backup> out;
    for (const QFileInfo& file :
         QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::Reversed))
        if (const auto date = backupDateOf(file.fileName()))
            out.push_back({*date, file.absoluteFilePath(), file.size()});
    return out;
}

BackupDone makeBackup(const data::DatabaseAddress& database, const QString& folder, QDate today,
                      bool again) {
    requireFolder(folder,
                  !database.isServer() && folder == defaultBackupFolder(database.location()));
    BackupDone done;
    const QString target = QDir(folder).filePath(backupFileName(today));
    if (again || !QFileInfo::exists(target)) {
        checkedCopy(database, target);
        done.path = target;
    }
    std::vector<QDate> dates;
    const std::vector<Backup> backups = listBackups(folder);
    for (const Backup& b : backups) dates.push_back(b.date);
    const std::set<QDate> keep = backupsToKeep(dates, today);
    for (const Backup& b : backups)
        if (!keep.count(b.date) && QFile::remove(b.path)) done.removed << b.path;
    return done;
}

QString restoreBackup(const QString& databasePath, const QString& backupPath, const QString& folder,
                      const QDateTime& now) {
    if (const QString problem = data::fileIntegrityProblem(backupPath); !problem.isEmpty())
        refuse(QStringLiteral("Záloha %1 je poškozená (%2); databáze zůstala, jak byla.")
                   .arg(native(backupPath), problem));
    requireFolder(folder, folder == defaultBackupFolder(databasePath));
    const QString aside =
        QDir(folder).filePath(QStringLiteral("velinor-pred-obnovou-%1.mdb")
                                  .arg(now.toString(QStringLiteral("yyyy-MM-dd-HHmmss"))));
    // The records as they are, also when they are what the restore is for:
    // a file that cannot be read as a database is kept byte for byte.
    bool sound = true;
    try {
        const auto current = data::Database::openUnshared(data::DatabaseAddress(databasePath));
        current->backupTo(aside);
    } catch (const data::DataError& error) {
        QFile::remove(aside);
        if (error.reason() == data::fullDiskReason() || !QFileInfo::exists(databasePath)) throw;
        sound = false;
        if (!QFile::copy(databasePath, aside))
            refuse(QStringLiteral("Současné záznamy nelze uložit stranou do %1; databáze "
                                  "zůstala, jak byla.")
                       .arg(native(aside)));
        for (const char* companion : {"-wal", "-shm"})
            QFile::copy(databasePath + QLatin1String(companion), aside + QLatin1String(companion));
    }
    if (sound) {
        data::replaceDatabaseContent(databasePath, backupPath);
        return aside;
    }
    // No program can use such a file: the backup takes its place whole.
    const QString part = partName(databasePath);
    if (!QFile::copy(backupPath, part) || !moveIntoPlace(part, databasePath)) {
        QFile::remove(part);
        refuse(QStringLiteral("Databázi %1 nelze nahradit zálohou; zůstala, jak byla.")
                   .arg(native(databasePath)));
    }
    QFile::remove(databasePath + QStringLiteral("-wal"));
    QFile::remove(databasePath + QStringLiteral("-shm"));
    return aside;
}

}  // namespace velinor::backups
