#pragma once

#include <QTableView>
#include <vector>

#include "RecordsetModel.h"

namespace velinor::ui {

// The read-only grid bound to a record source: designed columns, row selectors,
// a click makes that record current, a move of the source moves the row.
class DataGrid : public QTableView {
    Q_OBJECT
  public:
    DataGrid(data::RecordSource& source, std::vector<GridColumn> columns,
             QWidget* parent = nullptr);

    // The grid's column that shows a field; its caption and visibility can be set.
    class Column {
      public:
        Column(DataGrid* grid, int index) : grid_(grid), index_(index) {}
        QString caption() const;
        void setCaption(const QString& caption);
        bool visible() const;
        void setVisible(bool visible);
        int index() const { return index_; }

      private:
        DataGrid* grid_;
        int index_;
    };

    // Called right after the record source got a new text and was refreshed.
    void rebind();
    // Scrolls the grid sideways so that this column (of all designed ones) is in view.
    void showColumn(int column);
    // The arrow in the header of the column the list is sorted by (-1: none).
    void showSortIndicator(int column, bool descending);
    // The designed column of the current cell (0 without one).
    int currentColumn() const;
    // The widths of all designed columns, hidden ones included, as designed
    // or as the user dragged them (without what an enlarged window adds);
    // widths for another set of columns are not taken.
    const std::vector<int>& columnWidths() const { return widths_; }
    void setColumnWidths(const std::vector<int>& widths);
    // Throws std::out_of_range when no designed column shows the field.
    Column column(const QString& field);
    // The columns the grid shows, in the order shown, with their captions.
    std::vector<GridColumn> shownColumns() const;
    RecordsetModel& recordsetModel() const { return *model_; }

  signals:
    // A click on a column header, with the 0-based index among all designed
    // columns, hidden ones included.
    void headerClicked(int column);
    // Enter or a double-click on a record: the user wants it opened.
    void openRequested();

  protected:
    // A grid wider than its columns shares the room out among its text columns.
    void resizeEvent(QResizeEvent* event) override;
    // Enter opens the current record.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void followSource();
    void restoreLayout();
    // The columns' widths and what each gets of the room to spare.
    void applyWidths();
    // What each column gets beyond its width while the grid has room to spare.
    void shareOutRoom();

    data::RecordSource& source_;
    RecordsetModel* model_;
    std::vector<bool> hidden_;
    std::vector<int> widths_;
    std::vector<int> extra_;     // the room each column gets beyond widths_
    std::vector<bool> dragged_;  // dragged by the user: keeps its width
    bool applyingWidths_ = false;
    bool syncing_ = false;
    int lastColumn_ = 0;  // the current cell's column, kept while the rows are read anew
};

}  // namespace velinor::ui
