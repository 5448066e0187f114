#pragma once

#include <QAbstractTableModel>
#include <vector>

namespace velinor::data {
class RecordSource;
}
namespace velinor::kinds {
struct Kind;
}

namespace velinor::ui {

// A designed grid column: its header caption and the field it shows.
struct GridColumn {
    QString caption;
    QString field;
    QString unit = {};  // after each value: a measured value's ("MΩ")
};
// A list's columns as a kind declares them: each field it shows (not what
// the database derives), in its order, under its caption.
std::vector<GridColumn> listColumns(const kinds::Kind& kind);

// The rows of a record source's current result for a grid. Values are read
// when a cell is painted, so a million records cost nothing until shown.
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    RecordsetModel(data::RecordSource& source, std::vector<GridColumn> columns, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Takes the record source's current result, keeping the designed columns.
    void rebind();
    int columnOfField(const QString& field) const;  // -1 when none shows it
    // Whether the column shows a text (not a date, a price or a number).
    bool showsText(int column) const;
    void setCaption(int column, const QString& caption);
    const GridColumn& column(int i) const { return columns_[size_t(i)]; }

  private:
    data::RecordSource& source_;
    std::vector<GridColumn> columns_;
    std::vector<int> fieldIndex_;  // recordset field of each column, -1 if absent
    int rows_ = 0;
    int markedRow_ = -1;  // the row whose selector shows the current record
};

}  // namespace velinor::ui
