#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

#include "data/Change.h"
#include "data/Database.h"
#include "data/DatabaseAddress.h"

class QSocketNotifier;

namespace velinor::data {
class Recordset;
}

namespace velinor::records {

// The records of one run: the database connection, opened once and handed
// down to every list, dialog and tool, and the change channel. After every
// commit of this program (queued, so that the writer finishes first) and of
// others, `changed` says which table, which records and what kind of change:
// a server's tables send notices that arrive on the connection's socket (no
// request is made for them); a file's data version is looked at once a
// second while any list watches.
class Records : public QObject {
    Q_OBJECT
  public:
    // The records of a connection already open.
    explicit Records(std::shared_ptr<data::Database> connection, QObject* parent = nullptr);
    // The records at this address, connected when first needed; a failed
    // connection is tried again at the next need.
    explicit Records(data::DatabaseAddress address, QObject* parent = nullptr);
    ~Records() override;
    static std::shared_ptr<Records> open(const data::DatabaseAddress& address) {
        return std::make_shared<Records>(address);
    }

    // The connection of the run; throws DataError when it cannot be opened.
    const std::shared_ptr<data::Database>& connection();
    data::Database& database() { return *connection(); }
    const data::DatabaseAddress& address() const { return address_; }
    // A recordset of a record-source text of the dialect.
    std::unique_ptr<data::Recordset> recordset(const QString& text);

    // While anything watches (an open list, a dialog), others' changes are
    // looked for; the first watch starts it. Each watch() is ended by one
    // unwatch().
    void watch();
    void unwatch();
    bool isWatching() const { return watchers_ > 0; }
    // Looks for others' changes now (the timer and the socket do it).
    void lookForChanges();

    // How often a file is looked at while watched (1 s). Tests shorten it.
    static void setLookInterval(int milliseconds);
    // How often a cut server connection is tried again while watched (1 s).
    static void setReconnectInterval(int milliseconds);
    // How long after this program's last change its log is folded into the
    // file (3 s).
    static void setFoldDelay(int milliseconds);

    // While watched: whether others' changes cannot be heard because the
    // server's connection is cut; it is connected anew at each look.
    bool isCut() const { return cut_; }

  signals:
    void changed(const data::Change& change);
    void cutChanged(bool cut);

  private:
    void followSocket();
    void listen();
    void startWatching();
    void setCut(bool cut);
    // While cut, one step of connecting anew, then a look.
    void reconnectStep();

    data::DatabaseAddress address_;
    std::shared_ptr<data::Database> db_;
    int watchers_ = 0;
    bool cut_ = false;
    QTimer timer_;
    QTimer reconnectTimer_;                // while cut
    QTimer foldTimer_;                     // folds the log a moment after this program's changes
    QSocketNotifier* notifier_ = nullptr;  // on the server's socket, while watched
};

}  // namespace velinor::records
