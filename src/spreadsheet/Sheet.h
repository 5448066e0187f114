#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "data/Value.h"

namespace velinor::spreadsheet {

// A column of a sheet: its caption in the header row and what its cells hold.
struct SheetColumn {
    QString caption;
    data::FieldKind kind;
};

// What a sheet is made of: a title (the file's title, the sheet's name), the
// columns, and the rows read one value at a time in the order they are written.
struct SheetSource {
    QString title;
    std::vector<SheetColumn> columns;
    int rowCount = 0;
    std::function<data::Value(int row, int column)> value;
    // Hears the rows written now and then; false stops the writing, and then
    // nothing is left behind.
    std::function<bool(int done)> progress = {};
};

enum class SheetFormat {
    Xlsx,  // an Office Open XML workbook
    Csv,   // UTF-8 with a byte-order mark, semicolons: as Czech spreadsheet programs read it
};

// The format a file name asks for: ".csv" a CSV file, anything else a workbook.
SheetFormat formatOfFile(const QString& path);

// The rows a worksheet holds, the header row included.
inline constexpr int kMaxSheetRows = 1'048'576;

// The refusal of a table too long for a sheet (it names the count); empty
// when the rows fit.
QString tooManyRowsMessage(int rowCount);

enum class WriteEnd { Written, Stopped };

// Writes the sheet to `path`, replacing a file there only once the new one is
// complete: a failure or a stop leaves the old file, or none, and no half
// file. Throws data::DataError with a message for the user (and the reason,
// when there is one); a table too long for a sheet is refused before anything
// is written.
WriteEnd writeSheet(const QString& path, SheetFormat format, const SheetSource& sheet);

}  // namespace velinor::spreadsheet
