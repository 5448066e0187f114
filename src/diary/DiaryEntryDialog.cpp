/*
 * Describes the four boxes of the diary's entry form and adds to the shared edit dialog what is
 * special to the diary. The constructor sets the time mask, load prepares the date of a new entry,
 * checks demands a subject and storeMore writes the flag that has no box of its own. The box names
 * in the table are also the keys by which the methods find the controls, so both must change
 * together.
 */
#include "DiaryEntryDialog.h"

#include "data/Clock.h"
#include "data/Recordset.h"
#include "kinds/Diary.h"
#include "ui/controls/DatePicker.h"
#include "ui/controls/MaskedEdit.h"
#include "ui/services/ErrorBox.h"

namespace velinor::diary {

namespace diaryField = kinds::diary;

namespace {
const ui::EditValues kEntryDialog{
    .dialog = QStringLiteral("frmEditaceDiáře"),
    .caption = QStringLiteral("Editace záznamu v diáři"),
    .twipsSize = {6300, 5200},
    .icon = QStringLiteral("diary"),
    .boxes = {{.box = QStringLiteral("DTPDAtum"),
               .label = QStringLiteral("Label1(0)"),
               .caption = QStringLiteral("Datum :"),
               .field = diaryField::kDate,
               .kind = ui::BoxKind::Date},
              {.box = QStringLiteral("Maskačas"),
               .label = QStringLiteral("Label1(1)"),
               .caption = QStringLiteral("Čas :"),
               .field = diaryField::kTime,
               .kind = ui::BoxKind::Masked},
              {.box = QStringLiteral("txtPředmět(2)"),
               .label = QStringLiteral("Label1(2)"),
               .caption = QStringLiteral("Předmět :"),
               .field = diaryField::kSubject,
               .wide = true},
              {.box = QStringLiteral("txtZápis"),
               .label = QStringLiteral("Label1(3)"),
               .caption = QStringLiteral("Zápis :"),
               .field = diaryField::kNote,
               .marker = QStringLiteral("***"),
               .kind = ui::BoxKind::Note}},
    .layout = ui::EditValues::Layout::LabelsAbove,
    .countsAfterSave = true,
};
}  // namespace

DiaryEntryDialog::DiaryEntryDialog(ui::ListWindow& diary, ui::EditPurpose purpose)
    : EditDialog(kEntryDialog, diary, purpose) {
    // The time box gets two digits on each side of a fixed colon.
    boxAs<ui::MaskedEdit>(QStringLiteral("Maskačas"))->setMask(QStringLiteral("##:##"));
}

void DiaryEntryDialog::load() {
    // When editing, the picker is left alone here, so today's date cannot replace the entry's own.
    if (purpose() == ui::EditPurpose::Add) {
        // A system date the picker does not offer: the error box, and the
        // dialog opens all the same.
        ui::guarded(this, QStringLiteral("set today's date"), [this] {
            boxAs<ui::DatePicker>(QStringLiteral("DTPDAtum"))->setValue(data::Clock::today());
        });
    }
    EditDialog::load();
}

std::vector<ui::EditCheck> DiaryEntryDialog::checks() {
    // The condition is true when the entry is at fault: an empty subject brings up the warning.
    return {{[this] { return boxText(QStringLiteral("txtPředmět(2)")).isEmpty(); },
             {QStringLiteral("Nebyl zadán PŘEDMĚT záznamu !"), QStringLiteral("Chyba"),
              ui::BoxIcon::Warning}}};
}

void DiaryEntryDialog::storeMore(data::Recordset& entry) {
    // The flag is set without looking at its old value, so saving an edit to a finished entry
    // makes it unfinished again.
    entry.Fields(diaryField::kDone).setValue(QStringLiteral("NE"));
}

}  // namespace velinor::diary
