#pragma once

#include <QString>

namespace velinor::ui {

// The data folder, where velinor.mdb and rezim.dat lie: the program's own
// folder unless the start chose another (and tests point it at a temporary one).
QString appFolder();
void setAppFolder(const QString& folder);  // empty: back to the program's folder

// The database file's path as every reload sets it.
QString databasePath();

}  // namespace velinor::ui
