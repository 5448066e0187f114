/*
 * Edits one diary entry in a dialog whose boxes are described by a table and handled by the
 * EditDialog base. The overrides supply what is particular to the diary: the recordset of the open
 * list, whether a save appends, the required subject, and the flag written with each save. The
 * shared variable diarNovy selects the mode and has to be set before the form loads.
 */
#include "frmEditaceDiáře.h"

#include "data/Clock.h"
#include "data/Recordset.h"
#include "frmDiář.h"
#include "ui/common/DatePicker.h"
#include "ui/common/ErrorBox.h"
#include "ui/common/Forms.h"
#include "ui/common/MaskedEdit.h"
#include "ui/common/ModuleVariables.h"

using namespace velinor;

namespace {
// Each box is tied to a field by name. The box names are also the keys for boxAs and boxText
// below, so renaming one means changing those calls.
const ui::EditValues kEntryDialog{
    .dialog = QStringLiteral("frmEditaceDiáře"),
    .caption = QStringLiteral("Editace záznamu v diáři"),
    .twipsSize = {6300, 5200},
    .icon = QStringLiteral("diary"),
    .boxes = {{.box = QStringLiteral("DTPDAtum"),
               .label = QStringLiteral("Label1(0)"),
               .caption = QStringLiteral("Datum :"),
               .field = QStringLiteral("Datum"),
               .kind = ui::BoxKind::Date},
              {.box = QStringLiteral("Maskačas"),
               .label = QStringLiteral("Label1(1)"),
               .caption = QStringLiteral("Čas :"),
               .field = QStringLiteral("Čas"),
               .kind = ui::BoxKind::Masked},
              {.box = QStringLiteral("txtPředmět(2)"),
               .label = QStringLiteral("Label1(2)"),
               .caption = QStringLiteral("Předmět :"),
               .field = QStringLiteral("Předmět"),
               .wide = true},
              {.box = QStringLiteral("txtZápis"),
               .label = QStringLiteral("Label1(3)"),
               .caption = QStringLiteral("Zápis :"),
               .field = QStringLiteral("Poznámka"),
               .marker = QStringLiteral("***"),
               .kind = ui::BoxKind::Note}},
    .layout = ui::EditValues::Layout::LabelsAbove,
};
}  // namespace

frmEditaceDiáře::frmEditaceDiáře() : EditDialog(kEntryDialog) {
    // Two digits, a colon and two digits, as in 09:30. The box exists by now because the base
    // constructor has built it from the table.
    boxAs<ui::MaskedEdit>(QStringLiteral("Maskačas"))->setMask(QStringLiteral("##:##"));
}

void frmEditaceDiáře::Form_Load() {
    // Only a new entry gets today's date, and it is set before the base class runs its own
    // loading.
    if (diarNovy == 1) {
        // A system date the picker does not offer: the error box, and the
        // dialog opens all the same.
        ui::guarded(this, [this] {
            boxAs<ui::DatePicker>(QStringLiteral("DTPDAtum"))->setValue(data::Clock::today());
        });
    }
    EditDialog::Form_Load();
}

// The list's own recordset, not a second one, so a save acts on the entry that is current in the
// list.
data::Recordset& frmEditaceDiáře::records() const {
    return ui::loadForm<frmDiář>().recordset();
}

bool frmEditaceDiáře::appendsOnSave() const {
    return diarNovy == 1;
}

std::vector<ui::EditCheck> frmEditaceDiáře::checks() {
    // The condition is true when the subject is missing, and the message beside it belongs to that
    // case.
    return {{[this] { return boxText(QStringLiteral("txtPředmět(2)")).isEmpty(); },
             {QStringLiteral("Nebyl zadán PŘEDMĚT záznamu !"), QStringLiteral("Chyba"),
              ui::BoxIcon::Warning}}};
}

void frmEditaceDiáře::storeMore(data::Recordset& entry) {
    // Must be the same text as kNotDone in the list window, which colours its bar by an exact
    // comparison.
    entry.Fields(QStringLiteral("Vyřízeno")).setValue(QStringLiteral("NE"));
}

void frmEditaceDiáře::afterSave() {
    ui::loadForm<frmDiář>().enableCounter();
}
