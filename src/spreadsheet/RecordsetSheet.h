#pragma once

#include <utility>

#include "Sheet.h"
#include "data/Recordset.h"

namespace velinor::spreadsheet {

// A caption and the result's column shown under it.
using CaptionedColumn = std::pair<QString, int>;

// A sheet of a result's records in its order, read where they stand without
// moving the current record, with the given columns.
SheetSource recordsetSheet(const data::Recordset& records, const QString& title,
                           const std::vector<CaptionedColumn>& columns);
// … with every field under its own name.
SheetSource recordsetSheet(const data::Recordset& records, const QString& title);

}  // namespace velinor::spreadsheet
