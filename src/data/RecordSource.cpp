#include "RecordSource.h"

#include "DataError.h"

namespace velinor::data {

RecordSource::RecordSource(QObject* parent) : QObject(parent) {}
RecordSource::~RecordSource() = default;

void RecordSource::Refresh() {
    recordset_.reset();
    try {
        if (!database_) throw DataError(QStringLiteral("Není otevřena žádná databáze."));
        database_->checkStillThere();
        recordset_ =
            std::make_unique<Recordset>(database_, translateDialect(recordSourceText_, *database_));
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

bool RecordSource::requery() {
    return recordset_ && recordset_->requery();
}

Recordset& RecordSource::recordset() const {
    if (!recordset_) throw DataError(QStringLiteral("Záznamy nejsou načteny."));
    return *recordset_;
}

}  // namespace velinor::data
