/*
 * Keeps the one data folder the whole process uses and derives the database path from it on each
 * call, so a changed folder takes effect at the next call.
 */
#include "AppFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace velinor::ui {

namespace {
QString& overridden() {
    static QString folder;
    return folder;
}
}  // namespace

QString appFolder() {
    return overridden().isEmpty() ? QCoreApplication::applicationDirPath() : overridden();
}

void setAppFolder(const QString& folder) {
    overridden() = folder;
}

QString databasePath() {
    return QDir(appFolder()).filePath(QStringLiteral("velinor.mdb"));
}

}  // namespace velinor::ui
