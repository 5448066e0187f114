/*
 * Answers size questions about a grid's headers cheaply: the column header keeps its last size
 * hint together with a list of what it was measured for, and the row header has fixed sizes.
 */
#include "GridHeader.h"

#include <QEvent>

namespace velinor::ui {

GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

QStringList GridHeader::measured() const {
    QStringList captions;
    if (!model()) return captions;
    // A hidden section leaves an empty entry, so the others keep their positions in the
    // comparison.
    for (int section = 0; section < count(); ++section)
        captions << (isSectionHidden(section)
                         ? QString()
                         : model()->headerData(section, orientation()).toString());
    captions << QString::number(isSortIndicatorShown() ? sortIndicatorSection() : -1);
    return captions;
}

QSize GridHeader::sizeHint() const {
    QStringList now = measured();
    // size_ is invalid at first and after a font or style change, which the captions alone would
    // not reveal.
    if (!size_.isValid() || now != measuredFor_) {
        size_ = QHeaderView::sizeHint();
        measuredFor_ = std::move(now);
    }
    return size_;
}

void GridHeader::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        size_ = QSize();
    QHeaderView::changeEvent(event);
}

RowSelectors::RowSelectors(int width, int rowHeight, QWidget* parent)
    : QHeaderView(Qt::Vertical, parent), width_(width), rowHeight_(rowHeight) {
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultSectionSize(rowHeight);
    setFixedWidth(width);
}

}  // namespace velinor::ui
