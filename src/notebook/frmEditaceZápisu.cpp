/*
 * Edits a note through the notebook form's own recordset. Whether saving appends a record or
 * changes the current one is decided by the shared variable zapisNovy, so it has to be set before
 * the save. The notebook form is asked for through loadForm on each use and is not kept here.
 */
#include "frmEditaceZápisu.h"

#include "frmZápisník.h"
#include "ui/common/Forms.h"
#include "ui/common/ModuleVariables.h"

using namespace velinor;

namespace {
// The box names are also lookup keys: the constructor and the subject check find the boxes by
// them.
const ui::EditValues kNoteDialog{
    .dialog = QStringLiteral("frmEditaceZápisu"),
    .caption = QStringLiteral("Editace záznamu zápisníku"),
    .twipsSize = {4920, 6225},
    .icon = QStringLiteral("notebook"),
    .boxes = {{.box = QStringLiteral("txtPředmět"),
               .label = QStringLiteral("Label1"),
               .caption = QStringLiteral("Předmět :"),
               .field = QStringLiteral("Předmět"),
               .points = 12},
              {.box = QStringLiteral("txtzáznam"),
               .label = QStringLiteral("Label2"),
               .caption = QStringLiteral("Záznam :"),
               .field = QStringLiteral("Poznámka"),
               .marker = QStringLiteral("***"),
               .kind = ui::BoxKind::Note,
               .points = 9.75}},
    .layout = ui::EditValues::Layout::LabelsAbove,
};
}  // namespace

// The base must have made the boxes before the members can point at them, and the base is
// initialized first. The types asked for have to match the kinds declared above: a note box for
// the text, a line edit for the subject.
frmEditaceZápisu::frmEditaceZápisu()
    : EditDialog(kNoteDialog),
      txtPředmět(boxAs<QLineEdit>(QStringLiteral("txtPředmět"))),
      txtzáznam(boxAs<ui::NoteTextBox>(QStringLiteral("txtzáznam"))) {}

data::Recordset& frmEditaceZápisu::records() const {
    return ui::loadForm<frmZápisník>().recordset();
}

// 1 appends; any other value edits the current record.
bool frmEditaceZápisu::appendsOnSave() const {
    return zapisNovy == 1;
}

// Evaluated when called, so it sees the subject as it stands then.
std::vector<ui::EditCheck> frmEditaceZápisu::checks() {
    return {{[this] { return boxText(QStringLiteral("txtPředmět")).isEmpty(); },
             {QStringLiteral("Není zadán PŘEDMĚT !!!"), QStringLiteral("Chyba!"),
              ui::BoxIcon::Warning}}};
}

void frmEditaceZápisu::afterSave() {
    ui::loadForm<frmZápisník>().enableCounter();
}
