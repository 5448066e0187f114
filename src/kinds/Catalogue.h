#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "Kind.h"

namespace velinor::kinds {

// Every kind of record the program keeps, in the order of its lists (the
// backups window counts them so).
const std::vector<Kind>& catalogue();
const Kind* findKind(const QString& table);
// The same for a kind that must be there (a list's own): throws
// std::logic_error when it is not.
const Kind& kindOf(const QString& table);
// The kinds whose records belong to a record of this one.
std::vector<const Kind*> childrenOf(const QString& table);

// What is wrong with a declaration among the kinds declared (a field, an
// index or a link naming what is not there, a kind without one key…), in
// words; empty when nothing is.
QStringList declarationFaults(const Kind& kind, const std::vector<Kind>& among);

// Adds a kind before any database is opened: the tests' own kinds. A faulty
// declaration throws std::logic_error, saying what is wrong.
void declareKind(Kind kind);

}  // namespace velinor::kinds
