"""Prints a workbook as the tests read it: JSON with the properties, the first
sheet's layout and every cell's type, value and number format."""
import json
import sys

import openpyxl


def cell(c):
    value = c.value
    if hasattr(value, "isoformat"):
        value = value.date().isoformat()
    return {"type": c.data_type, "value": value, "format": c.number_format,
            "bold": bool(c.font and c.font.b)}


book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
print(json.dumps({
    "title": book.properties.title,
    "created": book.properties.created.date().isoformat() if book.properties.created else None,
    "sheets": len(book.worksheets),
    "name": sheet.title,
    "frozen": sheet.freeze_panes,
    "widths": [sheet.column_dimensions[openpyxl.utils.get_column_letter(i + 1)].width
               for i in range(sheet.max_column)],
    "rows": [[cell(c) for c in row] for row in sheet.iter_rows()],
}, ensure_ascii=False))
