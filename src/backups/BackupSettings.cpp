/*
 * Keeps the backup folder of each database in an INI file. Both functions build the same key from
 * the absolute database path. A missing entry reads as an empty string and falls back to the
 * default folder, so choosing the default removes the entry.
 */
#include "BackupSettings.h"

#include <QFileInfo>
#include <QSettings>

#include "BackupFolder.h"

namespace velinor::backups {

namespace {
// A database's path as a key of the settings file (which treats "/" as groups).
QString keyOf(const QString& databasePath) {
    // Hex holds only digits and the letters a to f, so no slash of the path splits the key: "/a"
    // becomes 2f61.
    return QStringLiteral("slozky/") +
           QString::fromLatin1(QFileInfo(databasePath).absoluteFilePath().toUtf8().toHex());
}
}  // namespace

QString backupFolderFor(const QString& settingsFile, const QString& databasePath) {
    const QSettings settings(settingsFile, QSettings::IniFormat);
    const QString chosen = settings.value(keyOf(databasePath)).toString();
    return chosen.isEmpty() ? defaultBackupFolder(databasePath) : chosen;
}

void rememberBackupFolder(const QString& settingsFile, const QString& databasePath,
                          const QString& folder) {
    QSettings settings(settingsFile, QSettings::IniFormat);
    if (folder.isEmpty() || QFileInfo(folder).absoluteFilePath() ==
                                QFileInfo(defaultBackupFolder(databasePath)).absoluteFilePath())
        settings.remove(keyOf(databasePath));
    else
        settings.setValue(keyOf(databasePath), QFileInfo(folder).absoluteFilePath());
    settings.sync();
}

}  // namespace velinor::backups
