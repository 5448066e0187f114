/*
 * Turns one table of company fields into two layouts, label places for a detail tab and
 * coordinates for a printout. The table is written in print order; companyDetailItems() sorts what
 * it builds by column and row, while companyPrintBlock() keeps the order and shifts the lines. A
 * field added to the table appears in both, so it needs a free place in each.
 */
#include "CompanyBlock.h"

#include <algorithm>

#include "kinds/Companies.h"

namespace velinor::companies {

namespace company = kinds::companies;

using ui::DetailItem;
using ui::DetailNote;

namespace {
// In the order they print: the name, the contact person under it, then the
// address and the numbers three to a line. On the detail tab the name and
// the address on the left, the contact person on the right.
struct Line {
    // A reference, not a copy: it must be bound to a string that lives as long as the table.
    const QString& field;
    const char* caption;
    // The detail tab.
    const char* captionInOrders;
    const char* valueLabel;
    int column;
    int row;
    // The printouts: x, and y below the name.
    int x;
    // The value 0 is kept for the name, because companyPrintBlock() knows the name's line by it.
    int y;
    bool setsFontName = false;
};
const Line kLines[] = {
    {company::kName, "Podnik", "Label1(0)", "Label13", 0, 0, 1000, 0, true},
    {company::kContact, "Kontaktní osoba", "Label4", "Label23", 1, 0, 1000, 400},
    {company::kStreet, "Ulice", "Label2", "Label14", 0, 1, 1000, 700, true},
    {company::kTown, "Město", "Label3", "Label15", 0, 2, 4500, 700},
    {company::kPostCode, "PSČ", "Label5", "Label16", 0, 3, 8000, 700},
    {company::kPhone, "Telefon", "Label6", "Label17", 0, 4, 1000, 1000},
    {company::kFax, "FAX", "Label11", "Label18", 0, 5, 4500, 1000},
    {company::kMobile, "Mobil", "Label7", "Label19", 0, 6, 8000, 1000},
    {company::kEmail, "E-mail", "Label8", "Label20", 0, 7, 1000, 1300},
    {company::kCompanyId, "IČO", "Label9", "Label21", 0, 8, 4500, 1300},
    {company::kVatId, "DIČ", "Label10", "Label22", 0, 9, 8000, 1300},
};
}  // namespace

std::vector<DetailItem> companyDetailItems(CompanyDetailIn where) {
    std::vector<DetailItem> items;
    for (const Line& line : kLines)
        items.push_back({.caption = QString::fromUtf8(line.caption) + u':',
                         .captionLabel = where == CompanyDetailIn::OrdersList
                                             ? QString::fromUtf8(line.captionInOrders)
                                             : QString(),
                         .valueLabel = QString::fromUtf8(line.valueLabel),
                         .field = line.field,
                         .column = line.column,
                         .row = line.row});
    // The contact person is second in the table but stands in column 1, so it moves behind the ten
    // lines of column 0.
    std::stable_sort(items.begin(), items.end(), [](const DetailItem& a, const DetailItem& b) {
        return std::pair(a.column, a.row) < std::pair(b.column, b.row);
    });
    return items;
}

// Column 1, row 1 is right under the contact person, who has row 0 there.
DetailNote companyDetailNote(CompanyDetailIn where) {
    return {.caption = QStringLiteral("Poznámky:"),
            .captionLabel =
                where == CompanyDetailIn::OrdersList ? QStringLiteral("Label12") : QString(),
            .box = QStringLiteral("txtpozn"),
            .field = company::kNote,
            .column = 1,
            .row = 1};
}

std::vector<ui::PrintItem> companyPrintBlock(int top, int nameSize, int belowName) {
    std::vector<ui::PrintItem> items;
    for (const Line& line : kLines)
        items.push_back({.text = QString::fromUtf8(line.caption) + QStringLiteral(":   "),
                         .field = line.field,
                         .size = line.y == 0 ? nameSize : 11,
                         .x = line.x,
                         .y = top + line.y + (line.y == 0 ? 0 : belowName),
                         .setsFontName = line.setsFontName});
    return items;
}

}  // namespace velinor::companies
