/*
 * Describes a company's fields for a detail tab. A table gives each field its caption, label names
 * and place, and the functions turn the table and the notes into the structures the panel takes.
 * The choice of list changes only the names of the caption labels, which stay empty for the
 * companies list.
 */
#include "CompanyDetail.h"

#include "kinds/Companies.h"

namespace velinor::companies {

namespace company = kinds::companies;

using ui::DetailItem;
using ui::DetailNote;

namespace {
// The name and the address on the left, the contact person on the right.
struct Line {
    const char* caption;
    const char* captionInOrders;
    const char* valueLabel;
    // The column name as the query selects it, which can differ from the caption: "FAX:" is read
    // from "Fax".
    const char* field;
    int column;
    int row;
};
// Written by column, then by row, because companyDetailItems() passes the lines on without sorting
// them.
const Line kLines[] = {
    {"Podnik:", "Label1(0)", "Label13", "Podnik", 0, 0},
    {"Ulice:", "Label2", "Label14", "Ulice", 0, 1},
    {"Město:", "Label3", "Label15", "Město", 0, 2},
    {"PSČ:", "Label5", "Label16", "PSČ", 0, 3},
    {"Telefon:", "Label6", "Label17", "Telefon", 0, 4},
    {"FAX:", "Label11", "Label18", "Fax", 0, 5},
    {"Mobil:", "Label7", "Label19", "Mobil", 0, 6},
    {"E-mail:", "Label8", "Label20", "E-mail", 0, 7},
    {"IČO:", "Label9", "Label21", "IČO", 0, 8},
    {"DIČ:", "Label10", "Label22", "DIČ", 0, 9},
    {"Kontaktní osoba:", "Label4", "Label23", "Kontakt", 1, 0},
};
}  // namespace

std::vector<DetailItem> companyDetailItems(CompanyDetailIn where) {
    std::vector<DetailItem> items;
    for (const Line& line : kLines)
        items.push_back({.caption = QString::fromUtf8(line.caption),
                         .captionLabel = where == CompanyDetailIn::OrdersList
                                             ? QString::fromUtf8(line.captionInOrders)
                                             : QString(),
                         .valueLabel = QString::fromUtf8(line.valueLabel),
                         .field = QString::fromUtf8(line.field),
                         .column = line.column,
                         .row = line.row});
    return items;
}

// The notes take row 1 of column 1, under the contact person in row 0, so no line of the table may
// use that place.
DetailNote companyDetailNote(CompanyDetailIn where) {
    return {.caption = QStringLiteral("Poznámky:"),
            .captionLabel =
                where == CompanyDetailIn::OrdersList ? QStringLiteral("Label12") : QString(),
            .box = QStringLiteral("txtpozn"),
            .field = company::kNote,
            .column = 1,
            .row = 1};
}

}  // namespace velinor::companies
