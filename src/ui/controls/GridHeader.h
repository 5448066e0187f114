#pragma once

#include <QHeaderView>
#include <QStringList>

namespace velinor::ui {

// A grid's column header that measures its captions only when they change.
// Every reset of the grid's rows (a list read again, another user's change
// shown) has the view ask the header's size, and Qt's header then measures
// each caption's text anew: longer than reading a 200-record list again.
class GridHeader : public QHeaderView {
    Q_OBJECT
  public:
    explicit GridHeader(QWidget* parent);
    QSize sizeHint() const override;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    // What the size depends on: the shown captions and the sort indicator.
    QStringList measured() const;
    mutable QStringList measuredFor_;
    mutable QSize size_;
};

// A grid's row selectors: a narrow column of a fixed width and fixed row
// heights, so there is nothing to measure (Qt's header would measure every
// row's caption whenever the rows are reset).
class RowSelectors : public QHeaderView {
    Q_OBJECT
  public:
    RowSelectors(int width, int rowHeight, QWidget* parent);
    QSize sizeHint() const override { return {width_, rowHeight_}; }

  private:
    int width_, rowHeight_;
};

}  // namespace velinor::ui
