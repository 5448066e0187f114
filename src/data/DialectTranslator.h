#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "Database.h"
#include "TranslatedQuery.h"
#include "Value.h"

namespace velinor::data {

// Maps a record-source text (a table name or a SELECT of the dialect) onto the
// schema of the open database. Throws DataError with a readable message when
// the text cannot run.
TranslatedQuery translateDialect(const QString& text, const Database& db);

// Reads the inside of a #…# date literal: month/day/year; two-digit years
// 00–29 are 2000–2029, 30–99 are 1930–1999.
std::optional<QDate> parseDialectDate(const QString& text);

}  // namespace velinor::data
