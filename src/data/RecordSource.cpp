#include "RecordSource.h"

#include "DataError.h"

namespace velinor::data {

RecordSource::RecordSource(QObject* parent) : QObject(parent) {}
RecordSource::~RecordSource() = default;

void RecordSource::Refresh() {
    recordset_.reset();
    try {
        auto db = Database::open(database_);
        recordset_ = std::make_unique<Recordset>(db, translateDialect(recordSourceText_, *db));
    } catch (const DataError&) {
        emit refreshed();
        throw;
    }
    RecordsetEvents events;
    events.repositioned = [this] { emit Reposition(); };
    events.rowChanged = [this](int row) { emit rowChanged(row); };
    events.rowAboutToBeInserted = [this](int row) { emit rowAboutToBeInserted(row); };
    events.rowInserted = [this](int row) { emit rowInserted(row); };
    events.rowAboutToBeRemoved = [this](int row) { emit rowAboutToBeRemoved(row); };
    events.rowRemoved = [this](int row) { emit rowRemoved(row); };
    events.rowsReset = [this] { emit rowsReset(); };
    recordset_->setEvents(std::move(events));
    emit refreshed();
    emit Reposition();
}

Recordset& RecordSource::recordset() const {
    if (!recordset_) throw DataError(QStringLiteral("Záznamy nejsou načteny."));
    return *recordset_;
}

}  // namespace velinor::data
