#include "Records.h"

#include <QSocketNotifier>

#include "data/DataError.h"
#include "data/Recordset.h"

namespace velinor::records {

namespace {
int& lookInterval() {
    static int milliseconds = 1000;
    return milliseconds;
}
int& reconnectInterval() {
    static int milliseconds = 1000;
    return milliseconds;
}
int& foldDelay() {
    static int milliseconds = 3000;
    return milliseconds;
}
}  // namespace

void Records::setLookInterval(int milliseconds) {
    lookInterval() = milliseconds;
}

void Records::setReconnectInterval(int milliseconds) {
    reconnectInterval() = milliseconds;
}

void Records::setFoldDelay(int milliseconds) {
    foldDelay() = milliseconds;
}

Records::Records(std::shared_ptr<data::Database> connection, QObject* parent)
    : Records(connection->address(), parent) {
    db_ = std::move(connection);
    listen();
}

Records::Records(data::DatabaseAddress address, QObject* parent)
    : QObject(parent), address_(std::move(address)) {
    connect(&timer_, &QTimer::timeout, this, &Records::lookForChanges);
    connect(&reconnectTimer_, &QTimer::timeout, this, &Records::reconnectStep);
    // A program left open for days keeps its file whole too: what it saved
    // is in velinor.mdb a moment later, not only in the log beside it.
    foldTimer_.setSingleShot(true);
    connect(&foldTimer_, &QTimer::timeout, this, [this] {
        try {
            if (db_ && db_->isIdle()) db_->foldLog();
        } catch (const data::DataError&) {
            // Folded at the next change or at the close.
        }
    });
}

Records::~Records() {
    if (db_) db_->setChangeListener({});
}

void Records::listen() {
    // Heard after the writer has finished what it does with its change; by
    // no one when nothing watches (a tool).
    db_->setChangeListener([this](const data::Change& change) {
        if (watchers_ == 0) return;
        QMetaObject::invokeMethod(
            this,
            [this, change] {
                foldTimer_.start(foldDelay());
                emit changed(change);
            },
            Qt::QueuedConnection);
    });
}

const std::shared_ptr<data::Database>& Records::connection() {
    if (!db_) {
        db_ = data::Database::openUnshared(address_);
        listen();
        // Watched from the first read on, so that nothing committed after
        // it goes unheard.
        if (watchers_ > 0) startWatching();
    }
    return db_;
}

std::unique_ptr<data::Recordset> Records::recordset(const QString& text) {
    const auto& db = connection();
    return std::make_unique<data::Recordset>(db, data::translateDialect(text, *db));
}

void Records::watch() {
    if (watchers_++ > 0) return;
    timer_.start(lookInterval());
    if (db_) startWatching();  // else when connected
}

void Records::startWatching() {
    try {
        db_->watchOthersChanges();
    } catch (const data::DataError& error) {
        // The lists still show what they read; a reload shows more.
        qWarning("velinor: others' changes are not heard: %s", qPrintable(error.message()));
    }
    followSocket();
}

void Records::unwatch() {
    if (watchers_ == 0 || --watchers_ > 0) return;
    timer_.stop();
    reconnectTimer_.stop();
    cut_ = false;  // nobody left to tell
    delete notifier_;
    notifier_ = nullptr;
}

void Records::followSocket() {
    // A server connected anew has a socket of its own; a broken one has none.
    const int socket = db_->changeSocket();
    if (notifier_ && notifier_->socket() == socket) {
        notifier_->setEnabled(true);
        return;
    }
    delete notifier_;
    notifier_ = nullptr;
    if (socket < 0) return;
    notifier_ = new QSocketNotifier(socket, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &Records::lookForChanges);
}

void Records::setCut(bool cut) {
    if (cut_ == cut) return;
    cut_ = cut;
    if (cut) {
        // The socket it watched is closed, and its number may be reused.
        delete notifier_;
        notifier_ = nullptr;
        reconnectTimer_.start(reconnectInterval());
    } else {
        reconnectTimer_.stop();
    }
    emit cutChanged(cut);
}

void Records::reconnectStep() {
    if (!db_ || watchers_ == 0 || !db_->isCut()) {
        lookForChanges();  // connected meanwhile by a request
        return;
    }
    try {
        if (!db_->reconnectStep()) return;
    } catch (const data::DataError&) {
        return;
    }
    lookForChanges();
}

void Records::lookForChanges() {
    if (!db_) return;
    if (watchers_ > 0 && (cut_ || db_->isCut())) {
        // The reconnect timer connects it anew, a step at a time.
        if (db_->isCut()) {
            setCut(true);
            return;
        }
        // Heard again; what was missed comes as one change of everything.
        setCut(false);
        followSocket();
    }
    if (!db_->isIdle()) {
        // A request of this program is under way (a box about a silent
        // server runs the events meanwhile): what arrives is its answer. The
        // socket is left alone until the timer's next look.
        if (notifier_) notifier_->setEnabled(false);
        return;
    }
    std::vector<data::Change> changes;
    try {
        changes = db_->othersChanges();
    } catch (const data::DataError&) {
        return;  // the next request says what is wrong
    }
    if (watchers_ > 0) {
        followSocket();
        // Found broken just now (the server ended it): said at once.
        if (db_->isCut()) setCut(true);
    }
    for (const data::Change& change : changes) emit changed(change);
}

}  // namespace velinor::records
