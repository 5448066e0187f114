#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DialectTranslator.h"
#include "Value.h"

namespace velinor::data {

class Recordset;

// One field of the current record, by name or by 0-based position.
class Field {
  public:
    Field(Recordset* recordset, int index) : recordset_(recordset), index_(index) {}
    QString name() const;
    FieldKind kind() const;
    Value value() const;
    void setValue(const Value& value);

  private:
    Recordset* recordset_;
    int index_;
};

// What a recordset tells its record source.
struct RecordsetEvents {
    std::function<void()> repositioned;               // another record (or none) became current
    std::function<void(int)> rowChanged;              // a row's values were rewritten
    std::function<void(int)> rowAboutToBeInserted;    // a row is being appended at this index
    std::function<void(int)> rowInserted;             // … and now it is there
    std::function<void(int)> rowAboutToBeRemoved;     // the row at this index is being deleted
    std::function<void(int)> rowRemoved;              // … and now it is gone
    std::function<void()> rowsReset;                  // many rows went at once
    std::function<void(int, int)> rowsAboutToArrive;  // more of the key list: these rows
    std::function<void()> rowsArrived;                // … and now they are there
    std::function<void()> keysCompleted;              // the whole key list is in
};

// The result of a record-source text, kept as the ordered list of its row keys:
// appended rows stay at the end until the next refresh, and only the rows that
// are looked at are read, a block at a time.
//
// The first screen comes from an ordered, limited read, which costs the same
// however long the list is; the rest of the key list follows in parts
// (readMoreKeys, which the record source calls while the program waits for
// the user) or at once when anything needs the whole list: the count, a move
// past the keys known, a walk, a sum, any write.
class Recordset {
  public:
    Recordset(std::shared_ptr<Database> db, TranslatedQuery query);
    ~Recordset();

    void setEvents(RecordsetEvents events) { events_ = std::move(events); }

    // The records of the whole result (the key list read to its end first).
    int RecordCount() const;
    // The records known so far, without waiting for the rest of the key list.
    int knownCount() const { return int(keys_.size()); }
    bool keysComplete() const { return keysComplete_; }
    // Reads up to `rows` more keys of the result (a server sends the rest
    // at once); true when the whole key list is in. A first screen that no
    // longer heads the list (another user's change in between) is replaced
    // by the list as read, keeping the current record.
    bool readMoreKeys(int rows) const;
    int AbsolutePosition() const { return where_ == Where::Row ? pos_ : -1; }
    bool isEOF() const;
    bool isBOF() const;

    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    // Makes the record at a 0-based index current (a click in a grid).
    void moveTo(int index);

    // Reads the current record again from the database and keeps it as what
    // an edit starts from: a later Edit … Update of it saves only while the
    // stored record is still so. A record gone meanwhile leaves the result
    // and throws RecordConflict.
    void readForEdit();

    void AddNew();
    void Edit();
    // Saves an edit only while the stored record is as the edit read it (by
    // readForEdit, or as the list showed it); otherwise writes nothing,
    // shows the record as stored (or drops it when it is gone) and throws
    // RecordConflict.
    void Update();
    void CancelUpdate();
    // Deletes the current record; one another user deleted first leaves the
    // result too, and RecordConflict says so.
    void Delete();

    // Reads the result's keys again as the database holds them now (others'
    // changes), in the result's order: records appended since take their
    // place in it. The current record stays current; when it is gone, the
    // nearest one after it (else before it) is. False, and nothing done,
    // while an edit or a pending record is under way.
    bool requery();

    // Whether the record the last readForEdit read is still stored as read
    // (another user may have changed or deleted it since).
    enum class ReadRecordState { Unchanged, Changed, Gone };
    ReadRecordState readRecordState() const;
    // The key of that record; 0 when none was read.
    qint64 readRecordKey() const { return readKey_; }

    // Appends an empty record to this result only and makes it current. It
    // reaches the file when Edit … Update saves it, and never when it is
    // deleted first or the result is refreshed.
    void appendPending();
    bool isPending(int row) const;
    // Takes back the current record when it is pending (an add given up): it
    // goes, and the record current before it was appended is current again.
    void discardPending();
    // Deletes the records at these 0-based rows in one transaction: all of
    // them, or (when any fails) none. A current record that was deleted
    // leaves no record current, as Delete does; otherwise it stays current.
    void deleteRows(std::vector<int> rows);

    int fieldCount() const { return int(query_.columns.size()); }
    Field Fields(int index);
    Field Fields(const QString& name);
    int fieldIndex(const QString& name) const;  // -1 when there is none
    QString fieldName(int index) const;
    FieldKind fieldKind(int index) const;
    int fieldPlaces(int index) const;  // a decimal field's places
    bool fieldIsKey(int index) const;  // assigned by the engine, never written

    // A value of any row without moving (grids fetch what they show).
    Value valueAt(int row, int column) const;

    // The sum in haléře of a price field over every record of this result, as
    // the list shows them (appended records in, deleted ones out), without
    // moving; a record without a price counts as nothing. The file is read in
    // its own order, not the list's, which costs a fraction of a walk.
    // `progress` hears the records done now and then; when it answers false
    // the sum stops and gives nothing.
    std::optional<qint64> sumMoney(int column,
                                   const std::function<bool(int done)>& progress = {}) const;
    // Visits every record of this result once, as the list shows them, with
    // the values of `columns` in that order, without moving; read in the
    // file's own order, as the sum is. False when `progress` stopped it.
    bool scanShown(const std::vector<int>& columns,
                   const std::function<void(const std::vector<Value>&)>& visit,
                   const std::function<bool(int done)>& progress = {}) const;

