/*
 * Shows a recordset as a table and keeps the table's current row and the source's position equal
 * in both directions. A row change in the view moves the source, and the source's Reposition
 * signal comes back through followSource(); syncing_ stops the second from setting off the first.
 * The layout lives in per-column vectors for hiding, base width, extra width and dragging, indexed
 * by designed column, and the header is set from them. restoreLayout() applies both layout and
 * row, and runs after a model reset because the header and the current cell may have been reset
 * with it.
 */
#include "DataGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <stdexcept>

#include "GridHeader.h"
#include "data/DataError.h"
#include "data/RecordSource.h"
#include "ui/services/ErrorBox.h"

namespace velinor::ui {

DataGrid::DataGrid(data::RecordSource& source, std::vector<GridColumn> columns, QWidget* parent)
    : QTableView(parent), source_(source) {
    // Sized before the columns are moved into the model below, which may leave the vector empty.
    hidden_.assign(columns.size(), false);
    setHorizontalHeader(new GridHeader(this));
    setVerticalHeader(new RowSelectors(18, fontMetrics().height() + 6, this));
    model_ = new RecordsetModel(source, std::move(columns), this);
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(false);
    setWordWrap(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    widths_.assign(size_t(model_->columnCount()), 100);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::headerClicked);
    // A double-click opens a record (Enter too: keyPressEvent), a single
    // click never, whatever the desktop's setting of "activation".
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) emit openRequested();
    });
    // Tab leaves the grid; the arrows move within it.
    setTabKeyNavigation(false);
    extra_.assign(widths_.size(), 0);
    dragged_.assign(widths_.size(), false);
    // A column the user drags keeps the width dragged: no room is shared
    // out to it any more (until the list is opened again).
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) {
                // Only a width the user dragged counts. applyWidths() raises the flag around its
                // own resizing, and a width of 0 is what hiding a section reports.
                if (width <= 0 || applyingWidths_) return;
                widths_[size_t(column)] = width;
                extra_[size_t(column)] = 0;
                dragged_[size_t(column)] = true;
            });
    connect(model_, &QAbstractItemModel::modelReset, this, &DataGrid::restoreLayout);
    // While rows come and go the view shifts its current row by itself; that
    // is no click of the user and must not move the record source.
    for (auto about :
         {&QAbstractItemModel::rowsAboutToBeRemoved, &QAbstractItemModel::rowsAboutToBeInserted})
        connect(model_, about, this, [this] { syncing_ = true; });
    for (auto done : {&QAbstractItemModel::rowsRemoved, &QAbstractItemModel::rowsInserted})
        connect(model_, done, this, [this] {
            syncing_ = false;
            followSource();
        });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // An invalid index leaves the last column remembered, so that followSource() can
                // return to it once the rows are back.
                if (current.isValid()) lastColumn_ = current.column();
            });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (syncing_ || !current.isValid() || !source_.hasRecordset()) return;
                data::Recordset& rs = source_.recordset();
                // Ends the circle: after the source has moved, the row set by followSource()
                // already matches and no second move follows.
                if (rs.AbsolutePosition() == current.row()) return;
                try {
                    rs.moveTo(current.row());
                } catch (const data::DataError& error) {
                    ui::logError(this, QStringLiteral("move to the clicked record"), error);
                }
            });
    connect(&source, &data::RecordSource::Reposition, this, &DataGrid::followSource);
    restoreLayout();
}

void DataGrid::showColumn(int column) {
    if (column < 0 || column >= model_->columnCount() || model_->rowCount() == 0) return;
    // Without a current cell row() is -1, so the first row serves; only the column matters here.
    const int row = std::max(0, currentIndex().row());
    scrollTo(model_->index(row, column), QAbstractItemView::EnsureVisible);
}

