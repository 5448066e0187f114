#pragma once

#include <QString>

namespace velinor::backups {

// The backup folder the user chose for a database (an external disk, a
// synced folder), remembered per database in the user's settings file; the
// default folder when none was chosen.
QString backupFolderFor(const QString& settingsFile, const QString& databasePath);
// Remembers the choice; the default folder forgets it.
void rememberBackupFolder(const QString& settingsFile, const QString& databasePath,
                          const QString& folder);

}  // namespace velinor::backups
