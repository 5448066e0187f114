#pragma once

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <map>
#include <vector>

#include "ModeLook.h"
#include "ui/services/MessageBox.h"

namespace velinor::data {
class Recordset;
class Value;
struct Change;
}  // namespace velinor::data

namespace velinor::records {
class Records;
}

namespace velinor::ui {

class ListWindow;

// What an edit dialog is opened for.
enum class EditPurpose { Add, Edit };

enum class BoxKind {
    Line,    // a one-line text box
    Note,    // a multi-line note box: Enter presses OK, Ctrl+Enter starts a line
    Date,    // a date picker
    Masked,  // a masked edit box
};

// One box of an edit dialog and the field of the record it shows and saves.
struct EditBox {
    QString box;          // object name: "txtzadání(2)"
    QString label;        // object name of its caption label: "Label1(11)"
    QString caption;      // "Ulice:"
    QString field;        // empty: the dialog fills and reads the box itself
    int maxLength = 0;    // 0: no limit
    QString marker = {};  // put into the box when it is empty at saving ("***", "0")
    BoxKind kind = BoxKind::Line;
    qreal points = 0;   // font size; 0: the dialog's
    bool wide = false;  // the box spans the whole dialog, above the notes
};

struct EditValues {
    QString dialog;
    QString caption;  // as designed; the add command may set another
    QSize twipsSize;
    QString icon = {};
    std::vector<EditBox> boxes;  // top to bottom; note boxes stand to the right
    enum class Layout {
        Form,         // captions beside their boxes, notes to the right
        LabelsAbove,  // captions above their boxes
        Custom,       // the dialog places the controls itself, then calls finishLayout()
    } layout = Layout::Form;
    // After a save the list's counter is refreshed (a moment later).
    bool countsAfterSave = false;
};

// A refusal of the OK button: when `refuses` says so, its notice is shown
// and the dialog stays open with what the user typed.
struct EditCheck {
    std::function<bool()> refuses;
    Notice notice;
};

// The edit dialogs' pattern: the current record copied into the boxes, the
// checks in their order, the empty-field markers, and the save through the
// list's recordset. An add reaches the file whole, in one statement, or not at
// all. A dialog states its table of boxes and its checks; where it differs it
// overrides a step. It is handed the list whose records it adds or edits.
class EditDialog : public QDialog {
    Q_OBJECT
  public:
    EditDialog(const EditValues& values, ListWindow& list, EditPurpose purpose);
    // A dialog over no list: it adds to (or edits) `target`, a recordset of
    // the run's records, as another list's rules want (a company added from
    // an order).
    EditDialog(const EditValues& values, records::Records& records, data::Recordset& target,
               EditPurpose purpose);

    // Copies the current record, as stored now, into the boxes, unless the
    // dialog adds. A field without a value leaves its box empty. Without a
    // current record: the unexpected-error box, and the dialog opens all the
    // same. A record another user deleted meanwhile: a box says so, and the
    // dialog is not shown (nothingToShow).
    virtual void load();
    bool nothingToShow() const { return recordGone_; }
    // The OK button: the checks, the markers, the save; the dialog closes. A
    // record another user changed or deleted since the dialog read it is not
    // saved: a box says so, and the dialog stays with what was typed, to be
    // closed.
    void save();
    // Storno, Esc and the close box.
    void reject() override;

    const EditValues& values() const { return values_; }
    // The controls by object name; throws std::out_of_range for an unknown name.
    QWidget* box(const QString& name) const;
    QLabel* label(const QString& name) const;
    template <class T>
    T* boxAs(const QString& name) const {
        return dynamic_cast<T*>(box(name));
    }
    QString boxText(const QString& name) const;
    void setBoxText(const QString& name, const QString& text);

    // The list the dialog is over; only for a dialog made over one.
    ListWindow& list() const { return *list_; }
    records::Records& runRecords() const { return records_; }
    EditPurpose purpose() const { return purpose_; }
    // Shows the boxes as an operating mode's look wants them: a renamed
    // field's caption, a left-out field's box and caption hidden.
    void applyLook(const ModeLook& look);
    // What another user did to the record meanwhile, said in a line of the
    // dialog (hidden while nothing happened).
    QString othersChangeText() const;

  signals:
    void saved();

  protected:
    // The recordset the dialog reads and writes: its list's.
    data::Recordset& records() const;
    // Whether OK appends a new record (else it rewrites the current one): an
    // add does, unless the list has appended it already.
    virtual bool appendsOnSave() const { return purpose_ == EditPurpose::Add; }
    // Whether the opening copies the current record in: an edit does.
    bool copiesIn() const { return purpose_ == EditPurpose::Edit; }
    // The refusals before the markers are put in, and after.
    virtual std::vector<EditCheck> checks() { return {}; }
    virtual std::vector<EditCheck> checksAfterMarkers() { return {}; }
    // Fields beyond the table, set in the same save.
    virtual void storeMore(data::Recordset&) {}
    // What Storno, Esc and the close box do before the dialog closes.
    virtual void cancelled() {}
    QGridLayout* form() const { return form_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    // Finishes the layout; a dialog with its own layout calls it at the end of
    // its constructor.
    void finishLayout();

  private:
    // Over a list, or (without one) over `target`.
    EditDialog(const EditValues& values, ListWindow* list, records::Records& records,
               data::Recordset* target, EditPurpose purpose);
    void followChange(const data::Change& change);
    void countLater();
    bool refused(const std::vector<EditCheck>& checksToMake);
    void putMarkers();
    // Puts a stored value into its box; false when the box cannot show it whole.
    bool showValue(const EditBox& design, const data::Value& value);

    EditValues values_;
    ListWindow* list_ = nullptr;
    records::Records& records_;
    data::Recordset* target_ = nullptr;
    EditPurpose purpose_;
    bool recordGone_ = false;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    std::map<QString, QWidget*> boxes_;
    // The boxes that could not show their field, with the text they showed instead.
    std::map<QString, QString> unshown_;
    std::map<QString, QLabel*> labels_;
    QGridLayout* form_;
    QLabel* othersChange_;
};

}  // namespace velinor::ui
