#pragma once

#include <QEventLoop>
#include <QString>
#include <functional>

#include "data/Value.h"

namespace velinor::data {
class Recordset;
}

namespace velinor::ui {

class ListWindow;

// One record of a list's current result, read where it stands in the list,
// without making it the current record.
class RecordView {
  public:
    RecordView(const data::Recordset& recordset, int row) : recordset_(recordset), row_(row) {}
    // Throws DataError when the result has no such field.
    data::Value value(const QString& field) const;
    int row() const { return row_; }

  private:
    const data::Recordset& recordset_;
    int row_;
};

// The list's current record as a view; throws DataError when none is current.
RecordView currentRecord(const ListWindow& list);

enum class WalkEnd { Done, Stopped };

// Visits every record the list shows, in list order, without moving its
// current record, so that the bar, the grid and the bound labels stay as they
// are. Every few thousand records pending window events run (with `events`),
// so the window repaints and can be closed; when it is closed, the walk stops.
WalkEnd walkShownRecords(
    ListWindow& list, const std::function<void(const RecordView&)>& visit,
    QEventLoop::ProcessEventsFlags events = QEventLoop::ExcludeUserInputEvents);

}  // namespace velinor::ui
