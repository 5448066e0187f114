/*
 * Keeps a query's result as an ordered list of row keys and reads field values a block of rows at
 * a time, so the first screen can show before the rest of a long list is in. The constructor reads
 * that screen, readMoreKeys brings in the remaining keys, and the methods that change records
 * complete the list first. Values pass through valueAt and blockFor, which serve them from a small
 * cache filled by a walk in list order or by key. Edit or AddNew fills a buffer, setCurrentValue
 * marks fields in it, and Update writes the marked ones. where_ and pos_ hold the position that
 * the moves, changes and new key lists adjust, and the callbacks in events_ report each such step
 * to the listeners.
 */
#include "Recordset.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "DataError.h"
#include "Transaction.h"

namespace velinor::data {

namespace {
// The constructor reserves this many places and blockFor never adds more, so a Block reference
// stays valid while another block is added. Raising the number needs no other change, as the
// reserve and the limit both use it.
constexpr size_t kCachedBlocks = 16;
// Records changed at once from which the engine renews its view of the table.
constexpr size_t kBulkChange = 1000;
// A walk may start this far into the result: the rows before it are stepped over.
constexpr int kWalkStartLimit = 4096;

// Keys of records that exist only in a result: below every key the engine assigns.
constexpr qint64 kFirstPendingKey = std::numeric_limits<qint64>::min();
// The reserved range is 2^40 keys wide, counted up from the lowest qint64. appendPending takes
// kFirstPendingKey + 0, then + 1 and so on, and a key in this range has no stored row.
constexpr qint64 kLastPendingKey = kFirstPendingKey + (qint64(1) << 40);
bool pendingKey(qint64 key) {
    return key <= kLastPendingKey;
}

// Being noreturn, it can end a switch case or a conditional without a return value after it, as
// MoveNext and MovePrevious use it.
[[noreturn]] void noCurrentRecord() {
    throw DataError(QStringLiteral("Žádný aktuální záznam."));
}

}  // namespace

// A Field carries only its recordset and a column index. Its value is looked up at the time of the
// call, so a Field kept across a move gives the value of the new current record, and it must not
// outlive the recordset.
QString Field::name() const {
    return recordset_->fieldName(index_);
}
FieldKind Field::kind() const {
    return recordset_->fieldKind(index_);
}
Value Field::value() const {
    return recordset_->currentValue(index_);
}
void Field::setValue(const Value& value) {
    recordset_->setCurrentValue(index_, value);
}

// A result with at least one row starts on its first record; an empty one stays without a current
// record, and isBOF and isEOF then both answer true.
Recordset::Recordset(std::shared_ptr<Database> db, TranslatedQuery query)
    : db_(std::move(db)), query_(std::move(query)), blockRows_(db_->blockRows()) {
    cache_.reserve(kCachedBlocks);  // blocks handed out by reference never move
    // A Like reads every record whatever the order: a server sends the keys
    // with the first screen, evaluating the condition once. A limited read
    // in the list's order would follow the index of that order record by
    // record through the table, slower than the whole list when few match.
    const std::string both = query_.matchesText ? query_.keysWithFirstRowsSql(blockRows_) : "";
    if (!both.empty()) {
        readKeysWithFirstRows(both);
    } else {
        Statement first = db_->prepare(query_.firstRowsSql(blockRows_));
        first.bindAll(query_.params);
        readFirstScreen(first);
        // Fewer rows than asked for means the result has ended. With blocks of 50, 49 rows prove
        // the list whole, while exactly 50 leave it open, because a 51st may exist.
        keysComplete_ = knownCount() < blockRows_;
        // The full key list is read later by another statement, and others may change the table in
        // between. The keys of this screen are therefore compared with the start of that list in
        // readMoreKeys.
        keysToCheck_ = knownCount();
    }
    if (!keys_.empty()) {
        where_ = Where::Row;
        pos_ = 0;
    }
}

void Recordset::readFirstScreen(Statement& first) {
    Block block;
    block.first = 0;
    // All bits set: each field of the block is read here, so valueAt need not fetch it again for a
    // missing column.
    block.loaded = ~quint64(0);
    while (first.step()) {
        keys_.push_back(first.columnInt64(0));
        // The cells must exist before copyRow writes to them, so the block grows by one row first.
        // The post-increment then passes the old count, which is the index of the new row.
        block.cells.resize(block.cells.size() + size_t(fieldCount()),
                           Cell{CellKind::Null, 0, 0, 0});
        copyRow(first, block, block.rows++);
    }
    if (block.rows > 0) keepFirstBlock(std::move(block));
}

void Recordset::keepFirstBlock(Block block) {
    block.lastUse = ++useCounter_;
    cache_.push_back(std::move(block));
    // With block 0 counted as the last one fetched, a request for block 1 is taken by blockFor as
    // the start of a walk in order.
    lastFetchedBlock_ = 0;
}

// Reads one statement that yields two sorts of rows, told apart by a marker column behind the key
// and the fields: with three fields the key is column 0, the fields are 1 to 3 and the marker is
// 4. Marker 0 adds a key to the list; another value brings the fields of a record for the first
// block. The key rows have to come first, since the first field row fixes the block's size.
void Recordset::readKeysWithFirstRows(const std::string& sql) {
    Statement both = db_->prepare(sql);
    both.bindAll(query_.params);
    const int marker = fieldCount() + 1;
    Block block;
    block.first = 0;
    block.loaded = ~quint64(0);
    std::unordered_map<qint64, int> firstRows;  // key → row, of the first block
    int found = 0;
    while (both.step()) {
        const qint64 key = both.columnInt64(0);
        if (both.columnInt64(marker) == 0) {
            keys_.push_back(key);
            continue;
        }
        if (block.cells.empty()) {
            // The keys came first: the first block's rows are known now.
            block.rows = std::min(blockRows_, knownCount());
            block.cells.assign(size_t(block.rows) * size_t(fieldCount()),
                               Cell{CellKind::Null, 0, 0, 0});
            for (int row = 0; row < block.rows; ++row) firstRows.emplace(keys_[size_t(row)], row);
        }
        // Field rows may come in any order, so the key decides the row. Erasing the entry makes a
        // key count once, and found reaches block.rows only when each row of the block has been
        // filled.
        if (const auto it = firstRows.find(key); it != firstRows.end()) {
            copyRow(both, block, it->second);
            firstRows.erase(it);
            ++found;
        }
    }
    // A block not found whole is read again by key when shown.
    if (found > 0 && found == block.rows) keepFirstBlock(std::move(block));
}

int Recordset::RecordCount() const {
    completeKeys();
    return int(keys_.size());
}

// Does nothing once the list is whole, so callers may ask before each step that needs the true
// count or a settled row order.
void Recordset::completeKeys() const {
    if (!keysComplete_) readMoreKeys(std::numeric_limits<int>::max());
}

// Reads up to the given number of further keys and returns true once the list is whole. Where the
// database does not read keys in parts, the limit is ignored and the loop runs to the end. The
// open statement stays in keyReader_ between calls, so each call goes on where the last one
// stopped.
bool Recordset::readMoreKeys(int rows) const {
    if (keysComplete_) return true;
    if (!keyReader_) {
        auto reader = std::make_unique<Statement>(db_->prepare(query_.keySql()));
        reader->bindAll(query_.params);
        keyReader_ = std::move(reader);
        // Nothing is written through the connection while its statement is
        // open part-way: the list is read to its end first.
        db_->addUnfinishedRead(this, [this] { completeKeys(); });
    }
    // Collected apart and appended in one go, so the listeners hear of one range of rows and not
    // of each key.
    std::vector<qint64> arrived;
    bool done = false;
    try {
        for (int k = 0; k < rows || !db_->readsKeysInParts(); ++k) {
            if (!keyReader_->step()) {
                done = true;
                break;
            }
            const qint64 key = keyReader_->columnInt64(0);
            // Keys already known are compared before new ones are taken. With 5, 8, 9 known and 5,
            // 7, 8, 9 arriving, 5 agrees, 7 differs from 8, and keysAsRead_ becomes 5, 7. From
            // then on the keys go only there, giving 5, 7, 8, 9, while keys_ stays as shown until
            // the end is reached.
            if (keysDiffer_) {
                keysAsRead_.push_back(key);
            } else if (keysChecked_ < keysToCheck_) {
                if (key != keys_[size_t(keysChecked_)]) {
                    keysDiffer_ = true;
                    keysAsRead_.assign(keys_.begin(), keys_.begin() + keysChecked_);
                    keysAsRead_.push_back(key);
                }
                ++keysChecked_;
            } else {
                arrived.push_back(key);
            }
        }
    } catch (...) {
        // Read again from the start next time, checking what is known by then.
        db_->removeUnfinishedRead(this);
        keyReader_.reset();
        appendArrivedKeys(arrived);
        // Taken after the append, so the keys that arrived before the failure are also compared on
        // the next attempt and are not added twice.
        keysToCheck_ = knownCount();
        keysChecked_ = 0;
        keysDiffer_ = false;
        keysAsRead_.clear();
        throw;
    }
    appendArrivedKeys(arrived);
    if (!done) return false;
    db_->removeUnfinishedRead(this);
    keyReader_.reset();
    // Set before the callbacks below, so a listener that asks for RecordCount gets the count at
    // once and does not start another read.
    keysComplete_ = true;
    if (!keysDiffer_ && keysChecked_ < keysToCheck_) {
        // Records of the first screen went meanwhile.
        keysDiffer_ = true;
        // The list ended before the known keys did. With 5, 8, 9 known and only 5, 8 read,
        // keysChecked_ is 2 and the list to adopt is 5, 8.
        keysAsRead_.assign(keys_.begin(), keys_.begin() + keysChecked_);
    }
    if (keysDiffer_) {
        keysDiffer_ = false;
        // Moving the current record to where it stands now changes what the
        // result shows, not what it is: the whole list, as every caller asked.
        const_cast<Recordset*>(this)->adoptKeys(std::move(keysAsRead_));
        keysAsRead_.clear();
    }
    if (events_.keysCompleted) events_.keysCompleted();
    return true;
}

// Tells the listeners before and after the list grows, with an inclusive range: 200 keys arriving
// behind 50 known ones are announced as rows 50 to 249. An empty batch is not announced at all.
void Recordset::appendArrivedKeys(const std::vector<qint64>& keys) const {
    if (keys.empty()) return;
    const int first = knownCount();
    if (events_.rowsAboutToArrive) events_.rowsAboutToArrive(first, first + int(keys.size()) - 1);
    keys_.insert(keys_.end(), keys.begin(), keys.end());
    // The last block read may have been cut short by the keys then known.
    for (Block& block : cache_)
        if (block.first >= 0 && block.rows < blockRows_) block.first = -1;
    if (events_.rowsArrived) events_.rowsArrived();
}

Recordset::~Recordset() {
    // The callback registered in readMoreKeys holds this pointer and would otherwise be called on
    // a destroyed recordset.
    if (keyReader_) db_->removeUnfinishedRead(this);
}

// An empty list counts as both EOF and BOF, except right after a delete. Then where_ is Deleted
// and both answer false until the next move, even if the last record has just gone.
bool Recordset::isEOF() const {
    return where_ == Where::EOF_ || (keys_.empty() && where_ != Where::Deleted);
}

bool Recordset::isBOF() const {
    return where_ == Where::BOF || (keys_.empty() && where_ != Where::Deleted);
}

// The moves end here. The state is complete before the callback runs, so a listener already sees
// the new record and may move again itself.
void Recordset::moved(Where where, int pos) {
    editMode_ = EditMode::None;  // a move drops an unsaved edit, as the engine did
    where_ = where;
    pos_ = pos;
    if (events_.repositioned) events_.repositioned();
}

void Recordset::MoveFirst() {
    if (keys_.empty()) noCurrentRecord();
    moved(Where::Row, 0);
}

void Recordset::MoveLast() {
    if (keys_.empty()) noCurrentRecord();
    // The count needs the whole key list, so on a long result this move waits for the rest of the
    // keys.
    moved(Where::Row, RecordCount() - 1);
}

void Recordset::MoveNext() {
    switch (where_) {
        case Where::BOF:
            if (keys_.empty()) noCurrentRecord();
            return moved(Where::Row, 0);
        case Where::Row:
            // While the next row is already known, no count is asked for, so stepping through a
            // long list does not force the rest of it in. With 50 keys known, the moves up to row
            // 49 are immediate and only the next one completes the list.
            if (pos_ + 1 < knownCount()) return moved(Where::Row, pos_ + 1);
            return pos_ + 1 < RecordCount() ? moved(Where::Row, pos_ + 1)
                                            : moved(Where::EOF_, RecordCount());
        case Where::Deleted:
            // The record after the deleted one now stands at its index.
            return pos_ < RecordCount() ? moved(Where::Row, pos_)
                                        : moved(Where::EOF_, RecordCount());
        case Where::EOF_:
            noCurrentRecord();
    }
}

void Recordset::MovePrevious() {
    switch (where_) {
        case Where::EOF_:
            if (keys_.empty()) noCurrentRecord();
            return moved(Where::Row, RecordCount() - 1);
        case Where::Row:
        case Where::Deleted:
            // After a delete pos_ is the index the record had, so the one before it is still at
            // pos_ - 1: deleting row 3 and moving back gives row 2, and deleting row 0 gives BOF.
            return pos_ > 0 ? moved(Where::Row, pos_ - 1) : moved(Where::BOF, -1);
        case Where::BOF:
            noCurrentRecord();
    }
}

void Recordset::moveTo(int index) {
    // Asks for the full count only when the index lies beyond the known keys, so a jump within
    // them costs no reading.
    if (index < 0 || (index >= knownCount() && index >= RecordCount())) noCurrentRecord();
    moved(Where::Row, index);
}

void Recordset::requireCurrent() const {
    if (where_ != Where::Row) noCurrentRecord();
}

void Recordset::checkColumn(int index) const {
    if (index < 0 || index >= fieldCount())
        throw DataError(QStringLiteral("Pole číslo %1 v dotazu není.").arg(index));
}

// Returns -1 for an unknown name, and that answer is remembered too. The shortcut compares the
// address and length of the text, not its characters; the copy in lastFieldName_ shares the text's
// buffer, so equal text at another address simply takes the full search.
int Recordset::fieldIndex(const QString& name) const {
    // Loops ask for the same field record after record, by the same literal.
    if (name.constData() == lastFieldName_.constData() && name.size() == lastFieldName_.size())
        return lastFieldIndex_;
    const int index = findField(name);
    lastFieldName_ = name;
    lastFieldIndex_ = index;
    return index;
}

int Recordset::findField(const QString& name) const {
    // Code names fields as the query does; the exact match is the quick one.
    for (int i = 0; i < fieldCount(); ++i)
        if (query_.columns[size_t(i)].name == name) return i;
    // Runs only after no exact match was found, so of two names differing in case alone the one
    // spelled as asked wins.
    for (int i = 0; i < fieldCount(); ++i)
        if (query_.columns[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

Field Recordset::Fields(int index) {
    checkColumn(index);
    return Field(this, index);
}

Field Recordset::Fields(const QString& name) {
    const int index = fieldIndex(name);
    if (index < 0) throw DataError(QStringLiteral("Pole „%1“ v dotazu není.").arg(name));
    return Field(this, index);
}

QString Recordset::fieldName(int index) const {
    checkColumn(index);
    return query_.columns[size_t(index)].name;
}

FieldKind Recordset::fieldKind(int index) const {
    checkColumn(index);
    return query_.columns[size_t(index)].kind;
}

int Recordset::fieldPlaces(int index) const {
    checkColumn(index);
    return query_.columns[size_t(index)].places;
}

bool Recordset::fieldIsKey(int index) const {
    checkColumn(index);
    // Goes from the result field to the table column it shows, because a query may list columns in
    // another order or repeat them.
    return query_.table->columns[size_t(query_.columns[size_t(index)].tableColumn)].isKey;
}

Value Recordset::currentValue(int column) const {
    checkColumn(column);
    // While an edit or an AddNew is open the values come from the buffer, so no current record is
    // needed then, as with AddNew on an empty list.
    if (editMode_ != EditMode::None) return buffer_[size_t(column)];
    requireCurrent();
    return valueAt(pos_, column);
}

void Recordset::setCurrentValue(int column, const Value& value) {
    checkColumn(column);
    if (editMode_ == EditMode::None)
        throw DataError(QStringLiteral("Záznam není otevřen pro úpravy (chybí Edit nebo AddNew)."));
    const auto& c = query_.columns[size_t(column)];
    if (fieldIsKey(column))
        throw DataError(
            QStringLiteral("Pole %1 přiděluje databáze, nelze jej změnit.").arg(c.name));
    // Converted before the buffer is touched: if the conversion throws, the earlier value and its
    // dirty mark stay as they were.
    buffer_[size_t(column)] = convertForField(value, c.kind, c.name, c.places);
    dirty_[size_t(column)] = true;
}

// Reads one record past the cache, as the database holds it now, and returns nullopt when no row
// has that key. The prepared statement is kept for the next call and is reset on success and
// failure alike, so its read does not stay open.
std::optional<std::vector<Value>> Recordset::storedRecord(qint64 key) const {
    if (!one_) one_ = std::make_unique<Statement>(db_->prepare(query_.rowsByKeySql(1)));
    Statement& one = *one_;
    std::optional<std::vector<Value>> values;
    try {
        const qint64 keys[] = {key};
        db_->bindKeys(one, keys, 1);
        if (one.step()) values = rowValues(one);
    } catch (...) {
        one.reset();
        throw;
    }
    one.reset();
    return values;
}

// The callers open a Transaction first, so that the record stays as read here until they have
// written or deleted it. Returns nullopt when the row is gone.
std::optional<std::vector<Value>> Recordset::lockedRecord(
    qint64 key, const std::vector<std::pair<int, Value>>& assignments) const {
    // What the database's triggers lock for the change first, then the row:
    // every writer locks in this order.
    db_->lockForChange(*query_.table, {&key, 1}, assignments);
    // Read through a statement of its own, which takes the row's lock.
    Statement locked = db_->prepare(query_.rowsByKeySql(1) + db_->lockRowSql());
    const qint64 keys[] = {key};
    db_->bindKeys(locked, keys, 1);
    if (!locked.step()) return std::nullopt;
    return rowValues(locked);
}

std::vector<Value> Recordset::rowValues(const Statement& row) const {
    std::vector<Value> values;
    // The key is column 0 of these statements, so field c is read from column c + 1.
    for (int c = 0; c < fieldCount(); ++c)
        values.push_back(row.columnValue(c + 1, fieldKind(c), fieldPlaces(c)));
    return values;
}

// Takes a row out of the result only; the database is not touched. The position becomes Deleted at
// the same index, so after removing row 2 of 5, MoveNext stays at index 2, where the former row 3
// now stands.
void Recordset::dropRow(int row) {
    editMode_ = EditMode::None;
    forgetCachedRows();
    if (events_.rowAboutToBeRemoved) events_.rowAboutToBeRemoved(row);
    keys_.erase(keys_.begin() + row);
    where_ = Where::Deleted;  // no record is current until the next move
    pos_ = row;
    // Dropped a second time because a listener told of the coming removal may have read rows and
    // filled the cache by the old numbering.
    forgetCachedRows();
    if (events_.rowRemoved) events_.rowRemoved(row);
}

// Reads the current record afresh before the user edits it and keeps it in readKey_ and
// readValues_, from which Edit then starts. If the record is gone, its row leaves the list and a
// RecordConflict is thrown. A pending record has nothing stored to read, so it is left as it is.
void Recordset::readForEdit() {
    completeKeys();
    requireCurrent();
    const qint64 key = keys_[size_t(pos_)];
    if (pendingKey(key)) return;
    auto stored = storedRecord(key);
    if (!stored) {
        dropRow(pos_);
        throw RecordConflict(RecordConflict::Kind::AlreadyDeleted);
    }
    // The list shows what the edit shows.
    forgetCachedRows();
    if (events_.rowChanged) events_.rowChanged(pos_);
    readKey_ = key;
    readValues_ = std::move(*stored);
}

Recordset::ReadRecordState Recordset::readRecordState() const {
    // Zero stands for no record read for an edit; Update puts it back once the change is stored.
    if (readKey_ == 0) return ReadRecordState::Unchanged;
    const auto stored = storedRecord(readKey_);
    if (!stored) return ReadRecordState::Gone;
    return *stored == readValues_ ? ReadRecordState::Unchanged : ReadRecordState::Changed;
}

bool Recordset::requery() {
    if (editMode_ != EditMode::None) return false;
    // A pending record is in no key list read from the database, so replacing the list would lose
    // it. The query waits until such a record is stored or discarded.
    if (std::any_of(keys_.begin(), keys_.end(), pendingKey)) return false;
    // The key list read anew replaces one still coming in.
    if (keyReader_) {
        db_->removeUnfinishedRead(this);
        keyReader_.reset();
    }
    keysComplete_ = true;
    keysDiffer_ = false;
    keysAsRead_.clear();
    std::vector<qint64> keys;
    {
        // Lives only in this inner block, so the key statement is closed before adoptKeys calls
        // the listeners.
        Statement statement = db_->prepare(query_.keySql());
        statement.bindAll(query_.params);
        while (statement.step()) keys.push_back(statement.columnInt64(0));
    }
    adoptKeys(std::move(keys));
    return true;
}

// Replaces the key list and keeps the user's place in it. The new row has to be worked out while
// keys_ still holds the old list, since the search goes by the old neighbours.
void Recordset::adoptKeys(std::vector<qint64> keys) {
    // The row the current record (or, after a delete, the next one) stands at now.
    int row = -1;
    if ((where_ == Where::Row || where_ == Where::Deleted) && !keys.empty()) {
        std::unordered_map<qint64, int> rowOf;
        rowOf.reserve(keys.size());
        // If a key occurs twice, emplace keeps its first row.
        for (int k = 0; k < int(keys.size()); ++k) rowOf.emplace(keys[size_t(k)], k);
        const auto found = [&](int oldRow) {
            const auto it = rowOf.find(keys_[size_t(oldRow)]);
            return it == rowOf.end() ? -1 : it->second;
        };
        // The current record is looked for first, then those after it, then those before it. With
        // old keys 3, 5, 8, 9, the current record 5 and new keys 3, 8, 9, key 5 is not found but 8
        // is, at row 1, which becomes current. When no old key survives, the old row number is
        // used, cut to the length of the new list.
        for (int r = pos_; r < knownCount() && row < 0; ++r) row = found(r);
        for (int r = std::min(pos_, knownCount()) - 1; r >= 0 && row < 0; --r) row = found(r);
        if (row < 0) row = std::min(pos_, int(keys.size()) - 1);
    } else if (keys_.empty() && !keys.empty()) {
        row = 0;  // an empty list shows its first record, as a refresh would
    }
    forgetCachedRows();
    keys_ = std::move(keys);
    if (row >= 0) {
        where_ = Where::Row;
        // Reached with no row to stand on: a position at EOF moves to the new end, an emptied list
        // becomes EOF, and BOF stays BOF.
        pos_ = row;
    } else if (where_ == Where::EOF_ || (where_ != Where::BOF && keys_.empty())) {
        where_ = Where::EOF_;
        pos_ = knownCount();
    } else {
        where_ = Where::BOF;
        pos_ = -1;
    }
    if (events_.rowsReset) events_.rowsReset();
    if (events_.repositioned) events_.repositioned();
}

void Recordset::Edit() {
    completeKeys();
    requireCurrent();
    buffer_.clear();
    // Values taken by readForEdit for this same record are preferred to the cached ones, since
    // they are what the user was shown when the edit began.
    if (readKey_ == keys_[size_t(pos_)] && !readValues_.empty()) {
        buffer_ = readValues_;
    } else {
        for (int c = 0; c < fieldCount(); ++c) buffer_.push_back(valueAt(pos_, c));
    }
    // The untouched copy is what updateRecord compares with the stored record to find out whether
    // someone else changed it meanwhile.
    editedFrom_ = buffer_;
    dirty_.assign(size_t(fieldCount()), false);
    editMode_ = EditMode::Edit;
}

// Starts a record of empty values without moving: where_ and pos_ stay, so CancelUpdate needs only
// to close the edit mode.
void Recordset::AddNew() {
    completeKeys();
    buffer_.assign(size_t(fieldCount()), Value());
    dirty_.assign(size_t(fieldCount()), false);
    editMode_ = EditMode::Add;
}

void Recordset::CancelUpdate() {
    editMode_ = EditMode::None;
}

// Turns the marked result fields into pairs of table column and value. If fields 0 and 2 both show
// table column 4 and both were set, the result has one pair for column 4, holding the value of
// field 2. With nothing set the list is empty, and Update then writes nothing for a stored record.
std::vector<std::pair<int, Value>> Recordset::assignments() const {
    // Several result fields may name one column: the last assignment wins.
    std::vector<std::pair<int, Value>> out;
    for (int c = 0; c < fieldCount(); ++c) {
        if (!dirty_[size_t(c)]) continue;
        const int tableColumn = query_.columns[size_t(c)].tableColumn;
        auto it = std::find_if(out.begin(), out.end(),
                               [&](const auto& a) { return a.first == tableColumn; });
        if (it != out.end())
            it->second = buffer_[size_t(c)];
        else
            out.emplace_back(tableColumn, buffer_[size_t(c)]);
    }
    return out;
}

void Recordset::checkStorable(const std::vector<std::pair<int, Value>>& values) const {
    // Said before the database is asked, in the words of the field.
    for (const auto& [column, value] : values)
        if (const QString why = db_->refusalToStore(*query_.table, column, value); !why.isEmpty()) {
            const QString reason = why + QStringLiteral("; záznam nebyl uložen");
            throw DataError(asSentence(reason), reason, DataError::Problem::Refused);
        }
}

// Returns the key the database gave the new row. An exception before the commit leaves the
// caller's edit open, so the values can be corrected and Update called again.
qint64 Recordset::insertRecord(const std::vector<std::pair<int, Value>>& values) {
    checkStorable(values);
    // One statement: the record is stored with all its values or not at all.
    std::vector<int> columns;
    std::vector<Value> assigned;
    for (const auto& [column, value] : values) {
        columns.push_back(column);
        assigned.push_back(value);
    }
    // In a transaction of its own, so that a request given up (a silent
    // server) can never still be committed.
    Transaction transaction(*db_);
    const qint64 key = db_->insert(*query_.table, columns, assigned);
    db_->noteChange({query_.table->name, ChangeKind::Added, {key}, this});
    transaction.commit();
    return key;
}

// Builds the statement with numbered parameters, the values first and the key after them: with
// three values they are 1 to 3 and the key is 4. updateStatement binds in this same order, so the
// two must change together.
std::string Recordset::updateSql(const std::vector<std::pair<int, Value>>& values) const {
    std::string sql = "UPDATE " + query_.tableSql() + " SET ";
    for (size_t k = 0; k < values.size(); ++k)
        sql += (k ? ", " : "") +
               quoteIdentifier(query_.table->columns[size_t(values[k].first)].name) + " = " +
               db_->dialect().parameterSql(int(k + 1));
    return sql + " WHERE " + db_->dialect().keySql(*query_.table) + " = " +
           db_->dialect().parameterSql(int(values.size() + 1));
}

Statement Recordset::updateStatement(qint64 key, const std::vector<std::pair<int, Value>>& values,
                                     const std::string& condition) const {
    Statement update = db_->prepare(updateSql(values) + condition);
    for (size_t k = 0; k < values.size(); ++k) update.bind(int(k + 1), values[k].second);
    update.bind(int(values.size() + 1), Value(key));
    return update;
}

// Puts the check for others' changes into the WHERE clause of the write itself. With two values
// and four fields, parameters 1 and 2 are the new values, 3 is the key, and 4 to 7 are the values
// the edit started from, hence the + 2. False means that not exactly one row was written, which
// does not tell why.
bool Recordset::updateIfUnchanged(qint64 key, const std::vector<std::pair<int, Value>>& values) {
    std::string unchanged;
    const int first = int(values.size()) + 2;
    for (int c = 0; c < fieldCount(); ++c)
        unchanged += " AND " + db_->dialect().sameStoredSql(
                                   query_.columnSql(query_.columns[size_t(c)].tableColumn),
                                   fieldKind(c), db_->dialect().parameterSql(first + c));
    Statement update = updateStatement(key, values, unchanged);
    update.bindAll(editedFrom_, first);
    // The triggers' locks first, as every writer takes them.
    std::optional<Statement> lock = db_->lockForChangeStatement(*query_.table, {&key, 1}, values);
    std::vector<Statement*> together;
    // The lock statement is optional, but when there is one it must go before the update in the
    // list, to keep the locking order.
    if (lock) together.push_back(&*lock);
    together.push_back(&update);
    db_->runTogether(together);
    if (lock) lock->step();
    update.step();
    return update.affectedRows() == 1;
}

void Recordset::updateRecord(const std::vector<std::pair<int, Value>>& values) {
    checkStorable(values);
    const qint64 key = keys_[size_t(pos_)];
    // On a server the check and the write go as one request, one round trip.
    // A record not found as the edit read it is looked at below, as on the
    // file: changed, deleted, or only read back otherwise than it is stored.
    if (db_->runsTogether() && updateIfUnchanged(key, values)) {
        db_->noteChange({query_.table->name, ChangeKind::Changed, {key}, this});
        return;
    }
    Transaction transaction(*db_);
    // Nobody may change the record between the check and the write.
    const auto stored = lockedRecord(key, values);
    if (!stored) {
        // Nothing was written; the commit only ends the transaction and its locks before dropRow
        // calls the listeners.
        transaction.commit();
        dropRow(pos_);
        throw RecordConflict(RecordConflict::Kind::Deleted);
    }
    // Compares the fields of the whole result row, not just those being changed, so a change by
    // someone else to another shown field is a conflict too.
    if (*stored != editedFrom_) {
        transaction.commit();
        // The edit is closed before the callback, so a listener that reads the row gets the other
        // user's values and not the buffer.
        editMode_ = EditMode::None;
        forgetCachedRows();
        if (events_.rowChanged) events_.rowChanged(pos_);
        throw RecordConflict(RecordConflict::Kind::Changed);
    }
    updateStatement(key, values).step();
    db_->noteChange({query_.table->name, ChangeKind::Changed, {key}, this});
    transaction.commit();
}

// Stores the open edit. If storing is refused, the exception leaves before editMode_ is cleared,
// so the buffer remains for another try; a conflict closes the edit itself.
void Recordset::Update() {
    completeKeys();
    if (editMode_ == EditMode::None)
        throw DataError(QStringLiteral("Update bez předchozího Edit nebo AddNew."));
    const auto values = assignments();

    forgetCachedRows();
    if (editMode_ == EditMode::Add) {
        const qint64 key = insertRecord(values);
        if (events_.rowAboutToBeInserted) events_.rowAboutToBeInserted(RecordCount());
        keys_.push_back(key);
        // Cleared before rowInserted, so that a listener reading the current record no longer gets
        // the buffer of the new one.
        editMode_ = EditMode::None;
        forgetCachedRows();
        // The record current before AddNew stays current; the new one is last.
        if (events_.rowInserted) events_.rowInserted(RecordCount() - 1);
        return;
    }

    requireCurrent();
    if (pendingKey(keys_[size_t(pos_)])) {
        // The first Update of a record made by appendPending inserts it, even with no field set.
        // Only the key is replaced, so the row keeps its place in the list.
        keys_[size_t(pos_)] = insertRecord(values);
    } else if (!values.empty()) {
        updateRecord(values);
    }
    // The values read for this edit are out of date now; a later Edit must not start from them.
    readKey_ = 0;
    readValues_.clear();
    editMode_ = EditMode::None;
    forgetCachedRows();
    if (events_.rowChanged) events_.rowChanged(pos_);
}

// Deletes the current record only if it is still stored as the list shows it. A changed record
// stays and its row is announced for redrawing; one that someone else deleted still leaves the
// list, and the caller learns of it by RecordConflict after that.
void Recordset::Delete() {
    completeKeys();
    requireCurrent();
    editMode_ = EditMode::None;
    // Listeners may move the recordset while they hear of the removal: the
    // deleted row is fixed first.
    const int row = pos_;
    const qint64 key = keys_[size_t(row)];
    if (pendingKey(key)) {
        forgetCachedRows();
        dropRow(row);
        return;
    }
    // The record as the list showed it, which is what the user chose to delete.
    std::vector<Value> seen;
    // Must come before the cache is dropped. Reading the values afterwards would fetch the record
    // as it is now, and another user's change would go unnoticed.
    for (int c = 0; c < fieldCount(); ++c) seen.push_back(valueAt(row, c));
    forgetCachedRows();
    Transaction transaction(*db_);
    const auto stored = lockedRecord(key, {});
    if (stored && *stored != seen) {
        transaction.commit();
        if (events_.rowChanged) events_.rowChanged(row);
        throw RecordConflict(RecordConflict::Kind::ChangedNotDeleted);
    }
    if (stored) {
        db_->deleteKeys(*query_.table, {&key, 1});
        db_->noteChange({query_.table->name, ChangeKind::Deleted, {key}, this});
    }
    // Committed before dropRow, so the listeners hear of the removal only once the database has
    // it.
    transaction.commit();
    dropRow(row);
    if (!stored) throw RecordConflict(RecordConflict::Kind::AlreadyDeleted);
}

// Adds an empty record that exists only in this result, at the end of the list, and makes it
// current. It is stored by a later Edit and Update, or taken out by discardPending.
void Recordset::appendPending() {
    completeKeys();
    rowBeforePending_ = AbsolutePosition();
    editMode_ = EditMode::None;
    forgetCachedRows();
    if (events_.rowAboutToBeInserted) events_.rowAboutToBeInserted(RecordCount());
    keys_.push_back(kFirstPendingKey + pendingKeys_++);
    if (events_.rowInserted) events_.rowInserted(RecordCount() - 1);
    moved(Where::Row, RecordCount() - 1);
}

void Recordset::discardPending() {
    completeKeys();
    requireCurrent();
    if (!isPending(pos_)) return;
    dropRow(pos_);
    // Returns to the row that was current before the append, if that row exists. Otherwise the
    // position stays Deleted, as dropRow left it.
    if (rowBeforePending_ >= 0 && rowBeforePending_ < RecordCount())
        moved(Where::Row, rowBeforePending_);
}

bool Recordset::isPending(int row) const {
    return row >= 0 && row < knownCount() && pendingKey(keys_[size_t(row)]);
}

// Deletes many records in one transaction and rebuilds the list in one pass. Duplicate row numbers
// are allowed, and an empty list does nothing. One row out of range throws before anything is
// deleted.
void Recordset::deleteRows(std::vector<int> rows) {
    completeKeys();
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty()) return;
    // After the sort the first and last numbers bound all the others, so these two checks cover
    // the list.
    if (rows.front() < 0 || rows.back() >= RecordCount()) noCurrentRecord();
    editMode_ = EditMode::None;
    forgetCachedRows();
    {
        std::vector<qint64> stored;
        for (int row : rows)
            if (!pendingKey(keys_[size_t(row)])) stored.push_back(keys_[size_t(row)]);
        // Records another user deleted first are gone all the same.
        Transaction transaction(*db_);
        db_->lockForChange(*query_.table, stored, {});
        db_->deleteKeys(*query_.table, stored);
        db_->noteChange({query_.table->name, ChangeKind::Deleted, stored, this});
        transaction.commit();
        if (stored.size() >= kBulkChange) db_->afterBulkChange(*query_.table);
    }
    // The database has changed; the result follows.
    const int current = where_ == Where::Row ? pos_ : -1;
    bool currentGone = false;
    int newCurrent = -1, kept = 0;
    size_t next = 0;
    // Closes the gaps in place; kept never passes row, so no key is overwritten before it is read.
    // Deleting rows 1 and 3 of five with row 3 current moves old row 2 to 1 and old row 4 to 2.
    // newCurrent becomes 2, so the next move lands on old row 4.
    for (int row = 0; row < RecordCount(); ++row) {
        if (next < rows.size() && rows[next] == row) {
            ++next;
            if (row == current) {
                currentGone = true;
                newCurrent = kept;
            }
            continue;
        }
        if (row == current) newCurrent = kept;
        keys_[size_t(kept++)] = keys_[size_t(row)];
    }
    keys_.resize(size_t(kept));
    forgetCachedRows();
    if (events_.rowsReset) events_.rowsReset();
    if (current < 0) {
        if (where_ == Where::EOF_) pos_ = RecordCount();
        // An earlier delete left pos_ between records, so it moves down by the number of removed
        // rows before it: with rows 1 and 3 removed, a position of 3 becomes 2.
        if (where_ == Where::Deleted)
            pos_ -= int(std::lower_bound(rows.begin(), rows.end(), pos_) - rows.begin());
        if (events_.repositioned) events_.repositioned();
    } else if (currentGone) {
        moved(Where::Deleted, newCurrent);
    } else {
        moved(Where::Row, newCurrent);
    }
}

// Adds up one column over the records in the list, skipping empty values. A text value or a sum
// beyond qint64 throws, so a wrong total is not returned; nullopt means that progress stopped the
// scan.
std::optional<qint64> Recordset::sumMoney(int column,
                                          const std::function<bool(int)>& progress) const {
    checkColumn(column);
    qint64 total = 0;
    const auto add = [&](const Statement& statement) {
        switch (statement.columnKind(1)) {
            case CellKind::Null:
                return;
            case CellKind::Number:
                if (__builtin_add_overflow(total, statement.columnInt64(1), &total))
                    throw DataError(QStringLiteral("Součet cen je příliš velký."));
                return;
            case CellKind::Text:
                break;
        }
        throw DataError(
            QStringLiteral("Pole %1 obsahuje hodnotu, která není cenou.").arg(fieldName(column)));
    };
    if (!scanShownRows({column}, add, progress)) return std::nullopt;
    return total;
}

// Hands each record's values to visit in one vector that is reused for the next record, so visit
// must copy what it wants to keep. Returns false when progress stopped the scan.
bool Recordset::scanShown(const std::vector<int>& columns,
                          const std::function<void(const std::vector<Value>&)>& visit,
                          const std::function<bool(int)>& progress) const {
    for (int column : columns) checkColumn(column);
    std::vector<Value> values(columns.size());
    return scanShownRows(
        columns,
        [&](const Statement& statement) {
            for (size_t c = 0; c < columns.size(); ++c)
                values[c] = statement.columnValue(int(c) + 1, fieldKind(columns[c]),
                                                  fieldPlaces(columns[c]));
            visit(values);
        },
        progress);
}

// Visits the listed records in whatever order the table yields them, not in list order, which
// suits sums but not output. Column 0 of the statement is the key and the asked columns follow
// from 1. Pending records are left out, having nothing stored.
bool Recordset::scanShownRows(const std::vector<int>& columns,
                              const std::function<void(const Statement&)>& visit,
                              const std::function<bool(int)>& progress) const {
    completeKeys();
    // The keys the list shows, sorted, to be found as the file's rows come by.
    std::vector<qint64> shown;
    shown.reserve(keys_.size());
    for (qint64 key : keys_)
        if (!pendingKey(key)) shown.push_back(key);
    std::sort(shown.begin(), shown.end());
    std::vector<bool> counted(shown.size(), false);

    std::string fields = db_->dialect().keySql(*query_.table);
    for (int column : columns)
        fields += ", " + query_.columnSql(query_.columns[size_t(column)].tableColumn);
    Statement scan =
        db_->prepare("SELECT " + fields + " FROM " + query_.tableSql() + query_.whereSql);
    scan.bindAll(query_.params);
    int done = 0;
    while (scan.step()) {
        const qint64 found = scan.columnInt64(0);
        const auto at = std::lower_bound(shown.begin(), shown.end(), found);
        // The table may hold matching records that were added after the list was read; they are
        // not in shown and are passed over.
        if (at != shown.end() && *at == found) {
            counted[size_t(at - shown.begin())] = true;
            visit(scan);
        }
        // Counts rows read, shown or not, and asks progress at each 16384th one. A false answer
        // ends the scan with part of the records already visited.
        if (progress && ++done % 16384 == 0 && !progress(done)) return false;
    }
    // Records shown that the condition no longer selects (appended, or
    // changed since the list was read) are read a block at a time.
    std::vector<qint64> rest;
    for (size_t k = 0; k < shown.size(); ++k)
        if (!counted[k]) rest.push_back(shown[k]);
    if (rest.empty()) return true;
    const int count = blockRows_;
    // The copy of the query with just the asked columns gives rows laid out like those of the
    // scan, so visit reads both in the same way.
    TranslatedQuery some = query_;
    some.columns.clear();
    for (int column : columns) some.columns.push_back(query_.columns[size_t(column)]);
    Statement fetch = db_->prepare(some.rowsByKeySql(count));
    // With 120 records left and blocks of 50, the statement runs three times, for 50, 50 and 20
    // keys. It is reset after each run so that new keys can be bound.
    for (size_t from = 0; from < rest.size(); from += size_t(count)) {
        const auto part = std::span<const qint64>(rest).subspan(
            from, std::min(rest.size() - from, size_t(count)));
        db_->bindKeys(fetch, part, count);
        while (fetch.step()) visit(fetch);
        fetch.reset();
    }
    return true;
}

// Row cache --------------------------------------------------------------

void Recordset::forgetCachedRows() const {
    // Clearing a vector keeps its capacity, so the places reserved in the constructor remain and
    // later blocks still do not move.
    cache_.clear();
    dropWalk();
}

void Recordset::dropWalk() const {
    // Resetting ends the statement's read of the file, so nothing stays locked.
    if (walk_) walk_->reset();
    // Minus one marks the walk as ended. The prepared statement itself is kept, so that
    // fetchBlockInOrder can start it again without preparing it anew.
    walkNextRow_ = -1;
}

// Gives one field of one row and notes the column in wantedColumns_, from which the next walk
// chooses what to read.
Value Recordset::valueAt(int row, int column) const {
    checkColumn(column);
    if (row < 0 || row >= knownCount()) noCurrentRecord();
    // One bit per column up to 62; columns from 63 on share the last bit, so column 70 uses bit
    // 63. fetchBlockInOrder reads all of those together, which keeps the shared bit true for each
    // of them.
    const quint64 bit = quint64(1) << std::min(column, 63);
    wantedColumns_ |= bit;
    Block& block = blockFor(row);
    if (!(block.loaded & bit)) {
        // A walk skipped this column; read the block again, whole.
        block.first = -1;
        fetchBlock(block, row - row % blockRows_);
        block.first = row - row % blockRows_;
    }
    return cellValue(block, row - block.first, column);
}

// Returns the cached block holding the row, reading it if needed. With 50 rows a block, row 137
// belongs to the block starting at 100, which is block 2. The reference is good only until the
// cache is cleared or the block is given to other rows.
Recordset::Block& Recordset::blockFor(int row) const {
    const int first = row - row % blockRows_;
    for (Block& b : cache_)
        if (b.first == first) {
            b.lastUse = ++useCounter_;
            return b;
        }
    Block* target;
    if (cache_.size() < kCachedBlocks) {
        target = &cache_.emplace_back();
    } else {
        // With the cache full, the block with the lowest lastUse, the one unused for longest, is
        // taken over.
        target = &*std::min_element(
            cache_.begin(), cache_.end(),
            [](const Block& a, const Block& b) { return a.lastUse < b.lastUse; });
    }
    target->first = -1;  // unusable until the fetch succeeds
    const int blockIndex = first / blockRows_;
    // A request counts as reading onward when the walk stands exactly at this block or the block
    // follows the last one fetched. Other jumps are read by key.
    const bool walking = walkNextRow_ == first || blockIndex == lastFetchedBlock_ + 1;
    if (!walking || !fetchBlockInOrder(*target, first)) fetchBlock(*target, first);
    lastFetchedBlock_ = blockIndex;
    target->first = first;
    target->lastUse = ++useCounter_;
    return *target;
}

// Reads a block by its keys, whatever order the rows come back in. A key without a stored row
// leaves its cells Null, which is how a pending record shows as empty.
void Recordset::fetchBlock(Block& block, int first) const {
    const int rows = std::min(blockRows_, knownCount() - first);
    const int columns = fieldCount();
    if (!fetch_)
        fetch_ = std::make_unique<Statement>(db_->prepare(query_.rowsByKeySql(blockRows_)));
    Statement& fetch = *fetch_;
    const auto keys = std::span<const qint64>(keys_).subspan(size_t(first), size_t(rows));
    std::vector<std::pair<qint64, int>> wanted;
    wanted.reserve(size_t(rows));
    for (int k = 0; k < rows; ++k) wanted.emplace_back(keys[size_t(k)], k);
    std::sort(wanted.begin(), wanted.end());
    block.rows = rows;
    block.cells.assign(size_t(rows) * size_t(columns), Cell{CellKind::Null, 0, 0, 0});
    block.text.clear();
    block.loaded = ~quint64(0);
    try {
        db_->bindKeys(fetch, keys, blockRows_);
        while (fetch.step()) {
            const qint64 key = fetch.columnInt64(0);
            // Pairs sort by key and then by row, and rows start at 0, so searching with -1 finds
            // the first pair of that key. The loop then fills each row holding the same key.
            auto it = std::lower_bound(wanted.begin(), wanted.end(), std::make_pair(key, -1));
            for (; it != wanted.end() && it->first == key; ++it) copyRow(fetch, block, it->second);
        }
    } catch (...) {
        fetch.reset();
        throw;
    }
    fetch.reset();
}

// Fills a block by going on with one statement that runs in list order. False means the block's
// contents must not be used and the caller has to read by key; it is an expected outcome, not an
// error.
bool Recordset::fetchBlockInOrder(Block& block, int first) const {
    if (!db_->walksInOrder()) return false;
    // A running walk can be continued only forwards and only while the database's change count is
    // the one it began with.
    const bool current =
        walk_ && walkNextRow_ >= 0 && walkNextRow_ <= first && walkChanges_ == db_->changeCount();
    if (!current) {
        // A new walk begins at row 0, so starting it for row 5000 would step over 5000 rows first;
        // reading by key is used instead.
        if (first > kWalkStartLimit) return false;
        // The walk's statement reads only the fields asked for so far.
        std::vector<int> fields;
        for (int c = 0; c < fieldCount(); ++c)
            if (wantedColumns_ == 0 || c >= 63 || (wantedColumns_ & (quint64(1) << c)))
                fields.push_back(c);
        // The statement is prepared again only when the set of fields has changed; otherwise the
        // old one is reset and bound anew.
        if (!walk_ || fields != walkFields_) {
            walk_ = std::make_unique<Statement>(db_->prepare(query_.rowsInOrderSql(fields)));
            walkFields_ = fields;
        }
        walk_->reset();
        walk_->bindAll(query_.params);
        walkNextRow_ = 0;
        walkChanges_ = db_->changeCount();
    }
    const int rows = std::min(blockRows_, knownCount() - first);
    const int columns = fieldCount();
    Statement& walk = *walk_;
    try {
        // Steps over the rows between the walk's place and the block: a walk standing at 50 and
        // asked for 150 passes 100 rows. If the rows end too early, the walk is dropped.
        for (; walkNextRow_ < first; ++walkNextRow_)
            if (!walk.step()) return dropWalk(), false;
        block.rows = rows;
        block.cells.assign(size_t(rows) * size_t(columns), Cell{CellKind::Null, 0, 0, 0});
        block.text.clear();
        block.loaded = 0;
        // Marks only the fields this walk reads. When another one is asked for later, valueAt sees
        // its bit missing and reads the block whole.
        for (int f : walkFields_) block.loaded |= quint64(1) << std::min(f, 63);
        for (int k = 0; k < rows; ++k, ++walkNextRow_) {
            // Rows changed or appended since the refresh differ from the keys:
            // those blocks are read by key.
            if (!walk.step() || walk.columnInt64(0) != keys_[size_t(first) + size_t(k)])
                return dropWalk(), false;
            Cell* cells = &block.cells[size_t(k) * size_t(columns)];
            for (size_t j = 0; j < walkFields_.size(); ++j)
                readCell(walk, block, cells[walkFields_[j]], int(j) + 1);
        }
    } catch (const DataError&) {
        // A DataError here is not passed on; the caller tries the read by key, and an error there
        // does reach the user of the recordset.
        dropWalk();
        return false;
    }
    // At the end of the known keys the statement is reset at once, so its read does not stay open
    // with nothing left to fetch.
    if (walkNextRow_ >= knownCount()) dropWalk();
    return true;
}

void Recordset::copyRow(const Statement& statement, Block& block, int localRow) const {
    // The block's cells must already be sized for this row; nothing here makes them grow.
    Cell* cells = &block.cells[size_t(localRow) * size_t(fieldCount())];
    for (int c = 0; c < fieldCount(); ++c) readCell(statement, block, cells[c], c + 1);
}

// The statements give the row key first, then the fields.
void Recordset::readCell(const Statement& statement, Block& block, Cell& cell, int column) const {
    cell.kind = statement.columnKind(column);
    // A decimal is kept in its last place, whatever the engine sends.
    if (const auto& field = query_.columns[size_t(column - 1)];
        field.kind == FieldKind::Decimal && cell.kind != CellKind::Null)
        if (const auto units = statement.engine().columnScaled(column, field.places)) {
            cell.kind = CellKind::Number;
            cell.number = *units;
            return;
        }
    if (cell.kind == CellKind::Number) {
        cell.number = statement.columnInt64(column);
    } else if (cell.kind == CellKind::Text) {
        const std::string_view text = statement.columnText(column);
        cell.length = quint32(text.size());
        // Texts of a block lie one after another in one string, and a cell keeps an offset, not a
        // pointer, because appending may move the string. In an empty block, "Ada" and then "Eva"
        // get offsets 0 and 3, both with length 3.
        cell.offset = quint32(block.text.size());
        block.text.append(text);
    }
}

Value Recordset::cellValue(const Block& block, int row, int column) const {
    const Cell& cell = block.cells[size_t(row) * size_t(fieldCount()) + size_t(column)];
    if (cell.kind == CellKind::Null) return {};
    const auto& field = query_.columns[size_t(column)];
    if (cell.kind == CellKind::Number) return storedValue(cell.number, field.kind, field.places);
    // The text is decoded from UTF-8 each time it is asked for; the cache keeps only the bytes.
    return textOfUtf8(block.text.data() + cell.offset, qsizetype(cell.length));
}

}  // namespace velinor::data
