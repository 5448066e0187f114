/*
 * Builds an edit dialog from a table of boxes and carries one record from a recordset into the
 * boxes and back. load() reads the record afresh and notes in unshown_ what a box can't show
 * whole; save() runs the checks, fills in the markers, checks again and writes through an
 * EditSession, leaving out unshown values that were not touched. Between the two, followChange()
 * watches for other users' changes to the record. Both ways of construction, over a list or over a
 * bare recordset, meet in records(), which the other steps use without caring which it is.
 */
#include "EditDialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "ListWindow.h"
#include "data/DataError.h"
#include "data/Recordset.h"
#include "records/EditSession.h"
#include "ui/controls/DatePicker.h"
#include "ui/controls/MaskedEdit.h"
#include "ui/controls/NoteTextBox.h"
#include "ui/services/Busy.h"
#include "ui/services/ErrorBox.h"
#include "ui/services/Pictures.h"
#include "ui/services/Twips.h"
#include "ui/services/WindowStyle.h"

namespace velinor::ui {

namespace {
// The kind chosen here decides which branch boxText() and setBoxText() take later, as they ask the
// widget for its class; a new kind of box needs a look at both.
QWidget* makeBox(const EditBox& design, QWidget* parent) {
    switch (design.kind) {
        case BoxKind::Note:
            return new NoteTextBox(parent);
        case BoxKind::Date:
            return new DatePicker(parent);
        case BoxKind::Masked:
            return new MaskedEdit(parent);
        case BoxKind::Line:
            break;
    }
    return new QLineEdit(parent);
}
}  // namespace

EditDialog::EditDialog(const EditValues& values, ListWindow& list, EditPurpose purpose)
    : EditDialog(values, &list, list.records(), nullptr, purpose) {}

EditDialog::EditDialog(const EditValues& values, records::Records& records, data::Recordset& target,
                       EditPurpose purpose)
    : EditDialog(values, nullptr, records, &target, purpose) {}

EditDialog::EditDialog(const EditValues& values, ListWindow* list, records::Records& records,
                       data::Recordset* target, EditPurpose purpose)
    : QDialog(nullptr, kFixedDialog),
      values_(values),
      list_(list),
      records_(records),
      target_(target),
      purpose_(purpose) {
    setObjectName(values.dialog);
    setWindowTitle(values.caption);
    if (!values.icon.isEmpty()) setWindowIcon(pictureIcon(values.icon));

    form_ = new QGridLayout;
    // Counted before the loop, because a wide box must span the note columns even when it stands
    // before the notes in the table.
    const int notes = int(std::count_if(values.boxes.begin(), values.boxes.end(),
                                        [](const EditBox& b) { return b.kind == BoxKind::Note; }));
    int row = 0;
    int note = 0;
    // The row where the first short box stands, or -1 until there is one; notes start level with
    // it, below wide boxes placed earlier.
    int firstNarrowRow = -1;
    for (const EditBox& design : values.boxes) {
        QWidget* box = makeBox(design, this);
        box->setObjectName(design.box);
        if (design.points > 0) setFontStyle(box, design.points);
        // A box without a limit takes any length (Qt's own default stops at 32 767).
        if (auto* line = dynamic_cast<QLineEdit*>(box))
            line->setMaxLength(design.maxLength > 0 ? design.maxLength
                                                    : std::numeric_limits<int>::max());
        auto* caption = new QLabel(design.caption, this);
        caption->setObjectName(design.label);
        caption->setBuddy(box);
        // Keyed by object name, so names must be unique within a dialog: a second box of the same
        // name would replace the first in the map.
        boxes_[design.box] = box;
        labels_[design.label] = caption;
        if (values.layout == EditValues::Layout::Custom) {
            // Placed by the dialog itself.
        } else if (values.layout == EditValues::Layout::LabelsAbove) {
            form_->addWidget(caption, row++, 0);
            form_->addWidget(box, row, 0);
            if (design.kind == BoxKind::Note) form_->setRowStretch(row, 1);
            ++row;
        } else if (design.kind == BoxKind::Note) {
            // Notes stand to the right of the short boxes, their caption above.
            const int top = firstNarrowRow < 0 ? row : firstNarrowRow;
            form_->addWidget(caption, top, 2 + 2 * note);
            // The row span of -1 stretches the note to the bottom edge of the grid. For one wide
            // box, two short ones and two notes: the wide box is in row 0, the short ones in rows
            // 1 and 2, the note captions in row 1 and the notes from row 2 down, in columns 2 and
            // 4.
            form_->addWidget(box, top + 1, 2 + 2 * note, -1, 1);
            form_->setColumnStretch(2 + 2 * note, 1);
            ++note;
        } else {
            if (!design.wide && firstNarrowRow < 0) firstNarrowRow = row;
            form_->addWidget(caption, row, 0);
            // A wide box covers its own column and two for each note: with two notes 1 + 2 * 2 = 5
            // columns, 1 to 5, which reaches past the last note in column 4.
            form_->addWidget(box, row++, 1, 1, design.wide ? 1 + 2 * notes : 1);
        }
    }
    // The row after the last box takes the spare height, so the short boxes stay together at the
    // top.
    if (values.layout == EditValues::Layout::Form) form_->setRowStretch(row, 1);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("cmdOK"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("Storno"), this);
    cancelButton_->setObjectName(QStringLiteral("cmdStorno"));
    connect(okButton_, &QPushButton::clicked, this, &EditDialog::save);
    connect(cancelButton_, &QPushButton::clicked, this, &EditDialog::reject);

    // Said at once when another user changes or deletes the record meanwhile.
    othersChange_ = warningLine(this, QStringLiteral("lblZměněnoJinde"));
    // An add has no stored record that another user could change, so it does not listen.
    if (purpose_ == EditPurpose::Edit)
        connect(&records_, &records::Records::changed, this, &EditDialog::followChange);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_, 1);
    layout->addWidget(othersChange_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    layout->addLayout(buttons);
    // A custom dialog has placed nothing yet at this point; a size fixed now would not count its
    // controls.
    if (values.layout != EditValues::Layout::Custom) finishLayout();
}

void EditDialog::finishLayout() {
    // Tab in reading order: the boxes beside their captions top to bottom,
    // then the notes to their right, the buttons last (a dialog placing its
    // controls itself may set another chain after this).
    std::vector<QWidget*> chain;
    // Two passes over the same table: first everything but notes, then the notes, each in table
    // order.
    for (const bool notes : {false, true})
        for (const EditBox& design : values_.boxes)
            if ((design.kind == BoxKind::Note) == notes) chain.push_back(box(design.box));
    chain.push_back(okButton_);
    chain.push_back(cancelButton_);
    setTabChain(chain);
    // Fixed for the window manager too: no maximise box.
    setFixedSize(twipsSize(values_.twipsSize).expandedTo(sizeHint()));
}

QWidget* EditDialog::box(const QString& name) const {
    const auto it = boxes_.find(name);
    if (it == boxes_.end()) throw std::out_of_range("no box " + name.toStdString());
    return it->second;
}

QLabel* EditDialog::label(const QString& name) const {
    const auto it = labels_.find(name);
    if (it == labels_.end()) throw std::out_of_range("no label " + name.toStdString());
    return it->second;
}

QString EditDialog::boxText(const QString& name) const {
    QWidget* w = box(name);
    if (auto* note = dynamic_cast<NoteTextBox*>(w)) return note->toPlainText();
    if (auto* date = dynamic_cast<DatePicker*>(w)) return data::regional::formatDate(date->value());
    // Asked before the plain line edit below, since a masked box gives its content through
    // typedText() and not through text().
    if (auto* masked = dynamic_cast<MaskedEdit*>(w)) return masked->typedText();
    return dynamic_cast<QLineEdit*>(w)->text();
}

void EditDialog::setBoxText(const QString& name, const QString& text) {
    QWidget* w = box(name);
    if (auto* note = dynamic_cast<NoteTextBox*>(w))
        note->setPlainText(text);
    else if (auto* date = dynamic_cast<DatePicker*>(w))
        date->setValue(text);
    else
        dynamic_cast<QLineEdit*>(w)->setText(text);
}

void EditDialog::applyLook(const ModeLook& look) {
    for (const EditBox& design : values_.boxes) {
        // The look speaks of fields, so a box the dialog fills itself has nothing to be matched by
        // and stays as it is.
        if (design.field.isEmpty()) continue;
        if (const RenamedField* renamed = look.renaming(design.field))
            label(design.label)->setText(renamed->caption);
        if (look.hides(design.field)) {
            box(design.box)->hide();
            label(design.label)->hide();
        }
    }
}

QString EditDialog::othersChangeText() const {
    // isHidden() tells whether the line itself was hidden, so the answer is right even while the
    // dialog is not on the screen; isVisible() would be false then.
    return othersChange_->isHidden() ? QString() : othersChange_->text();
}

void EditDialog::countLater() {
    // A dialog over a bare recordset has no counter to refresh.
    if (list_) list_->scheduleRecordCount();
}

void EditDialog::followChange(const data::Change& change) {
    // Comes before records(), which asks the list for its recordset.
    if (list_ && !list_->dataSource().hasRecordset()) return;
    data::Recordset& rs = records();
    // Cheap tests that spare a query: a change made through this same recordset, no record read
    // yet (key 0), a query without a table, or a change that can't concern this record.
    if (change.origin == &rs || rs.readRecordKey() == 0 || !rs.query().table ||
        !change.mayTouchRecord(rs.query().table->name, rs.readRecordKey()))
        return;
    try {
        // The notice of a change only says that something may have happened; the stored record is
        // compared here before the user is told. The line only informs, and OK stays enabled: it
        // is save() that meets the conflict.
        switch (rs.readRecordState()) {
            case data::Recordset::ReadRecordState::Unchanged:
                return;
            case data::Recordset::ReadRecordState::Changed:
                othersChange_->setText(QStringLiteral(
                    "Záznam mezitím změnil jiný uživatel. Vaše změny nepůjde uložit; "
                    "zavřete okno tlačítkem Storno a otevřete záznam znovu."));
                break;
            case data::Recordset::ReadRecordState::Gone:
                othersChange_->setText(QStringLiteral(
                    "Záznam mezitím smazal jiný uživatel. Vaše změny nepůjde uložit."));
                break;
        }
        othersChange_->show();
    } catch (const data::DataError& error) {
        // Only logged: the user did not ask for this look, and a conflict still comes out at
        // saving.
        logError(this, QStringLiteral("look at another user's change"), error);
    }
}

data::Recordset& EditDialog::records() const {
    // Asked anew on each call, so a list that gets another recordset is followed; without a list,
    // target_ must be set, as the constructors see to.
    return list_ ? list_->recordset() : *target_;
}

void EditDialog::load() {
    if (!copiesIn()) return;
    guarded(this, QStringLiteral("show the record"), [this] {
        data::Recordset& rs = records();
        // What the dialog shows is what is stored now; a record deleted
        // meanwhile is not opened at all.
        try {
            rs.readForEdit();
        } catch (const data::RecordConflict&) {
            // Set before the exception goes on to guarded(), so that nothingToShow() answers true
            // once load() has returned.
            recordGone_ = true;
            countLater();
            throw;
        }
        // Every field read first: without a current record nothing is shown.
        std::vector<std::pair<const EditBox*, data::Value>> values;
        for (const EditBox& design : values_.boxes)
            if (!design.field.isEmpty())
                values.emplace_back(&design, rs.Fields(design.field).value());
        QStringList notShown;
        for (const auto& [design, value] : values) {
            if (showValue(*design, value)) continue;
            // Saved only when the user changes the box; told about when it holds a value.
            unshown_[design->box] = boxText(design->box);
            if (!value.isNull())
                notShown << QString(design->caption).remove(u':').trimmed() + QStringLiteral(": ") +
                                value.toText();
        }
        if (!notShown.isEmpty())
            messageBox(this,
                       QStringLiteral("Některé hodnoty tohoto záznamu nelze v okně zobrazit:\n\n") +
                           notShown.join(u'\n') +
                           QStringLiteral("\n\nPokud je nezměníte, zůstanou uloženy beze změny."),
                       QStringLiteral("Upozornění"), BoxIcon::Warning);
    });
}

bool EditDialog::showValue(const EditBox& design, const data::Value& value) {
    if (design.kind == BoxKind::Date) {
        auto* picker = boxAs<DatePicker>(design.box);
        // A date the picker does not offer (an import's) leaves it as it was.
        if (!value.isDate() || value.date() < picker->minimumDate() ||
            value.date() > picker->maximumDate())
            return false;
        picker->setValue(value.date());
        return true;
    }
    // A field without a value (written by another tool) shows as an empty box;
    // a text longer than the box takes, or one its mask cannot hold, shows in part.
    const QString text = value.toText();
    setBoxText(design.box, text);
    // Reading the box back shows whether it took everything: "Praha 10" in a line box limited to 5
    // characters reads back as "Praha", so the answer is false and the stored text is protected.
    // Notes are taken as whole without the comparison.
    return design.kind == BoxKind::Note || boxText(design.box) == text;
}

bool EditDialog::refused(const std::vector<EditCheck>& checksToMake) {
    bool refusedNow = false;
    // A check that cannot be made (its query fails) refuses with the error box.
    if (!guarded(this, QStringLiteral("check the input"), [&] {
            for (const EditCheck& check : checksToMake) {
                // The first check that refuses ends the round, so the user sees one notice at a
                // time and the order of the checks matters. The return leaves only the lambda;
                // refusedNow carries the answer out.
                if (check.refuses()) {
                    defaultPointer(this);
                    messageBox(this, check.notice);
                    refusedNow = true;
                    return;
                }
            }
        }))
        return true;
    return refusedNow;
}

void EditDialog::putMarkers() {
    // Only a truly empty box gets its marker, a single space being enough to keep it out. Dates
    // are passed over because a picker has no empty state.
    for (const EditBox& design : values_.boxes)
        if (!design.marker.isEmpty() && design.kind != BoxKind::Date &&
            boxText(design.box).isEmpty())
            setBoxText(design.box, design.marker);
}

void EditDialog::save() {
    // These checks see what the user typed, the later ones see the markers. Swapping the steps
    // would make a test for an empty box pass once "***" stands in it. A refusal by the second
    // round leaves the markers in the boxes.
    if (refused(checks())) return;
    putMarkers();
    if (refused(checksAfterMarkers())) return;
    guarded(this, QStringLiteral("save the record"), [this] {
        hourglass(this);
        data::Recordset& rs = records();
        // Asked once and used twice, so the kind of session and the move after saving agree.
        const bool appending = appendsOnSave();
        records::EditSession session(
            rs, appending ? records::EditSession::Kind::Add : records::EditSession::Kind::Edit);
        for (const EditBox& design : values_.boxes) {
            if (design.field.isEmpty()) continue;
            // A value the dialog could not show stays as it is unless the user changed it.
            if (const auto it = unshown_.find(design.box);
                it != unshown_.end() && boxText(design.box) == it->second)
                continue;
            if (design.kind == BoxKind::Date)
                session.set(design.field, boxAs<DatePicker>(design.box)->value());
            else
                session.set(design.field, boxText(design.box));
        }
        // Has to precede session.save(), so that the additional fields go out in the same write.
        storeMore(rs);
        try {
            session.save();
        } catch (const data::RecordConflict&) {
            // Another user was first: nothing was saved, and saving again
            // would not help. What was typed stays to be copied; Storno closes.
            okButton_->setEnabled(false);
            countLater();
            throw;
        }
        // Done before saved() is emitted, so that whoever listens finds the recordset at its end,
        // not where it stood before the add.
        if (appending) rs.MoveLast();
        defaultPointer(this);
        if (values_.countsAfterSave) countLater();
        // Comes before accept(), while the dialog is still open and its boxes can be read.
        emit saved();
        accept();
    });
}

void EditDialog::reject() {
    // The dialog's own step comes first, before closing ends the modal loop and hands control back
    // to the opener. Qt sends Esc and the close box through reject() too, so they need no handling
    // of their own.
    cancelled();
    QDialog::reject();
}

}  // namespace velinor::ui
