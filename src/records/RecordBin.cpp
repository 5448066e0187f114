/*
 * Reads deleted records out of the bin table, puts chosen ones back and drops those kept long
 * enough. A bin row holds its record as JSON, which read() decodes against the table's present
 * columns; the list for a table and the restore both get their records through it. A restore is
 * one transaction: it loads the chosen entries, sorts them so that named records come first, takes
 * the locks, then walks each record recursively, what it names before it and what belongs to it
 * after it. A refusal is thrown before the commit. A database without a bin gives empty lists and
 * zero counts.
 */
#include "RecordBin.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>
#include <algorithm>
#include <functional>

#include "AddingRules.h"
#include "CompanyRules.h"
#include "data/Bin.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/Database.h"
#include "data/NameQuery.h"
#include "data/SqlFunctions.h"
#include "data/Transaction.h"
#include "kinds/Catalogue.h"

namespace velinor::records {

using data::FieldKind;
using data::Value;

namespace {
// A table name cannot be bound as a parameter, so it is quoted here for splicing into the
// statements.
std::string binTable() {
    return data::quoteIdentifier(QString::fromUtf8(data::kBinTable));
}

// Makes a copy of its own, so the text outlives the row's next step.
std::string text(const data::Statement& row, int column) {
    return std::string(row.columnText(column));
}

// Null and a field missing from the JSON both become a null Value, so a column added after the
// delete comes back empty. Money and decimals are stored as whole numbers; a decimal takes its
// places from the column, not from the JSON. A number of the wrong JSON type reads as 0 and a text
// of the wrong type as an empty text.
Value valueOf(const QJsonValue& json, FieldKind kind, int places) {
    if (json.isNull() || json.isUndefined()) return {};
    switch (kind) {
        case FieldKind::Text:
            return json.toString();
        // A text that is no ISO date becomes null, so no invalid date travels on as a value.
        case FieldKind::Date: {
            const QDate date = QDate::fromString(json.toString(), Qt::ISODate);
            return date.isValid() ? Value(date) : Value();
        }
        case FieldKind::Money:
            return data::Money{json.toInteger()};
        case FieldKind::Integer:
            return qint64(json.toInteger());
        case FieldKind::Decimal:
            return data::Decimal{json.toInteger(), places};
    }
    return {};
}

// The message for the user gets a closing sentence that nothing was restored, while the bare
// reason goes along separately. That sentence holds because the throw leaves restore() before its
// commit.
[[noreturn]] void refuse(const QString& why) {
    throw data::DataError(why + QStringLiteral(" Nic nebylo obnoveno."), why,
                          data::DataError::Problem::Refused);
}
}  // namespace

// A linear search without regard to letter case. An unknown name gives the same null Value as an
// empty field, so a caller cannot tell the two apart.
Value DeletedRecord::field(const QString& name) const {
    for (const auto& [field, value] : fields)
        if (field.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

RecordBin::RecordBin(std::shared_ptr<data::Database> database) : db_(std::move(database)) {}

// The condition is spliced into the statement as SQL, so it may hold only fixed text and parameter
// placeholders; what comes from data goes through the values, in placeholder order. Records
// deleted at the same moment are ordered by the bin's own ID, the later entry first.
std::vector<DeletedRecord> RecordBin::read(const std::string& condition,
                                           const std::vector<Value>& values, int limit) const {
    std::vector<DeletedRecord> out;
    if (!db_->hasBin()) return out;
    data::Statement rows = db_->prepare(
        "SELECT \"ID\", \"Tabulka\", \"Klíč\", \"Záznam\", \"Smazal\", \"Smazáno\" "
        "FROM " +
        binTable() + " WHERE " + condition + " ORDER BY \"Smazáno\" DESC, \"ID\" DESC LIMIT " +
        std::to_string(limit));
    rows.bindAll(values);
    while (rows.step()) {
        DeletedRecord record;
        record.entry = rows.columnInt64(0);
        record.table = QString::fromStdString(text(rows, 1));
        record.key = rows.columnInt64(2);
        record.deletedBy = QString::fromStdString(text(rows, 4));
        record.deletedAt = data::binTimeOf(QString::fromStdString(text(rows, 5)));
        // Null when the database has no such table now. The entry is still returned, with its key
        // and times but no fields, and putBack refuses it.
        const data::TableInfo* table = db_->findTable(record.table);
        QJsonParseError parsed{};
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromStdString(text(rows, 3)), &parsed);
        // Valid JSON that is an array counts as unreadable too. In both cases the object below is
        // empty and the fields come out null, so this flag is what tells such an entry from a
        // truly empty record.
        record.unreadable = parsed.error != QJsonParseError::NoError || !document.isObject();
        const QJsonObject json = document.object();
        // Stored in the same JSON object as the fields; an entry without it gets an empty text,
        // which matches no parent table.
        record.belongsTo = json.value(QString::fromUtf8(data::kBelongsTo)).toString();
        if (table)
            for (const data::ColumnInfo& c : table->columns) {
                // The present columns lead, so a stored name that is no longer a column is passed
                // over.
                const QJsonValue stored = json.value(c.name);
                // A text kept as its bytes: shown as near as a text can be.
                if (c.kind == FieldKind::Text && stored.isObject()) {
                    // The bytes are kept as hex digits. For example "8a61" gives the bytes 8A and
                    // 61: the first is no UTF-8 and shows as a replacement character, the second
                    // as "a".
                    const QByteArray bytes = QByteArray::fromHex(
                        stored.toObject().value(QStringLiteral("bajty")).toString().toLatin1());
                    record.bytes[c.name] = bytes;
                    record.fields.emplace_back(c.name, Value(QString::fromUtf8(bytes)));
                    continue;
                }
                record.fields.emplace_back(c.name, valueOf(stored, c.kind, c.places));
            }
        out.push_back(std::move(record));
    }
    return out;
}

std::vector<DeletedRecord> RecordBin::deleted(const QString& table, int limit) const {
    return read("\"Tabulka\" = " + db_->dialect().parameterSql(1), {Value(table)}, limit);
}

// Counted in the database without the limit of deleted(), so it can be more than that list's
// length.
qint64 RecordBin::count(const QString& table) const {
    if (!db_->hasBin()) return 0;
    data::Statement count = db_->prepare("SELECT count(*) FROM " + binTable() +
                                         " WHERE \"Tabulka\" = " + db_->dialect().parameterSql(1));
    count.bind(1, Value(table));
    return count.step() ? count.columnInt64(0) : 0;
}

namespace {
// How many references lie under a kind (a company none, an order one): what
// a record names is restored before it.
int referenceDepth(const QString& table, int limit = 16) {
    // A table without a kind, or whose kind names no other, has depth 0; otherwise it is one more
    // than the deepest table it names. A company has 0 and an order that names it has 1, so the
    // company sorts first.
    const kinds::Kind* kind = kinds::findKind(table);
    int depth = 0;
    // A table that names itself adds no depth, and the limit ends a loop of tables naming one
    // another: the call that gets 0 returns 0 without looking further.
    if (kind && limit > 0)
        for (const kinds::Field& field : kind->fields)
            if (!field.references.isEmpty() && field.references != kind->table)
                depth = std::max(depth, 1 + referenceDepth(field.references, limit - 1));
    return depth;
}

// An empty text counts as no value, like null: it names no record and may repeat in a unique
// field.
bool given(const Value& value) {
    return !value.isNull() && !value.toText().isEmpty();
}
}  // namespace

RecordBin::Restored RecordBin::restore(const std::vector<qint64>& entries) const {
    Restored restored;
    if (entries.empty()) return restored;
    // Opened before the entries are read, so the checks and the writes that rest on them belong to
    // one transaction.
    data::Transaction transaction(*db_);
    std::vector<DeletedRecord> chosen;
    for (qint64 entry : entries) {
        auto found = read("\"ID\" = " + db_->dialect().parameterSql(1), {Value(entry)}, 1);
        // Restored meanwhile by another window or user: nothing to do for it.
        if (!found.empty()) chosen.push_back(std::move(found.front()));
    }
    // With an order and its company both chosen, the company goes first whatever order the caller
    // gave, and so is not reported as brought along. The stable sort keeps the caller's order
    // among tables of equal depth.
    std::stable_sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) {
        return referenceDepth(a.table) < referenceDepth(b.table);
    });
    // The locks the records' triggers take, all at once, in the order every
    // writer takes them: a restore beside an import never waits for it while
    // holding what it waits for.
    std::map<QString, std::vector<std::vector<Value>>> adding;
    // The map is sorted by table name, which fixes the order of the lock calls below regardless of
    // how the records were chosen. The values follow the table's columns one for one.
    for (const DeletedRecord& record : chosen)
        if (const data::TableInfo* table = db_->findTable(record.table)) {
            std::vector<Value> values;
            for (const data::ColumnInfo& c : table->columns) values.push_back(record.field(c.name));
            adding[table->name].push_back(std::move(values));
        }
    for (const auto& [name, records] : adding) {
        const data::TableInfo& table = *db_->findTable(name);
        // Column numbers 0, 1, 2 and so on, matching the full rows of values collected above.
        std::vector<int> columns(table.columns.size());
        for (size_t c = 0; c < columns.size(); ++c) columns[c] = int(c);
        db_->lockForAdding(table, columns, records);
    }

