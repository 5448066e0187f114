/*
 * Describes the contact form as data and leaves the work of the dialog to EditDialog. contactBox
 * builds the one-line boxes, and kContactDialog lists them in screen order with the note last. The
 * constructor passes that table on with the list and the purpose.
 */
#include "ContactDialog.h"

#include "kinds/Addresses.h"

namespace velinor::addresses {

namespace contact = kinds::addresses;

namespace {
// Rows top to bottom; the element number of txtzadání decides the field.
ui::EditBox contactBox(const char* box, const char* label, const char* caption, const char* field,
                       int maxLength = 22) {
    // QStringLiteral takes only a literal, so texts that arrive as parameters are converted with
    // fromUtf8.
    return {.box = QString::fromUtf8(box),
            .label = QString::fromUtf8(label),
            .caption = QString::fromUtf8(caption),
            .field = QString::fromUtf8(field),
            .maxLength = maxLength,
            .marker = QStringLiteral("***")};
}

// Row order and element numbers differ: the surname is in the first row but is txtzadání(2), the
// first name below it is txtzadání(0). Moving a row must leave its number alone. The note is
// written out because contactBox sets no kind.
const ui::EditValues kContactDialog{
    .dialog = QStringLiteral("frmEditaceAdres"),
    .caption = QStringLiteral("Editace záznamu adresáře"),
    .twipsSize = {7500, 4800},
    .icon = QStringLiteral("addresses"),
    .boxes = {contactBox("txtzadání(2)", "Label1(0)", "Příjmení :", "Příjmení"),
              contactBox("txtzadání(0)", "Label1(1)", "Jméno :", "Jméno"),
              contactBox("txtzadání(1)", "Label1(8)", "Ulice :", "Ulice"),
              contactBox("txtzadání(3)", "Label1(7)", "Město :", "Město"),
              contactBox("txtzadání(4)", "Label1(2)", "PSČ :", "PSČ"),
              contactBox("txtzadání(5)", "Label1(6)", "Telefon :", "Telefon"),
              contactBox("txtzadání(6)", "Label1(5)", "Mobil :", "Mobil"),
              contactBox("txtzadání(7)", "Label1(4)", "Fax :", "Fax"),
              contactBox("txtzadání(8)", "Label1(3)", "E - mail :", "E-mail", 0),
              {.box = QStringLiteral("txtpozn"),
               .label = QStringLiteral("Label1(9)"),
               .caption = QStringLiteral("Poznámka :"),
               .field = contact::kNote,
               .marker = QStringLiteral("***"),
               .kind = ui::BoxKind::Note}},
    .countsAfterSave = true,
};
}  // namespace

ContactDialog::ContactDialog(ui::ListWindow& addresses, ui::EditPurpose purpose)
    : EditDialog(kContactDialog, addresses, purpose) {}

}  // namespace velinor::addresses
