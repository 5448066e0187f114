#pragma once

#include <QString>

namespace velinor::ui {

// The application folder: the program's own folder, where velinor.mdb and
// rezim.dat lie. Tests point it at a temporary folder.
QString appFolder();
void setAppFolder(const QString& folder);  // empty: back to the program's folder

// The database file's path as every reload sets it.
QString databasePath();

}  // namespace velinor::ui
