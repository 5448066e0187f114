/*
 * Builds the box descriptions that the add and edit dialogs hand to EditDialog. Each entry ties a
 * box and its label to a field of the company record, and the order of the vector is the order of
 * the entries below. The adding flag changes two things, whether the name box is there and how
 * long an e-mail may be, so both dialogs otherwise stay alike.
 */
#include "CompanyBoxes.h"

#include "kinds/Companies.h"

namespace velinor::companies {

namespace company = kinds::companies;

using ui::BoxKind;
using ui::EditBox;

std::vector<EditBox> companyBoxes(bool adding) {
    // Shared by every box except the name, which is given no marker.
    const QString marker = QStringLiteral("***");
    std::vector<EditBox> boxes;
    // Without this box the edit dialog has no way to change the name, by which orders refer to the
    // company. CompanyAddDialog::newName() reads the box by this exact name, so the two must
    // change together.
    if (adding)
        boxes.push_back({.box = QStringLiteral("txtzadání(1)"),
                         .label = QStringLiteral("Label1(0)"),
                         .caption = QStringLiteral("Podnik:"),
                         .field = company::kName,
                         .wide = true});
    // The numbers of the boxes and of their labels run independently: the street is box 2 with
    // label 11, the town box 3 with label 10. Change a row's place freely, but keep its box, label
    // and field together.
    const EditBox rest[] = {
        {.box = QStringLiteral("txtzadání(0)"),
         .label = QStringLiteral("Label1(8)"),
         .caption = QStringLiteral("Kontaktní osoba:"),
         .field = company::kContact,
         .marker = marker,
         .wide = true},
        {.box = QStringLiteral("txtzadání(2)"),
         .label = QStringLiteral("Label1(11)"),
         .caption = QStringLiteral("Ulice:"),
         .field = company::kStreet,
         .maxLength = 22,
         .marker = marker},
        {.box = QStringLiteral("txtzadání(3)"),
         .label = QStringLiteral("Label1(10)"),
         .caption = QStringLiteral("Město:"),
         .field = company::kTown,
         .maxLength = 22,
         .marker = marker},
        {.box = QStringLiteral("txtzadání(4)"),
         .label = QStringLiteral("Label1(9)"),
         .caption = QStringLiteral("PSČ:"),
         .field = company::kPostCode,
         .maxLength = 22,
         .marker = marker},
        {.box = QStringLiteral("txtzadání(5)"),
         .label = QStringLiteral("Label1(7)"),
         .caption = QStringLiteral("Telefon:"),
         .field = company::kPhone,
         .maxLength = 22,
         .marker = marker},
        {.box = QStringLiteral("txtzadání(6)"),
         .label = QStringLiteral("Label1(6)"),
         .caption = QStringLiteral("Fax:"),
         .field = company::kFax,
         .maxLength = 22,
         .marker = marker},
        {.box = QStringLiteral("txtzadání(7)"),
         .label = QStringLiteral("Label1(5)"),
         .caption = QStringLiteral("Mobil:"),
         .field = company::kMobile,
         .maxLength = 22,
         .marker = marker},
        {.box = QStringLiteral("txtzadání(8)"),
         .label = QStringLiteral("Label1(4)"),
         .caption = QStringLiteral("E-mail:"),
         .field = company::kEmail,
         .maxLength = adding ? 22 : 0,
         .marker = marker},
        {.box = QStringLiteral("txtzadání(9)"),
         .label = QStringLiteral("Label1(3)"),
         .caption = QStringLiteral("IČO:"),
         .field = company::kCompanyId,
         .maxLength = 22,
         .marker = marker},
        {.box = QStringLiteral("txtzadání(10)"),
         .label = QStringLiteral("Label1(2)"),
         .caption = QStringLiteral("DIČ:"),
         .field = company::kVatId,
         .maxLength = 22,
         .marker = marker},
        {.box = QStringLiteral("txtpozn"),
         .label = QStringLiteral("Label1(1)"),
         .caption = QStringLiteral("Poznámky:"),
         .field = company::kNote,
         .marker = marker,
         .kind = BoxKind::Note},
    };
    // Appended after the name, so adding gives 12 boxes with the name first, and editing gives 11
    // starting with the contact person.
    boxes.insert(boxes.end(), std::begin(rest), std::end(rest));
    return boxes;
}

}  // namespace velinor::companies