    const TranslatedQuery& query() const { return query_; }

  private:
    friend class Field;
    enum class Where { BOF, Row, EOF_, Deleted };
    enum class EditMode { None, Edit, Add };

    struct Cell {
        CellKind kind;
        qint64 number;
        quint32 offset, length;
    };
    struct Block {
        int first = -1;  // index of its first row
        int rows = 0;
        std::vector<Cell> cells;  // rows × columns
        std::string text;         // the texts of the cells, one after another
        quint64 lastUse = 0;
        quint64 loaded = ~quint64(0);  // the columns read into the cells
    };

    std::vector<std::pair<int, Value>> assignments() const;
    void checkStorable(const std::vector<std::pair<int, Value>>& assignments) const;
    qint64 insertRecord(const std::vector<std::pair<int, Value>>& assignments);
    void updateRecord(const std::vector<std::pair<int, Value>>& assignments);
    std::string updateSql(const std::vector<std::pair<int, Value>>& assignments) const;
    Statement updateStatement(qint64 key, const std::vector<std::pair<int, Value>>& assignments,
                              const std::string& condition = {}) const;
    // Writes the edit in one request only if the record is stored exactly as
    // the edit read it; false, with nothing written, otherwise.
    bool updateIfUnchanged(qint64 key, const std::vector<std::pair<int, Value>>& assignments);
    // The stored fields of the record of this key, or nothing when it is gone.
    std::optional<std::vector<Value>> storedRecord(qint64 key) const;
    // … with its row locked until the transaction ends, and before it what a
    // change of these assignments (none for a delete) locks.
    std::optional<std::vector<Value>> lockedRecord(
        qint64 key, const std::vector<std::pair<int, Value>>& assignments) const;
    // The fields of a row read by rowsByKeySql.
    std::vector<Value> rowValues(const Statement& row) const;
    // Takes a row out of the result (it is gone from the database).
    // The shown records read in the file's order: `visit` is handed a
    // statement whose columns from 1 on are `columns`.
    bool scanShownRows(const std::vector<int>& columns,
                       const std::function<void(const Statement&)>& visit,
                       const std::function<bool(int done)>& progress) const;
    void dropRow(int row);
    void readFirstScreen(Statement& first);
    void readKeysWithFirstRows(const std::string& sql);
    // The first screen's rows, cached as the block a walk continues from.
    void keepFirstBlock(Block block);
    void completeKeys() const;
    void appendArrivedKeys(const std::vector<qint64>& keys) const;
    // Takes a key list read anew, keeping the current record (or the nearest
    // one after it, else before it) current.
    void adoptKeys(std::vector<qint64> keys);
    void checkColumn(int index) const;
    void requireCurrent() const;
    void moved(Where where, int pos);
    Value currentValue(int column) const;
    void setCurrentValue(int column, const Value& value);
    Block& blockFor(int row) const;
    void fetchBlock(Block& block, int first) const;
    bool fetchBlockInOrder(Block& block, int first) const;
    void copyRow(const Statement& statement, Block& block, int localRow) const;
    void readCell(const Statement& statement, Block& block, Cell& cell, int resultColumn) const;
    int findField(const QString& name) const;
    void dropWalk() const;
    void forgetCachedRows() const;
    Value cellValue(const Block& block, int row, int column) const;

    std::shared_ptr<Database> db_;
    TranslatedQuery query_;
    int blockRows_;
    // Grows as the key list comes in; see readMoreKeys.
    mutable std::vector<qint64> keys_;
    mutable bool keysComplete_ = true;
    mutable std::unique_ptr<Statement> keyReader_;
    // Keys known before the key list was read (the first screen's), and how
    // many of them it has read again; once it differs, the list as read.
    mutable int keysToCheck_ = 0;
    mutable int keysChecked_ = 0;
    mutable bool keysDiffer_ = false;
    mutable std::vector<qint64> keysAsRead_;
    qint64 pendingKeys_ = 0;     // pending rows made so far
    int rowBeforePending_ = -1;  // current when the last pending row was appended
    Where where_ = Where::BOF;
    int pos_ = 0;
    EditMode editMode_ = EditMode::None;
    std::vector<Value> buffer_;
    std::vector<bool> dirty_;
    // What the edit started from, to be found stored when it saves.
    std::vector<Value> editedFrom_;
    // The record as readForEdit read it last.
    qint64 readKey_ = 0;
    std::vector<Value> readValues_;
    RecordsetEvents events_;

    mutable std::vector<Block> cache_;
    mutable quint64 useCounter_ = 0;
    mutable std::unique_ptr<Statement> fetch_;
    mutable std::unique_ptr<Statement> one_;  // one record by key
    // A walk through the result in order reads the statement itself, block
    // after block, instead of seeking every row by key.
    mutable std::unique_ptr<Statement> walk_;
    mutable int walkNextRow_ = -1;
    mutable std::vector<int> walkFields_;  // the fields the walk's statement reads
    mutable qint64 walkChanges_ = 0;
    // Block 0 comes with the first screen, so a window showing the top of a
    // list holds no statement open; a walk starts with the next block.
    mutable int lastFetchedBlock_ = -2;
    // The columns asked for since the refresh: a walk reads only those.
    mutable quint64 wantedColumns_ = 0;
    mutable QString lastFieldName_;
    mutable int lastFieldIndex_ = -1;
};

}  // namespace velinor::data
