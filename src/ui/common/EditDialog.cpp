/*
 * Builds a dialog for one record from a table of box designs and carries the values between the
 * boxes and a recordset. The constructor creates and places the boxes, Form_Load copies the
 * current record in, and cmdOK_Click checks, fills in markers, checks again and stores. The hooks
 * it calls, such as records(), checks() and storeMore(), supply what differs between dialogs.
 * Boxes are found by their design names, so boxes_ and labels_ must be filled before any other
 * method runs.
 */
#include "EditDialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "Busy.h"
#include "DatePicker.h"
#include "ErrorBox.h"
#include "MaskedEdit.h"
#include "NoteTextBox.h"
#include "Pictures.h"
#include "Twips.h"
#include "WindowStyle.h"
#include "data/DataError.h"
#include "data/Recordset.h"

namespace velinor::ui {

namespace {
// The Line case leaves the switch and shares the final return, so each kind yields a box. The
// parent owns it.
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

EditDialog::EditDialog(const EditValues& values) : QDialog(nullptr, kFixedDialog), values_(values) {
    setObjectName(values.dialog);
    setWindowTitle(values.caption);
    if (!values.icon.isEmpty()) setWindowIcon(pictureIcon(values.icon));

    form_ = new QGridLayout;
    const int notes = int(std::count_if(values.boxes.begin(), values.boxes.end(),
                                        [](const EditBox& b) { return b.kind == BoxKind::Note; }));
    int row = 0;
    int note = 0;
    int firstNarrowRow = -1;
    for (const EditBox& design : values.boxes) {
        QWidget* box = makeBox(design, this);
        box->setObjectName(design.box);
        if (design.points > 0) setFontStyle(box, design.points);
        // The limit reaches only boxes that are line edits; a maxLength in the design of another
        // kind of box has no effect.
        if (auto* line = dynamic_cast<QLineEdit*>(box); line && design.maxLength > 0)
            line->setMaxLength(design.maxLength);
        auto* caption = new QLabel(design.caption, this);
        caption->setObjectName(design.label);
        caption->setBuddy(box);
        boxes_[design.box] = box;
        labels_[design.label] = caption;
        if (values.layout == EditValues::Layout::Custom) {
            // Placed by the dialog itself.
        } else if (values.layout == EditValues::Layout::LabelsAbove) {
            // Each box takes two rows here: the first caption stands in row 0 with its box in row
            // 1, the next caption in row 2. Only notes get a share of the spare height.
            form_->addWidget(caption, row++, 0);
            form_->addWidget(box, row, 0);
            if (design.kind == BoxKind::Note) form_->setRowStretch(row, 1);
            ++row;
        } else if (design.kind == BoxKind::Note) {
            // Notes stand to the right of the short boxes, their caption above.
            const int top = firstNarrowRow < 0 ? row : firstNarrowRow;
            // Note number 0 takes column 2, number 1 column 4. The row span of -1 stretches the
            // note to the bottom of the grid, beside the short boxes.
            form_->addWidget(caption, top, 2 + 2 * note);
            form_->addWidget(box, top + 1, 2 + 2 * note, -1, 1);
            form_->setColumnStretch(2 + 2 * note, 1);
            ++note;
        } else {
            // Remembers where the notes begin. With two notes a wide box spans 1 + 2 * 2 = 5
            // columns, so it has to be listed before the first narrow box or it would run across
            // the notes.
            if (!design.wide && firstNarrowRow < 0) firstNarrowRow = row;
            form_->addWidget(caption, row, 0);
            form_->addWidget(box, row++, 1, 1, design.wide ? 1 + 2 * notes : 1);
        }
    }
    // The empty row below the last box takes the spare height and keeps the short boxes together
    // at the top.
    if (values.layout == EditValues::Layout::Form) form_->setRowStretch(row, 1);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdStorno = new QPushButton(QStringLiteral("Storno"), this);
    cmdStorno->setObjectName(QStringLiteral("cmdStorno"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdStorno, &QPushButton::clicked, this, [this] { cmdStorno_Click(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdStorno);
    layout->addLayout(buttons);
    // A custom dialog places its boxes after this constructor and must call finishLayout() itself,
    // since the size hint is right only then.
    if (values.layout != EditValues::Layout::Custom) finishLayout();
}

// Takes the larger of design and need for each dimension: a design of 400 x 300 with a hint of 420
// x 280 gives 420 x 300, so a larger font does not cut the boxes off.
void EditDialog::finishLayout() {
    // Fixed for the window manager too: no maximise box.
    setFixedSize(twipsSize(values_.twipsSize).expandedTo(sizeHint()));
}

QWidget* EditDialog::box(const QString& name) const {
    const auto it = boxes_.find(name);
    // A misspelt name throws at once instead of handing a null pointer to the caller.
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
    if (auto* date = dynamic_cast<DatePicker*>(w)) return data::regional::formatDate(date->Value());
    // Must be asked before the plain line edit, whose cast would succeed for a masked box too and
    // return text() instead of what was typed.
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

void EditDialog::Form_Load() {
    if (!copiesIn()) return;
    guarded(this, [this] {
        data::Recordset& rs = records();
        for (const EditBox& design : values_.boxes) {
            if (design.field.isEmpty()) continue;
            const data::Value value = rs.Fields(design.field).value();
            if (design.kind == BoxKind::Date) {
                // A date picker cannot be empty, so a field without a date leaves it showing the
                // date it already had.
                if (value.isDate()) boxAs<DatePicker>(design.box)->setValue(value.date());
            } else {
                // A field without a value (written by another tool) shows as an empty box.
                setBoxText(design.box, value.toText());
            }
        }
    });
}

// Asks the checks in order and stops at the first that refuses, so the user sees one notice at a
// time. True means that saving must not go on.
bool EditDialog::refused(const std::vector<EditCheck>& list) {
    bool refusedNow = false;
    // A check that cannot be made (its query fails) refuses with the error box.
    if (!guarded(this, [&] {
            for (const EditCheck& check : list) {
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
    // Puts the marker text into boxes left empty, so that it is stored in place of an empty value.
    // Dates are passed over because they cannot be empty.
    for (const EditBox& design : values_.boxes)
        if (!design.marker.isEmpty() && design.kind != BoxKind::Date &&
            boxText(design.box).isEmpty())
            setBoxText(design.box, design.marker);
}

void EditDialog::cmdOK_Click() {
    // The first checks see what the user typed, the second what will really be stored. Each
    // refusal leaves the dialog open.
    if (refused(checks())) return;
    putMarkers();
    if (refused(checksAfterMarkers())) return;
    guarded(this, [this] {
        hourglass(this);
        data::Recordset& rs = records();
        // Asked once and kept, so that the choice of AddNew or Edit and the later MoveLast agree.
        const bool appending = appendsOnSave();
        if (appending)
            rs.AddNew();
        else
            rs.Edit();
        try {
            for (const EditBox& design : values_.boxes) {
                if (design.field.isEmpty()) continue;
                if (design.kind == BoxKind::Date)
                    rs.Fields(design.field).setValue(boxAs<DatePicker>(design.box)->Value());
                else
                    rs.Fields(design.field).setValue(boxText(design.box));
            }
            storeMore(rs);
            // One statement: a new record reaches the file with its values, or not at all.
            rs.Update();
        } catch (...) {
            // Takes the recordset out of its started edit before guarded() reports the error.
            // accept() is then not reached, so the typed values stay on screen for another try.
            rs.CancelUpdate();
            throw;
        }
        // Makes the new record the current one before afterSave() and the saved() signal, so
        // whoever reacts to them finds it there.
        if (appending) rs.MoveLast();
        defaultPointer(this);
        afterSave();
        emit saved();
        accept();
    });
}

void EditDialog::cmdStorno_Click() {
    reject();
}

void EditDialog::reject() {
    // Qt sends Esc and the close box through reject() as well, so cancelled() belongs here and not
    // in cmdStorno_Click, where those two ways out would miss it.
    cancelled();
    QDialog::reject();
}

}  // namespace velinor::ui
