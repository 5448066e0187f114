/*
 * Copies records table by table from one open database into another, checking each value against
 * the field it is to enter. Rows stream from the source's reader through fitted() straight into
 * the target's writer, and a refusal thrown on the way abandons the whole copy. copyRecords()
 * needs both databases open with their tables made; copyFileToServer() sees to that first, then
 * renews the statistics and counts the result.
 */
#include "DatabaseCopy.h"

#include "Bin.h"
#include "DataError.h"
#include "Database.h"
#include "Schema.h"
#include "ServerDatabase.h"
#include "Transaction.h"

namespace velinor::data {

namespace {
// Text gets quotes and other kinds stand bare, so a refusal shows the text „5“ apart from the
// number 5.
QString describe(const Value& value) {
    return value.isText() ? QStringLiteral("„%1“").arg(value.text()) : value.toText();
}

// The value as the target's field holds it, or a refusal naming the record.
Value fitted(const Value& value, const Database& to, const TableInfo& target, int column,
             const Value& key) {
    if (value.isNull()) return value;
    const FieldKind kind = target.columns[size_t(column)].kind;
    const QString& table = target.name;
    const QString& field = target.columns[size_t(column)].name;
    bool fits = false;
    switch (kind) {
        case FieldKind::Text: {
            // A text field takes any kind: a date or number is turned into its text first, so the
            // check below sees what will be stored.
            const Value text = value.isText() ? value : Value(value.toText());
            if (const QString why = to.refusalToStore(target, column, text); !why.isEmpty()) {
                const QString reason =
                    QStringLiteral("záznam ID %1 tabulky %2: %3").arg(key.toText(), table, why);
                throw DataError(asSentence(reason) + QStringLiteral(" Nic nebylo zkopírováno."),
                                reason, DataError::Problem::Refused);
            }
            return text;
        }
        case FieldKind::Date:
            fits = value.isDate();
            break;
        case FieldKind::Money:
            fits = value.isMoney();
            break;
        case FieldKind::Integer:
            fits = value.isInteger();
            break;
        case FieldKind::Decimal:
            // Nothing is rounded or padded: a value with one decimal place is refused by a field
            // with two.
            fits = value.isDecimal() &&
                   value.decimal().places == target.columns[size_t(column)].places;
            break;
    }
    if (!fits)
        throw DataError(QStringLiteral("Záznam ID %1 tabulky %2: pole %3 obsahuje %4, což do "
                                       "tohoto pole nepatří. Nic nebylo zkopírováno.")
                            .arg(key.toText(), table, field, describe(value)));
    return value;
}
}  // namespace

void copyRecords(const Database& from, const Database& to) {
    Transaction transaction(to);
    // Begun outside the try: if it fails, there is no snapshot for the ROLLBACK below to end.
    from.beginSnapshot();
    try {
        // The orders' Převzato is set once for all records at the end, not
        // record by record by the triggers that keep it.
        for (const std::string& drop : to.schema().dropTakenOnTriggersSql()) to.execute(drop);
        // The bin goes along, where both have one.
        std::vector<std::pair<QString, QStringList>> tables = programTables();
        const QString bin = QString::fromUtf8(kBinTable);
        if (const TableInfo* kept = from.findTable(bin); kept && to.findTable(bin)) {
            QStringList fields;
            for (const ColumnInfo& c : kept->columns) fields << c.name;
            tables.emplace_back(bin, fields);
        }
        for (const auto& table : tables) {
            const QString& name = table.first;
            const QStringList& fields = table.second;  // a lambda below reads it
            const TableInfo* source = from.findTable(name);
            const TableInfo* target = to.findTable(name);
            Statement any = to.prepare("SELECT 1 FROM " + quoteIdentifier(target->name));
            // One row is enough to refuse. The test comes table by table, so earlier tables may
            // already be filled; leaving without commit() is what takes them back.
            if (any.step())
                throw DataError(QStringLiteral("Tabulka %1 v cíli %2 už obsahuje záznamy; "
                                               "kopie se zapisuje jen do prázdné databáze.")
                                    .arg(target->name, to.name()));
            // Columns are paired by name: value k of a row read goes to targetColumns[k], so the
            // two databases may order their columns differently.
            std::vector<int> sourceColumns, targetColumns;
            for (const QString& field : fields) {
                sourceColumns.push_back(source->findColumn(field));
                targetColumns.push_back(target->findColumn(field));
            }
            // Every field list must contain ID; its value names the record in a refusal.
            const int key = int(fields.indexOf(QStringLiteral("ID")));
            // The reader runs inside the writer's callback and hands over one row at a time, in a
            // buffer that is reused.
            to.writeRows(*target, targetColumns, [&](const Database::RowSink& write) {
                std::vector<Value> row;
                from.readRows(*source, sourceColumns, [&](const std::vector<Value>& values) {
                    row.clear();
                    for (size_t k = 0; k < values.size(); ++k)
                        row.push_back(
                            fitted(values[k], to, *target, targetColumns[k], values[size_t(key)]));
                    write(row);
                });
            });
        }
        // Recomputed only now, when every table is filled, and before the triggers come back.
        to.execute(to.schema().recomputeTakenOnSql());
        for (const std::string& create : to.schema().takenOnTriggersSql()) to.execute(create);
        // Still inside the try: if ending the snapshot fails, the target is not committed either.
        from.execute("COMMIT");
    } catch (...) {
        // A failed ROLLBACK is swallowed so that the error that stopped the copy is the one
        // reported.
        try {
            from.execute("ROLLBACK");
        } catch (const DataError&) {
        }
        throw;
    }
    transaction.commit();
}

qint64 copyFileToServer(const QString& file, const DatabaseAddress& server) {
    // Opened first, so an unreadable file fails before anything is made on the server.
    const auto source = Database::open(DatabaseAddress(file));
    std::shared_ptr<Database> target;
    try {
        target = Database::open(server);
    } catch (const DataError&) {
        // A database without the program's tables gets them first; any other
        // failure (no connection, a foreign schema) stands.
        try {
            createDatabase(server);
        } catch (const DataError& refused) {
            // Another copy may have made them meanwhile: the copy below then
            // finds its records (or waits for it to end) and says so.
            try {
                target = Database::open(server);
            } catch (const DataError&) {
                // Both attempts to open failed, so the reason createDatabase() gave is reported,
                // not theirs.
                throw refused;
            }
        }
        if (!target) target = Database::open(server);
    }
    copyRecords(*source, *target);
    // The server plans its lists for the records it holds now.
    for (const TableInfo& table : target->tables()) target->renewStatistics(table);
    // Counted in the target after the commit; the bin, which copyRecords() adds to its own list,
    // is left out.
    qint64 records = 0;
    for (const auto& [name, fields] : programTables()) {
        Statement count = target->prepare("SELECT count(*) FROM " + quoteIdentifier(name));
        if (count.step()) records += count.columnInt64(0);
    }
    return records;
}

}  // namespace velinor::data