    // Whether a value is in a field now (what this restore put back too).
    std::map<std::pair<QString, QString>, std::unique_ptr<data::NameQuery>> lookups;
    // One lookup is made for each table and field and kept for the rest of the restore. It asks
    // the database anew for each value.
    const auto holds = [&](const QString& table, const QString& field, const Value& value) {
        auto& lookup = lookups[{table, field}];
        if (!lookup) lookup = fieldLookup(db_, table, field);
        return lookup->finds(value.toText());
    };
    // Also finds a record that this restore itself put back a moment ago, so two entries with the
    // same table and ID cannot both return.
    const auto keyTaken = [&](const data::TableInfo& table, qint64 key) {
        data::Statement taken = keyLookup(*db_, table);
        taken.bind(1, Value(key));
        return taken.step();
    };
    // An entry stays in these lists after it has been restored; the set of done entries is what
    // keeps it from being taken twice.
    std::map<QString, std::vector<DeletedRecord>> binOf;  // each table's entries, read once
    QSet<qint64> done;

    // Puts back one record, and expects what it names to be there already. The checks stand before
    // the first write, so a refusal can name the record and the field instead of leaving it to a
    // database error.
    const auto putBack = [&](const DeletedRecord& record) {
        const data::TableInfo* table = db_->findTable(record.table);
        if (!table) refuse(QStringLiteral("Tabulka %1 v databázi není.").arg(record.table));
        if (record.unreadable)
            refuse(QStringLiteral("Záznam ID %1 (%2) nelze obnovit: jeho uložení v koši změnil "
                                  "jiný program a nelze je přečíst; v koši zůstává.")
                       .arg(record.key)
                       .arg(record.table));
        if (!record.bytes.empty() && db_->address().isServer())
            refuse(QStringLiteral("Záznam ID %1 (%2) nelze obnovit na server: obsahuje text, "
                                  "který není v kódování UTF-8.")
                       .arg(record.key)
                       .arg(record.table));
        if (keyTaken(*table, record.key))
            refuse(QStringLiteral("Záznam ID %1 (%2) nelze obnovit: toto ID má od smazání jiný "
                                  "záznam.")
                       .arg(record.key)
                       .arg(record.table));
        const kinds::Kind* kind = kinds::findKind(record.table);
        if (kind)
            for (const kinds::Field& field : kind->fields) {
                // Checked ahead of the insert so that the message can name the value; a kind may
                // bring its own wording, else the general one is used.
                const Value value = record.field(field.name);
                if (field.unique && given(value) && holds(kind->table, field.name, value))
                    refuse(!field.texts.restoreTaken.isEmpty()
                               ? field.texts.restoreTaken.arg(value.toText())
                               : QStringLiteral("Záznam ID %1 (%2) nelze obnovit: „%3“ v poli %4 "
                                                "má od smazání jiný záznam.")
                                     .arg(record.key)
                                     .arg(record.table, value.toText(), field.name));
            }
        const int keyColumn = table->keyColumn();
        std::vector<int> columns;
        std::vector<Value> values;
        for (size_t c = 0; c < table->columns.size(); ++c) {
            const QString& name = table->columns[c].name;
            // Kept by the database itself from the records around it, so set anew.
            if (const kinds::Field* field = kind ? kind->field(name) : nullptr;
                field && field->derived)
                continue;
            columns.push_back(int(c));
            // The ID comes from the bin's own key column rather than from the JSON, so it is the
            // one that was checked as free above.
            values.push_back(int(c) == keyColumn ? Value(record.key) : record.field(name));
        }
        db_->insert(*table, columns, values);
        // Texts of other bytes than UTF-8 back as they were, byte for byte.
        for (const auto& [field, bytes] : record.bytes) {
            // The insert stored the readable approximation, which this update replaces. The bytes
            // travel as hex text, since a bound text could not carry them: byte E1 goes as "e1".
            data::Statement exact = db_->prepare(
                "UPDATE " + data::quoteIdentifier(table->name) + " SET " +
                data::quoteIdentifier(field) + " = " + data::kBytesFunction + "(" +
                db_->dialect().parameterSql(1) + ") WHERE " + db_->dialect().keySql(*table) +
                " = " + db_->dialect().parameterSql(2));
            exact.bind(1, Value(QString::fromLatin1(bytes.toHex())));
            exact.bind(2, Value(record.key));
            exact.step();
        }
        // In the same transaction as the insert, so after the commit the record is in its table
        // and no longer in the bin.
        data::Statement out = db_->prepare("DELETE FROM " + binTable() +
                                           " WHERE \"ID\" = " + db_->dialect().parameterSql(1));
        out.bind(1, Value(record.entry));
        out.step();
        db_->noteChange({table->name, data::ChangeKind::Added, {record.key}, nullptr});
        // Counts records brought along and belonging rows too: one chosen order that fetches its
        // company makes 2.
        ++restored.records;
    };

