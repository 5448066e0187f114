#pragma once

#include "DatabaseAddress.h"

namespace velinor::data {

class Database;

// Copies every record of the program's tables from one database into
// another whose tables are empty, keys kept: read from one state of the
// source, written in one transaction of the target, so the target gets all
// of them or none. A value the target's field cannot hold (a text in a date
// field of an old file) refuses the copy, naming the record.
void copyRecords(const Database& from, const Database& to);

// velinor-query FILE --copy-to SERVER: the file's records onto a server's
// database that is empty (its tables are made first when it has none).
// Gives the number of records copied.
qint64 copyFileToServer(const QString& file, const DatabaseAddress& server);

}  // namespace velinor::data
