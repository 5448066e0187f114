#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

#include "Database.h"
#include "Recordset.h"

namespace velinor::data {

// Binds a database connection (handed to it, never looked up) and a
// record-source text (a table name or a SELECT of the dialect) to a
// recordset. The windows' bars, grids and bound labels follow its signals.
class RecordSource : public QObject {
    Q_OBJECT
  public:
    explicit RecordSource(QObject* parent = nullptr);
    ~RecordSource() override;

    void setDatabase(std::shared_ptr<Database> database) { database_ = std::move(database); }
    const std::shared_ptr<Database>& database() const { return database_; }
    // Takes effect at the next Refresh.
    void setRecordSource(const QString& text) { recordSourceText_ = text; }
    const QString& recordSource() const { return recordSourceText_; }

    // Runs the text against the database and makes the first record current. On
    // failure the source holds no result and the DataError is rethrown.
    void Refresh();
    // Reads the result again as others' changes left it, keeping the current
    // record, the text and its order (Recordset::requery); false when an
    // edit under way holds it back.
    bool requery();
    bool hasRecordset() const { return recordset_ != nullptr; }
    // Throws DataError when no refresh has succeeded.
    Recordset& recordset() const;

  signals:
    void Reposition();
    void refreshed();
    void rowChanged(int row);
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowsReset();  // many rows went at once
    // More of the key list came in (after the first screen): these rows.
    void rowsAboutToArrive(int first, int last);
    void rowsArrived();
    // The whole key list is in: the count is known.
    void keysComplete();

  private:
    // Reads a part of the key list while the program waits for the user.
    void readMoreKeys();

    std::shared_ptr<Database> database_;
    QTimer keysTimer_;
    QString recordSourceText_;
    std::unique_ptr<Recordset> recordset_;
};

}  // namespace velinor::data