    // A record comes back with what it names that is gone, from the bin.
    // An entry once taken is done, so a loop of names ends at a refusal.
    std::function<void(const DeletedRecord&)> restoreWithWhatItNames =
        [&](const DeletedRecord& record) {
            const kinds::Kind* kind = kinds::findKind(record.table);
            // A table without a kind gets an empty list here, so its record goes straight to
            // putBack.
            for (const kinds::Field& field : kind ? kind->fields : std::vector<kinds::Field>{}) {
                const Value value = record.field(field.name);
                if (field.references.isEmpty() || !given(value)) continue;
                const kinds::Kind& target = kinds::kindOf(field.references);
                // A reference without a field of its own holds the target's ID; one with a field
                // holds that field's value, as an order holds its company's name. The check below
                // and the search in the bin both split on this.
                const QString& targetField =
                    field.referencedField.isEmpty() ? target.key().name : field.referencedField;
                const data::TableInfo* targetTable = db_->findTable(target.table);
                if (field.referencedField.isEmpty()
                        ? targetTable && keyTaken(*targetTable, value.integer())
                        : holds(target.table, targetField, value))
                    continue;
                if (!binOf.contains(target.table)) binOf[target.table] = deleted(target.table);
                // This reference and the iterator taken from it must stay valid through the
                // recursive call. They do because adding another table to a std::map moves no
                // existing element, and a list once read is not changed.
                const std::vector<DeletedRecord>& inBin = binOf[target.table];
                // The list is newest first, so when two deleted companies bore the same name, the
                // one deleted last comes back.
                const auto its = std::find_if(inBin.begin(), inBin.end(), [&](const auto& d) {
                    if (done.contains(d.entry)) return false;
                    return field.referencedField.isEmpty()
                               ? d.key == value.integer()
                               : CompanyRules::sameName(d.field(targetField).toText(),
                                                        value.toText());
                });
                if (its == inBin.end())
                    refuse(!field.texts.restoreMissing.isEmpty()
                               ? field.texts.restoreMissing.arg(record.key).arg(value.toText())
                               : QStringLiteral("Záznam ID %1 (%2) nelze obnovit: záznam „%3“, "
                                                "který uvádí, už v tabulce %4 není a v koši "
                                                "také ne.")
                                     .arg(record.key)
                                     .arg(record.table, value.toText(), target.table));
                // Marked before the recursion. If A names B and B names A, both from the bin, B's
                // search for A finds it already done and ends in the refusal above instead of
                // recursing forever.
                done.insert(its->entry);
                restoreWithWhatItNames(*its);
                // Added after the recursion, so a record fetched at a deeper level is listed
                // before the one that needed it. Belonging rows are counted but not listed here.
                restored.broughtAlong.emplace_back(
                    target.table,
                    its->field(target.namingField.isEmpty() ? targetField : target.namingField)
                        .toText());
            }
            // After the records it names and before the rows that belong to it, so each finds its
            // counterpart in the table.
            putBack(record);
            // What was deleted with it, as belonging to it, comes back with it.
            for (const kinds::Kind* child : kinds::childrenOf(record.table)) {
                if (!binOf.contains(child->table)) binOf[child->table] = deleted(child->table);
                // The parent table, the time, the user and the parent's key must all agree. A
                // report's row that was deleted on its own at another time therefore stays in the
                // bin.
                for (const DeletedRecord& row : binOf[child->table])
                    if (!done.contains(row.entry) && row.belongsTo == record.table &&
                        row.deletedAt == record.deletedAt && row.deletedBy == record.deletedBy &&
                        row.field(child->parent->field) == Value(record.key)) {
                        done.insert(row.entry);
                        // Takes the full path, so what the row itself names is fetched too; its
                        // reference to the parent finds the record just put back.
                        restoreWithWhatItNames(row);
                    }
            }
        };
    for (const DeletedRecord& record : chosen) {
        // Skips an entry that an earlier record already fetched, and one that the caller listed
        // twice.
        if (done.contains(record.entry)) continue;
        done.insert(record.entry);
        restoreWithWhatItNames(record);
    }
    transaction.commit();
    return restored;
}

