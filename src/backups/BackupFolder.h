#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/DatabaseAddress.h"

namespace velinor::backups {

// The daily backups of a database file in a folder of their own: one file
// a day, "velinor-YYYY-MM-DD.mdb", for its owner alone.
QString backupFileName(QDate day);
std::optional<QDate> backupDateOf(const QString& fileName);
// The folder the backups go to unless the user chose another: "zalohy" beside
// the database.
QString defaultBackupFolder(const QString& databasePath);

struct Backup {
    QDate date;  // from its name
    QString path;
    qint64 size = 0;
    // Why it can be no backup (a symbolic link, a pipe, a device), never
    // opened; empty when it is a file of its own.
    QString unusable = {};
    // The day it counts as made: its name's, or, for one named after
    // `today` (by a clock that ran ahead), the day a right clock first saw it
    // (makeBackup marks that day as the file's time).
    QDate counted = {};
};
// The folder's backups, newest first. Nothing in it is opened: an entry
// that is no plain file is listed with the reason it is unusable.
std::vector<Backup> listBackups(const QString& folder, QDate today);

// Whether the computer's date can be believed when backups and the bin are
// thinned by age: not when it is before the last day it was believed (a
// clock put back) or far past it (more than 62 days: a clock run ahead, or
// a program not started for that long). The folder remembers that day
// (".velinor-datum"); without it, the backups' dates stand for it. With
// neither, it is believed. A backup made under a date not believed counts
// for nothing here, so a wrong clock stays wrong the next day too.
struct ClockCheck {
    bool believed = true;
    QString warning;  // what the user is told once when it is not
};
inline constexpr int kClockFarDays = 62;
ClockCheck checkClock(const QString& folder, const std::vector<Backup>& backups, QDate today);
// Remembers today as a day the date was believed (thinning does, and so
// does the user who confirms a date that only looked wrong).
void believeClock(const QString& folder, QDate today);

struct BackupDone {
    QString path;          // the backup made; empty when today's was there
    QStringList removed;   // older backups thinned away, and leftovers of ended runs
    QString clockWarning;  // not empty: the date looked wrong and nothing was thinned
};
// Makes today's backup of the database (a file, or every record of a
// server) into the folder unless there is one already (or replaces it,
// `again`), checks the copy before it takes today's name, and then thins the
// older ones (BackupPlan) unless the clock looks wrong (checkClock, as the
// folder was before today's backup). Half-made copies and journals an ended
// run left are removed. A file's default folder is made when missing,
// private; any other must exist (an external disk may be unplugged). Throws
// DataError with the reason in words (folder missing, no folder, not
// writable, a disk full, a copy that fails its check).
BackupDone makeBackup(const data::DatabaseAddress& database, const QString& folder, QDate today,
                      bool again = false);

// Replaces the database's records by the backup's as one exclusive step:
// the backup is checked first (a plain file, a whole database of this
// program, its own -wal taken in), then the database's write lock is taken,
// the records as they are kept in a copy in `folder`
// ("velinor-pred-obnovou-YYYY-MM-DD-HHMMSS.mdb", with "-2", "-3"… when
// that name is taken; private, never replaced), and only then is the
// content replaced. Gives the copy's path. The program opens the database
// anew afterwards. Throws DataError; the database is then as it was.
QString restoreBackup(const QString& databasePath, const QString& backupPath, const QString& folder,
                      const QDateTime& now);

}  // namespace velinor::backups
