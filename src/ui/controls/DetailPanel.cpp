/*
 * Builds a form from a table of lines: an item becomes a caption, a bound label and perhaps a
 * suffix in the grid of its column, and the note box gets its own two rows. The constructor does
 * the whole layout and fills three maps, one by field and two by object name, through which the
 * other methods find the controls later. The maps hold plain pointers; the panel owns the widgets
 * as their Qt parent.
 */
#include "DetailPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace velinor::ui {

namespace {
// Fits maps of pointers only, since a miss gives nullptr; find, unlike operator[], adds no entry
// for an unknown name.
template <class Map>
typename Map::mapped_type lookup(const Map& map, const QString& name) {
    const auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}
}  // namespace

DetailPanel::DetailPanel(data::RecordSource& source, const std::vector<DetailItem>& items,
                         const DetailNote& note, QWidget* parent)
    : QWidget(parent) {
    // Each column lays out its own lines, so a tall note in one does not
    // spread the lines of the other.
    auto* columns = new QHBoxLayout(this);
    std::vector<QGridLayout*> grids;
    // Grids are made up to the asked index: if the first item names column 1, grids 0 and 1 are
    // both added, so the left one keeps its place. The index must not be negative.
    const auto column = [&](int index) {
        while (int(grids.size()) <= index) {
            grids.push_back(new QGridLayout);
            grids.back()->setHorizontalSpacing(10);
            // The spare width goes to the empty fourth cell, which keeps caption, value and suffix
            // close together.
            grids.back()->setColumnStretch(3, 1);
            columns->addLayout(grids.back(), 1);
        }
        return grids[size_t(index)];
    };
    const auto caption = [&](const QString& text, const QString& name, const QString& field) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name.isEmpty() ? QStringLiteral("lbl") + field : name);
        captions_[label->objectName()] = label;
        return label;
    };
    for (const DetailItem& item : items) {
        QLabel* title = caption(item.caption, item.captionLabel, item.field);
        auto* value = new BoundLabel(source, item.field, this);
        value->setObjectName(item.valueLabel);
        value->setAccessibleName(item.caption);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        title->setBuddy(value);
        values_[item.valueLabel] = value;
        // With two items on one field the later replaces the earlier here, so hideField and
        // retitleField reach only the last.
        lines_[item.field] = {title, value};
        column(item.column)->addWidget(title, item.row, 0);
        column(item.column)->addWidget(value, item.row, 1);
        if (!item.suffix.isEmpty()) {
            auto* after = new QLabel(item.suffix, this);
            after->setObjectName(item.suffixLabel);
            captions_[item.suffixLabel] = after;
            column(item.column)->addWidget(after, item.row, 2);
        }
    }
    QLabel* noteTitle = caption(note.caption, note.captionLabel, note.field);
    note_ = new BoundTextBox(source, note.field, this);
    note_->setObjectName(note.box);
    note_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    note_->setAccessibleName(note.caption);
    noteTitle->setBuddy(note_);
    column(note.column)->addWidget(noteTitle, note.row, 0, 1, 4);
    column(note.column)->addWidget(note_, note.row + 1, 0, 1, 4);
    column(note.column)->setRowStretch(note.row + 1, 1);
    for (QGridLayout* grid : grids)
        if (grid != column(note.column)) grid->setRowStretch(grid->rowCount(), 1);
}

BoundLabel* DetailPanel::valueLabel(const QString& name) const {
    return lookup(values_, name);
}

QLabel* DetailPanel::captionLabel(const QString& name) const {
    return lookup(captions_, name);
}

void DetailPanel::hideField(const QString& field) {
    if (const auto it = lines_.find(field); it != lines_.end()) {
        it->second.caption->hide();
        it->second.value->hide();
    }
}

void DetailPanel::retitleField(const QString& field, const QString& caption) {
    if (const auto it = lines_.find(field); it != lines_.end())
        it->second.caption->setText(caption);
}

}  // namespace velinor::ui
