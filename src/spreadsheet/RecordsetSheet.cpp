/*
 * Presents a recordset as a sheet whose cells are fetched on demand, not copied beforehand; the
 * overload without columns lists every field and hands over to the other.
 */
#include "RecordsetSheet.h"

namespace velinor::spreadsheet {

SheetSource recordsetSheet(const data::Recordset& records, const QString& title,
                           const std::vector<CaptionedColumn>& columns) {
    SheetSource sheet;
    sheet.title = title;
    sheet.rowCount = records.RecordCount();
    std::vector<int> fields;
    for (const auto& [caption, field] : columns) {
        sheet.columns.push_back({caption, records.fieldKind(field)});
        fields.push_back(field);
    }
    // The records are held by reference and must outlive the sheet; the field numbers are copied,
    // as the local vector ends with this call.
    sheet.value = [&records, fields](int row, int column) {
        return records.valueAt(row, fields[size_t(column)]);
    };
    return sheet;
}

SheetSource recordsetSheet(const data::Recordset& records, const QString& title) {
    std::vector<CaptionedColumn> columns;
    for (int c = 0; c < records.fieldCount(); ++c) columns.emplace_back(records.fieldName(c), c);
    return recordsetSheet(records, title, columns);
}

}  // namespace velinor::spreadsheet
