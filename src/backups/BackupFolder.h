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
    QDate date;
    QString path;
    qint64 size = 0;
};
// The folder's backups, newest first.
std::vector<Backup> listBackups(const QString& folder);

struct BackupDone {
    QString path;         // the backup made; empty when today's was there
    QStringList removed;  // older backups thinned away
};
// Makes today's backup of the database (a file, or every record of a
// server) into the folder unless there is one already (or replaces it,
// `again`), checks the copy before it takes today's name, and then thins the
// older ones (BackupPlan). A file's default folder is made when missing,
// private; any other must exist (an external disk may be unplugged). Throws
// DataError with the reason in words (folder missing or not writable, disk
// full, a copy that fails its check).
BackupDone makeBackup(const data::DatabaseAddress& database, const QString& folder, QDate today,
                      bool again = false);

// Replaces the database's records by the backup's, after checking the
// backup, and keeps the records as they were in a copy in `folder`
// ("velinor-pred-obnovou-YYYY-MM-DD-HHMMSS.mdb"), whose path it gives.
// The program opens the database anew afterwards. Throws DataError;
// the database is then as it was.
QString restoreBackup(const QString& databasePath, const QString& backupPath, const QString& folder,
                      const QDateTime& now);

}  // namespace velinor::backups
