/*
 * Sets up the dialog that adds or edits a note. A constant table describes the two boxes and the
 * field each one edits, and the constructor hands it to the base dialog with the list and the
 * purpose. The only rule added here is that a note needs a subject.
 */
#include "NoteDialog.h"

#include "kinds/Notebook.h"

namespace velinor::notebook {

namespace note = kinds::notebook;

namespace {
// The field names are inline constants from an included header, so they are initialized before
// this table copies them.
const ui::EditValues kNoteDialog{
    .dialog = QStringLiteral("frmEditaceZápisu"),
    .caption = QStringLiteral("Editace záznamu zápisníku"),
    .twipsSize = {4920, 6225},
    .icon = QStringLiteral("notebook"),
    .boxes = {{.box = QStringLiteral("txtPředmět"),
               .label = QStringLiteral("Label1"),
               .caption = QStringLiteral("Předmět :"),
               .field = note::kSubject,
               .points = 12},
              {.box = QStringLiteral("txtzáznam"),
               .label = QStringLiteral("Label2"),
               .caption = QStringLiteral("Záznam :"),
               .field = note::kNote,
               .marker = QStringLiteral("***"),
               .kind = ui::BoxKind::Note,
               .points = 9.75}},
    .layout = ui::EditValues::Layout::LabelsAbove,
    .countsAfterSave = true,
};
}  // namespace

NoteDialog::NoteDialog(ui::ListWindow& notebook, ui::EditPurpose purpose)
    : EditDialog(kNoteDialog, notebook, purpose) {}

// The condition describes the fault: true, for an empty subject, calls for the message. It reads
// the box when it is called, not when the list is built, and looks it up by the name given in
// kNoteDialog, so the two must agree.
std::vector<ui::EditCheck> NoteDialog::checks() {
    return {{[this] { return boxText(QStringLiteral("txtPředmět")).isEmpty(); },
             {QStringLiteral("Není zadán PŘEDMĚT !!!"), QStringLiteral("Chyba!"),
              ui::BoxIcon::Warning}}};
}

}  // namespace velinor::notebook