qint64 RecordBin::dropExpired(bool dateConfirmed) const {
    if (!db_->hasBin()) return 0;
    const QDate today = data::Clock::today();
    if (!dateConfirmed) {
        // A clock run far ahead past the newest entry drops nothing. Entries
        // stamped after today (by a clock that ran ahead then) are no
        // measure: one such would stop the expiry until its date.
        data::Statement newest =
            db_->prepare("SELECT max(\"Smazáno\") FROM " + binTable() + " WHERE \"Smazáno\" < " +
                         db_->dialect().parameterSql(1));
        // The bound is tomorrow's midnight and is itself excluded, so an entry stamped today at
        // 23:50 still counts as a measure.
        newest.bind(1, Value(data::binTime(QDateTime(today.addDays(1), QTime(0, 0)))));
        // max() over no rows still yields one row, holding null. Without an entry to measure the
        // clock by, nothing is dropped.
        if (!newest.step() || newest.columnKind(0) == data::CellKind::Null) return 0;
        const QDate newestDay = data::binTimeOf(QString::fromStdString(text(newest, 0))).date();
        // Ends the read of the bin before the delete below works on the same table.
        newest.reset();
        // With the newest entry of 1 March, 2 May is 62 days on and the expiry goes ahead; on 3
        // May it is 63 and nothing is dropped. An unreadable time stops it as well.
        if (!newestDay.isValid() || newestDay.daysTo(today) > kClockFarDays) return 0;
    }
    // An entry is no older than one deleted before it (keys grow with every
    // delete): one stamped by a clock set back while it was deleted is as
    // recent as the newest entry before it, and stays.
    const std::string p = db_->dialect().parameterSql(1);
    // Drops what lies before the first entry recent enough to keep. If entry 1 is old, 2 is recent
    // and 3 carries an old stamp, the bound is 2 and only 1 goes. When none is recent enough, the
    // bound is the highest ID plus one and the whole bin empties; in an empty bin it is null and
    // matches nothing.
    data::Statement drop = db_->prepare("DELETE FROM " + binTable() +
                                        " WHERE \"ID\" < coalesce((SELECT min(\"ID\") FROM " +
                                        binTable() + " WHERE \"Smazáno\" >= " + p +
                                        "), (SELECT max(\"ID\") + 1 FROM " + binTable() + "))");
    drop.bind(1, Value(data::binKeptFrom(today)));
    drop.step();
    return drop.affectedRows();
}

}  // namespace velinor::records
