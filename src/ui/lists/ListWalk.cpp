/*
 * Reads a list's rows by number, leaving the recordset's own position where it is. The walk hands
 * its visitor one view for each row and keeps a ChangeHold until it returns, so no change from
 * elsewhere is shown in between.
 */
#include "ListWalk.h"

#include <QCoreApplication>
#include <QPointer>

#include "ListWindow.h"
#include "data/DataError.h"

namespace velinor::ui {

namespace {
// Records between two runs of pending window events: a few milliseconds of work.
constexpr int kRecordsBetweenEvents = 4096;
}  // namespace

data::Value RecordView::value(const QString& field) const {
    const int index = recordset_.fieldIndex(field);
    if (index < 0) throw data::DataError(QStringLiteral("Pole „%1“ v dotazu není.").arg(field));
    return recordset_.valueAt(row_, index);
}

RecordView currentRecord(const ListWindow& list) {
    const data::Recordset& rs = list.recordset();
    if (rs.AbsolutePosition() < 0) throw data::DataError(QStringLiteral("Žádný aktuální záznam."));
    return RecordView(rs, rs.AbsolutePosition());
}

WalkEnd walkShownRecords(ListWindow& list, const std::function<void(const RecordView&)>& visit,
                         QEventLoop::ProcessEventsFlags events) {
    // The rows walked are the rows the walk started with.
    const ListWindow::ChangeHold hold(list);
    QPointer<ListWindow> window(&list);
    const bool wasVisible = list.isVisible();
    const auto closed = [&] { return !window || (wasVisible && !window->isVisible()); };
    const data::Recordset& rs = list.recordset();
    for (int row = 0; row < rs.RecordCount(); ++row) {
        // With 10000 records events run before rows 4096 and 8192; a list of up to 4096 records
        // runs none.
        if (row > 0 && row % kRecordsBetweenEvents == 0) {
            QCoreApplication::processEvents(events);
            // Leaves before rs is read again, as it may have gone with the window.
            if (closed()) return WalkEnd::Stopped;
        }
        visit(RecordView(rs, row));
    }
    return WalkEnd::Done;
}

}  // namespace velinor::ui
