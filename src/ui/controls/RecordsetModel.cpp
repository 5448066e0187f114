/*
 * Presents a record source's result as a Qt table model, driven by the source's signals. Each pair
 * of signals before and after a change becomes Qt's begin and end calls, and rows_ changes between
 * the two, so the count agrees with what the views were told. rebind takes over a whole new result
 * and finds the recordset field of each column; data then reads single cells through that index.
 */
#include "RecordsetModel.h"

#include "data/DataError.h"
#include "data/RecordSource.h"
#include "data/Recordset.h"
#include "data/TranslatedQuery.h"
#include "kinds/Kind.h"

namespace velinor::ui {

std::vector<GridColumn> listColumns(const kinds::Kind& kind) {
    std::vector<GridColumn> columns;
    for (const kinds::Field& field : kind.fields)
        if (!field.derived) columns.push_back({field.shownCaption(), field.name, field.unit});
    return columns;
}

RecordsetModel::RecordsetModel(data::RecordSource& source, std::vector<GridColumn> columns,
                               QObject* parent)
    : QAbstractTableModel(parent), source_(source), columns_(std::move(columns)) {
    // Nothing is bound yet: the model has no rows until the source signals a result or rebind is
    // called.
    fieldIndex_.assign(columns_.size(), -1);
    connect(&source, &data::RecordSource::refreshed, this, &RecordsetModel::rebind);
    connect(&source, &data::RecordSource::rowsReset, this, &RecordsetModel::rebind);
    connect(&source, &data::RecordSource::rowAboutToBeInserted, this,
            [this](int row) { beginInsertRows({}, row, row); });
    connect(&source, &data::RecordSource::rowInserted, this, [this] {
        ++rows_;
        endInsertRows();
    });
    connect(&source, &data::RecordSource::rowsAboutToArrive, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(&source, &data::RecordSource::rowsArrived, this, [this] {
        // The recordset must by now have grown by just the announced range: after rows 200 to 399
        // were announced, the count goes from 200 to 400.
        rows_ = source_.recordset().knownCount();
        endInsertRows();
    });
    connect(&source, &data::RecordSource::rowAboutToBeRemoved, this,
            [this](int row) { beginRemoveRows({}, row, row); });
    connect(&source, &data::RecordSource::rowRemoved, this, [this] {
        --rows_;
        endRemoveRows();
    });
    connect(&source, &data::RecordSource::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
    // Only the row selectors of the rows that lost and gained the mark repaint.
    connect(&source, &data::RecordSource::Reposition, this, [this] {
        const int now = source_.hasRecordset() ? source_.recordset().AbsolutePosition() : -1;
        // The old mark may lie past the end after a removal or a reset, hence the check against
        // rows_. A move from row 3 to row 5 repaints those two.
        for (int row : {markedRow_, now})
            if (row >= 0 && row < rows_) emit headerDataChanged(Qt::Vertical, row, row);
        markedRow_ = now;
    });
}

void RecordsetModel::rebind() {
    beginResetModel();
    rows_ = 0;
    // A new result may order its fields differently or lack some, so the old indexes are dropped;
    // a column without a field stays in the grid with empty cells.
    fieldIndex_.assign(columns_.size(), -1);
    if (source_.hasRecordset()) {
        const data::Recordset& rs = source_.recordset();
        rows_ = rs.knownCount();  // the rest as the key list comes in
        for (size_t c = 0; c < columns_.size(); ++c)
            fieldIndex_[c] = rs.fieldIndex(columns_[c].field);
    }
    endResetModel();
}

int RecordsetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int RecordsetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const int field = fieldIndex_[size_t(index.column())];
    if (field < 0 || !source_.hasRecordset()) return {};
    try {
        QString text = source_.recordset().valueAt(index.row(), field).toText();
        // The two-character break goes first, so "a\r\nb" becomes "a b" with no stray carriage
        // return. A tooltip keeps its line breaks.
        if (role == Qt::DisplayRole)
            text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
        const QString& unit = columns_[size_t(index.column())].unit;
        // A value "5" with the unit "MΩ" shows "5 MΩ"; an empty value stays empty, without a lone
        // unit.
        return text.isEmpty() || unit.isEmpty() ? text : text + u' ' + unit;
    } catch (const data::DataError&) {
        // A failed read leaves the cell empty, as an exception must not pass through Qt's
        // painting.
        return {};
    }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return columns_[size_t(section)].caption;
    // The row selector marks the current record.
    const bool current =
        source_.hasRecordset() && source_.recordset().AbsolutePosition() == section;
    return current ? QStringLiteral("▶") : QString();
}

bool RecordsetModel::showsText(int column) const {
    const int field =
        column >= 0 && column < int(fieldIndex_.size()) ? fieldIndex_[size_t(column)] : -1;
    if (field < 0 || !source_.hasRecordset()) return false;
    // The kind comes from the query's columns, not from values, so an empty result answers too.
    // The recordset's field index is used for them, so both must have the same order.
    const auto& fields = source_.recordset().query().columns;
    return field < int(fields.size()) && fields[size_t(field)].kind == data::FieldKind::Text;
}

int RecordsetModel::columnOfField(const QString& field) const {
    // Case is ignored, and of two columns on one field the first is given.
    for (size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].field.compare(field, Qt::CaseInsensitive) == 0) return int(c);
    return -1;
}

void RecordsetModel::setCaption(int column, const QString& caption) {
    // The column must exist, as nothing checks it here. The signal has the views read the caption
    // again.
    columns_[size_t(column)].caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

}  // namespace velinor::ui
