/*
 * Holds the current record set of a query text and passes its events on as Qt signals. Refresh
 * replaces the set and announces it; if its keys are not all read, a timer fetches them in parts
 * from the event loop, so the user can work meanwhile.
 */
#include "RecordSource.h"

#include "DataError.h"

namespace velinor::data {

namespace {
// Keys read at a time while the user can work: a few milliseconds of a file.
constexpr int kKeysPerPart = 50000;
}  // namespace

RecordSource::RecordSource(QObject* parent) : QObject(parent) {
    // With a zero interval each part waits its turn in the event loop, and single shot means that
    // the next part runs only if readMoreKeys starts the timer again.
    keysTimer_.setSingleShot(true);
    keysTimer_.setInterval(0);
    connect(&keysTimer_, &QTimer::timeout, this, &RecordSource::readMoreKeys);
}
RecordSource::~RecordSource() = default;

void RecordSource::Refresh() {
    keysTimer_.stop();
    // The old set goes before the new one is tried, so after a failure there is none and
    // recordset() throws.
    recordset_.reset();
    try {
        if (!database_) throw DataError(QStringLiteral("Není otevřena žádná databáze."));
        database_->checkStillThere();
        recordset_ =
            std::make_unique<Recordset>(database_, translateDialect(recordSourceText_, *database_));
    } catch (const DataError&) {
        // Listeners hear of a failed refresh too, before the caller gets the error, and can drop
        // the rows they showed.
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
    events.rowsAboutToArrive = [this](int first, int last) { emit rowsAboutToArrive(first, last); };
    events.rowsArrived = [this] { emit rowsArrived(); };
    events.keysCompleted = [this] { emit keysComplete(); };
    // The events are connected before the signals below, so whatever a listener does to the set in
    // response is already reported.
    recordset_->setEvents(std::move(events));
    emit refreshed();
    emit Reposition();
    if (recordset_->keysComplete())
        emit keysComplete();
    else
        keysTimer_.start();
}

void RecordSource::readMoreKeys() {
    if (!recordset_ || recordset_->keysComplete()) return;
    try {
        if (!recordset_->readMoreKeys(kKeysPerPart)) keysTimer_.start();
    } catch (const DataError&) {
        // Nobody waits for it: whatever needs the whole list reads it
        // again and says what went wrong.
    }
}

bool RecordSource::requery() {
    return recordset_ && recordset_->requery();
}

Recordset& RecordSource::recordset() const {
    if (!recordset_) throw DataError(QStringLiteral("Záznamy nejsou načteny."));
    return *recordset_;
}

}  // namespace velinor::data
