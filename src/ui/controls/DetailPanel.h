#pragma once

#include <QWidget>
#include <map>
#include <vector>

#include "BoundControls.h"

namespace velinor::ui {

// One line of a detail tab: a caption and beside it a label bound to a field.
struct DetailItem {
    QString caption;            // "Podnik:"
    QString captionLabel = {};  // its object name; empty: "lbl" and the field
    QString valueLabel;         // "Label13"
    QString field;              // "Podnik"
    int column = 0;             // 0 the left column, 1 the right one
    int row = 0;
    QString suffix = {};       // a caption after the value ("( KČ )")
    QString suffixLabel = {};  // its object name
};

// The multi-line note box of a detail tab, under its caption.
struct DetailNote {
    QString caption;  // "Poznámky:"
    QString captionLabel = {};
    QString box;    // "txtpozn"
    QString field;  // "Poznámka"
    int column = 1;
    int row = 0;  // where its caption stands; the box fills the rest of the column
};

// The current record shown field by field in bound labels and a note box, as
// the lists' detail tabs show it; configured by a table of its lines.
class DetailPanel : public QWidget {
    Q_OBJECT
  public:
    DetailPanel(data::RecordSource& source, const std::vector<DetailItem>& items,
                const DetailNote& note, QWidget* parent = nullptr);

    // The controls by object name; null for an unknown name.
    BoundLabel* valueLabel(const QString& name) const;
    QLabel* captionLabel(const QString& name) const;
    BoundTextBox* noteBox() const { return note_; }
    // The line of a field: its caption and value; hidden or retitled together.
    void hideField(const QString& field);
    void retitleField(const QString& field, const QString& caption);

  private:
    struct Line {
        QLabel* caption;
        BoundLabel* value;
    };
    std::map<QString, Line> lines_;  // by field
    std::map<QString, BoundLabel*> values_;
    std::map<QString, QLabel*> captions_;
    BoundTextBox* note_;
};

}  // namespace velinor::ui