void DataGrid::showSortIndicator(int column, bool descending) {
    horizontalHeader()->setSortIndicatorShown(column >= 0);
    horizontalHeader()->setSortIndicator(column,
                                         descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

int DataGrid::currentColumn() const {
    const int column = currentIndex().isValid() ? currentIndex().column() : lastColumn_;
    // The inner max gives the range 0 to 0 for a model without columns, where the upper bound
    // would otherwise be -1.
    return std::clamp(column, 0, std::max(0, model_->columnCount() - 1));
}

void DataGrid::setColumnWidths(const std::vector<int>& widths) {
    // A list of another length is ignored as a whole, while a zero or negative entry only leaves
    // that one column's width as it was. Drag marks are kept, so a dragged column still gets no
    // extra room.
    if (widths.size() != widths_.size()) return;
    for (size_t c = 0; c < widths.size(); ++c)
        if (widths[c] > 0) widths_[c] = widths[c];
    restoreLayout();
}

void DataGrid::restoreLayout() {
    applyWidths();
    followSource();
}

void DataGrid::applyWidths() {
    // The extra widths must be worked out before the loop adds them to the base widths; only the
    // base widths are handed out by columnWidths().
    shareOutRoom();
    applyingWidths_ = true;
    for (int c = 0; c < model_->columnCount(); ++c) {
        setColumnHidden(c, hidden_[size_t(c)]);
        horizontalHeader()->resizeSection(c, widths_[size_t(c)] + extra_[size_t(c)]);
    }
    applyingWidths_ = false;
}

void DataGrid::shareOutRoom() {
    // Cleared before any early return, so a grid that has become too narrow gives back the room
    // shared out earlier.
    std::fill(extra_.begin(), extra_.end(), 0);
    // The room beside the rows, a vertical scroll bar's width kept free for when one comes.
    const int room = maximumViewportSize().width() - verticalHeader()->width() -
                     verticalScrollBar()->sizeHint().width();
    int used = 0, textWidths = 0;
    std::vector<int> growing;
    for (int c = 0; c < int(widths_.size()); ++c) {
        // A hidden column neither uses room nor receives any, so hiding one frees its width for
        // the text columns.
        if (hidden_[size_t(c)]) continue;
        used += widths_[size_t(c)];
        if (model_->showsText(c) && !dragged_[size_t(c)]) {
            growing.push_back(c);
            textWidths += widths_[size_t(c)];
        }
    }
    const int spare = room - used;
    if (spare <= 0 || growing.empty() || textWidths <= 0) return;
    // In proportion to their widths: a subject's column grows more than a town's.
    int given = 0;
    for (const int c : growing) {
        // Room 600 with text columns of 200 and 100 and a number column of 100 leaves 200 to
        // spare: 200 * 200 / 300 gives 133 and 200 * 100 / 300 gives 66.
        extra_[size_t(c)] = spare * widths_[size_t(c)] / textWidths;
        given += extra_[size_t(c)];
    }
    // Integer division loses a few pixels; the last text column takes them, here 1, so that the
    // columns fill the room exactly.
    extra_[size_t(growing.back())] += spare - given;
}

void DataGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // The rows stay where the user scrolled them.
    applyWidths();
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        currentIndex().isValid()) {
        emit openRequested();
        // An accepted key does not travel on to the parent, where a dialog would press its default
        // button. Without a current cell Enter takes the base class's way.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::followSource() {
    // -1 stands for both no recordset and no current record.
    const int row = source_.hasRecordset() ? source_.recordset().AbsolutePosition() : -1;
    // The selection change below would otherwise reach the currentRowChanged handler and be taken
    // for a click.
    syncing_ = true;
    // The model may hold fewer rows than the source's position implies; then no row is selected.
    if (row >= 0 && row < model_->rowCount()) {
        // The column the user was in, also after the rows were read anew (a sort).
        const int column = currentColumn();
        const QModelIndex index = model_->index(row, column);
        selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    } else {
        selectionModel()->clearSelection();
    }
    syncing_ = false;
}

void DataGrid::rebind() {
    model_->rebind();
}

DataGrid::Column DataGrid::column(const QString& field) {
    const int index = model_->columnOfField(field);
    // The exception tells a wrong field name at once, instead of a Column with index -1 that would
    // later index the vectors out of range.
    if (index < 0) throw std::out_of_range("no grid column shows field " + field.toStdString());
    // The Column keeps a bare pointer to this grid and must not outlive it.
    return Column(this, index);
}

std::vector<GridColumn> DataGrid::shownColumns() const {
    std::vector<GridColumn> shown;
    for (int visual = 0; visual < int(hidden_.size()); ++visual) {
        // Walks the header by position on screen and maps back to the designed index, since the
        // two differ once sections have been moved.
        const int logical = horizontalHeader()->logicalIndex(visual);
        if (logical >= 0 && !hidden_[size_t(logical)]) shown.push_back(model_->column(logical));
    }
    return shown;
}

QString DataGrid::Column::caption() const {
    return grid_->model_->column(index_).caption;
}

void DataGrid::Column::setCaption(const QString& caption) {
    grid_->model_->setCaption(index_, caption);
}

bool DataGrid::Column::visible() const {
    return !grid_->hidden_[size_t(index_)];
}

void DataGrid::Column::setVisible(bool visible) {
    // hidden_ is the record of visibility that applyWidths() applies, so a column hidden directly
    // on the view would reappear at the next layout.
    grid_->hidden_[size_t(index_)] = !visible;
    grid_->restoreLayout();
}

}  // namespace velinor::ui
