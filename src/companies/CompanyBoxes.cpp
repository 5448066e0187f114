#include "CompanyBoxes.h"

namespace velinor::companies {

using ui::BoxKind;
using ui::EditBox;

std::vector<EditBox> companyBoxes(bool adding) {
    const QString marker = QStringLiteral("***");
    std::vector<EditBox> boxes;
    if (adding)
        boxes.push_back({.box = QStringLiteral("txtzadání(1)"),
                         .label = QStringLiteral("Label1(0)"),
                         .caption = QStringLiteral("Podnik:"),
                         .field = QStringLiteral("Podnik"),
                         .wide = true});
    const EditBox rest[] = {
        {.box = QStringLiteral("txtzadání(0)"),
         .label = QStringLiteral("Label1(8)"),
         .caption = QStringLiteral("Kontaktní osoba:"),
         .field = QStringLiteral("Kontakt"),
         .marker = marker,
         .wide = true},
        {.box = QStringLiteral("txtzadání(2)"),
         .label = QStringLiteral("Label1(11)"),
         .caption = QStringLiteral("Ulice:"),
         .field = QStringLiteral("Ulice"),
         .maxLength = 22,
         .marker = marker},
        {.box = QStringLiteral("txtzadání(3)"),
         .label = QStringLiteral("Label1(10)"),
         .caption = QStringLiteral("Město:"),
         .field = QStringLiteral("Město"),
         .maxLength = 22,
         .marker = marker},
        {.box = QStringLiteral("txtzadání(4)"),
         .label = QStringLiteral("Label1(9)"),
         .caption = QStringLiteral("PSČ:"),
         .field = QStringLiteral("PSČ"),
         .maxLength = 22,
         .marker = marker},
        {.box = QStringLiteral("txtzadání(5)"),
         .label = QStringLiteral("Label1(7)"),
         .caption = QStringLiteral("Telefon:"),
         .field = QStringLiteral("Telefon"),
         .maxLength = 22,
         .marker = marker},
        {.box = QStringLiteral("txtzadání(6)"),
         .label = QStringLiteral("Label1(6)"),
         .caption = QStringLiteral("Fax:"),
         .field = QStringLiteral("Fax"),
         .maxLength = 22,
         .marker = marker},
        {.box = QStringLiteral("txtzadání(7)"),
         .label = QStringLiteral("Label1(5)"),
         .caption = QStringLiteral("Mobil:"),
         .field = QStringLiteral("Mobil"),
         .maxLength = 22,
         .marker = marker},
        {.box = QStringLiteral("txtzadání(8)"),
         .label = QStringLiteral("Label1(4)"),
         .caption = QStringLiteral("E-mail:"),
         .field = QStringLiteral("E-mail"),
         .maxLength = adding ? 22 : 0,
         .marker = marker},
        {.box = QStringLiteral("txtzadání(9)"),
         .label = QStringLiteral("Label1(3)"),
         .caption = QStringLiteral("IČO:"),
         .field = QStringLiteral("IČO"),
         .maxLength = 22,
         .marker = marker},
        {.box = QStringLiteral("txtzadání(10)"),
         .label = QStringLiteral("Label1(2)"),
         .caption = QStringLiteral("DIČ:"),
         .field = QStringLiteral("DIČ"),
         .maxLength = 22,
         .marker = marker},
        {.box = QStringLiteral("txtpozn"),
         .label = QStringLiteral("Label1(1)"),
         .caption = QStringLiteral("Poznámky:"),
         .field = QStringLiteral("Poznámka"),
         .marker = marker,
         .kind = BoxKind::Note},
    };
    boxes.insert(boxes.end(), std::begin(rest), std::end(rest));
    return boxes;
}

}  // namespace velinor::companies
