/*
 * Turns the declaration of a kind into a list of checks and runs each record through them until
 * one refuses it. The constructor prepares the lookups and composes the messages; refusal then
 * only binds values and fills in the offending one. Answers about referenced records are
 * remembered between calls, those about unique values are asked anew.
 */
#include "AddingRules.h"

#include <QHash>

#include "data/Database.h"
#include "data/NameQuery.h"
#include "kinds/Catalogue.h"

namespace velinor::records {

using data::Value;

// The value goes between the two halves. The front opens three brackets and closes one, so the
// back has to close the quote and the other two.
std::unique_ptr<data::NameQuery> fieldLookup(const std::shared_ptr<data::Database>& database,
                                             const QString& table, const QString& field) {
    // Without the brackets a hyphen in a field name would read as a minus sign.
    const QString column = table + u'.' + (field.contains(u'-') ? '[' + field + ']' : field);
    return std::make_unique<data::NameQuery>(
        database, QStringLiteral("SELECT %1\r\nFROM %2\r\nWHERE (((%1)=\"").arg(column, table),
        QStringLiteral("\"))"));
}

data::Statement keyLookup(const data::Database& database, const data::TableInfo& table) {
    return database.prepare("SELECT 1 FROM " + data::quoteIdentifier(table.name) + " WHERE " +
                            database.dialect().keySql(table) + " = " +
                            database.dialect().parameterSql(1));
}

// A Reference or Unique rule has one of byName and byKey set, which decides how exists asks; a
// Required rule has neither and never gets there.
struct AddingRules::Rule {
    enum class Kind { Reference, Unique, Required };
    Kind kind;
    int column;  // in the record; -1 when the record does not give the field
    QString field;
    QString table;  // what it looks in
    // For a Reference or Unique rule this still holds a %1, which refusal replaces with the value;
    // a Required text is complete.
    QString text;
    std::unique_ptr<data::NameQuery> byName = {};
    std::unique_ptr<data::Statement> byKey = {};
    QHash<QString, bool> found = {};  // an import names the same records again and again

    bool exists(const Value& value) {
        const QString shown = value.toText();
        // Only Reference answers are ever stored here. A unique value that is free now may be
        // taken by the very next record, so a remembered "no" would let a duplicate through.
        if (const auto known = found.constFind(shown); known != found.constEnd()) return *known;
        bool there = false;
        if (byName) {
            there = byName->finds(shown);
        } else {
            // Reset before binding, as the statement is shared by all values of this rule, and
            // again after the step so that no read stays open between records.
            byKey->reset();
            byKey->bind(1, value);
            there = byKey->step();
            byKey->reset();
        }
        // An import adds to its own table only: what it finds elsewhere stays as found.
        if (kind == Kind::Reference) found.insert(shown, there);
        return there;
    }
};

AddingRules::AddingRules(std::shared_ptr<data::Database> database, const kinds::Kind& kind,
                         const std::vector<QString>& fields)
    : db_(std::move(database)) {
    // Letter case is ignored, and the first match wins if a name is given twice.
    const auto columnOf = [&](const QString& name) {
        for (size_t k = 0; k < fields.size(); ++k)
            if (fields[k].compare(name, Qt::CaseInsensitive) == 0) return int(k);
        return -1;
    };
    for (const kinds::Field& field : kind.fields) {
        const int column = columnOf(field.name);
        const bool parentLink = kind.parent && kind.parent->field == field.name;
        // Made even when the column is -1: a required field that the record leaves out altogether
        // must refuse every record, so this stands before the continue below.
        if (field.required || parentLink)
            rules_.push_back(std::make_unique<Rule>(
                Rule{Rule::Kind::Required, column, field.name, kind.table,
                     parentLink ? QStringLiteral("záznam tabulky %1 patří k záznamu tabulky %2: "
                                                 "pole %3 musí uvádět jeho ID")
                                      .arg(kind.table, kind.parent->table, field.name)
                                : QStringLiteral("pole %1 musí mít hodnotu").arg(field.name)}));
        if (column < 0) continue;
        if (!field.references.isEmpty()) {
            // The second argument is itself "%1": a field Podnik gives "pole Podnik uvádí „%1“…",
            // leaving a place for the value. The arguments have to go in with one arg call, as
            // chained calls would fill that place too early.
            auto rule = std::make_unique<Rule>(
                Rule{Rule::Kind::Reference, column, field.name, field.references,
                     !field.texts.missing.isEmpty()
                         ? field.texts.missing
                         : QStringLiteral("pole %1 uvádí „%2“, které v tabulce %3 není")
                               .arg(field.name, QStringLiteral("%1"), field.references)});
            const kinds::Kind& target = kinds::kindOf(field.references);
            // A reference by name compares the named field; otherwise the value is taken as the
            // key, which needs the table's description to build the condition.
            if (!field.referencedField.isEmpty()) {
                rule->byName = fieldLookup(db_, target.table, field.referencedField);
            } else {
                const data::TableInfo* table = db_->findTable(target.table);
                if (!table) continue;
                rule->byKey = std::make_unique<data::Statement>(keyLookup(*db_, *table));
            }
            rules_.push_back(std::move(rule));
        }
        if (field.unique) {
            auto rule = std::make_unique<Rule>(
                Rule{Rule::Kind::Unique, column, field.name, kind.table,
                     !field.texts.taken.isEmpty()
                         ? field.texts.taken
                         : QStringLiteral("„%2“ už v poli %1 tabulky %3 je")
                               .arg(field.name, QStringLiteral("%1"), kind.table)});
            rule->byName = fieldLookup(db_, kind.table, field.name);
            rules_.push_back(std::move(rule));
        }
    }
}

// Defined here, where Rule is complete, because destroying the unique_ptrs needs its full
// definition.
AddingRules::~AddingRules() = default;

// The record must have a value for each field passed to the constructor, in that order, as columns
// index it directly. Rules run in order of declaration, and within a field Required comes before
// the lookups, so the first failure is the one reported.
QString AddingRules::refusal(const std::vector<Value>& record) {
    for (const std::unique_ptr<Rule>& rule : rules_) {
        // The column test must come first, since -1 would index out of range. Null and empty text
        // both count as not given, so an optional reference or unique field left blank passes
        // without a lookup.
        const bool given = rule->column >= 0 && !record[size_t(rule->column)].isNull() &&
                           !record[size_t(rule->column)].toText().isEmpty();
        switch (rule->kind) {
            case Rule::Kind::Required:
                if (!given) return rule->text;
                break;
            case Rule::Kind::Reference:
                if (given && !rule->exists(record[size_t(rule->column)]))
                    return rule->text.arg(record[size_t(rule->column)].toText());
                break;
            case Rule::Kind::Unique:
                if (given && rule->exists(record[size_t(rule->column)]))
                    return rule->text.arg(record[size_t(rule->column)].toText());
                break;
        }
    }
    return {};
}

bool AddingRules::seesEarlierRecords() const {
    // A unique field missing from the given columns got no rule and so does not count here.
    for (const std::unique_ptr<Rule>& rule : rules_)
        if (rule->kind == Rule::Kind::Unique) return true;
    return false;
}

}  // namespace velinor::records
