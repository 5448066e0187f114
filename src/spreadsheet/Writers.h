#pragma once

#include "Sheet.h"

// The two formats' writers; writeSheet() checks the sheet first and picks one.
// Each writes `temporary` (an empty file already created beside the target)
// and leaves moving it into place to the caller.
namespace velinor::spreadsheet::detail {

WriteEnd writeXlsx(const QString& temporary, const SheetSource& sheet);
WriteEnd writeCsv(const QString& temporary, const SheetSource& sheet);

// Rows between two calls of a sheet's progress.
inline constexpr int kRowsBetweenProgress = 4096;

inline bool goOn(const SheetSource& sheet, int row) {
    return !sheet.progress || row == 0 || row % kRowsBetweenProgress != 0 || sheet.progress(row);
}

}  // namespace velinor::spreadsheet::detail
