/*
 * Keeps the list of record kinds and answers questions about it: by table name, by parent, and
 * whether a declaration is consistent. The lookups read one shared vector, which starts with five
 * built-in kinds and grows only through declareKind. Pointers and references into it hold until
 * the next declareKind, since adding may move the elements, so kinds have to be added before
 * others keep them.
 */
#include "Catalogue.h"

#include <stdexcept>

#include "Addresses.h"
#include "Companies.h"
#include "Diary.h"
#include "Notebook.h"
#include "Orders.h"

namespace velinor::kinds {

namespace {
// Built on the first call and the same object afterwards, so an added kind is seen by each later
// lookup. The order written here is the order catalogue gives out.
std::vector<Kind>& kinds() {
    static std::vector<Kind> all = {companies::declaration(), orders::declaration(),
                                    addresses::declaration(), diary::declaration(),
                                    notebook::declaration()};
    return all;
}
}  // namespace

const std::vector<Kind>& catalogue() {
    return kinds();
}

// Ignores letter case, so "adresář" finds "Adresář"; an unknown table gives null.
const Kind* findKind(const QString& table) {
    for (const Kind& kind : kinds())
        if (kind.table.compare(table, Qt::CaseInsensitive) == 0) return &kind;
    return nullptr;
}

const Kind& kindOf(const QString& table) {
    if (const Kind* kind = findKind(table)) return *kind;
    throw std::logic_error("no kind of record has the table " + table.toStdString());
}

// Direct children only, in catalogue order; a kind without a parent is skipped before its link is
// read.
std::vector<const Kind*> childrenOf(const QString& table) {
    std::vector<const Kind*> children;
    for (const Kind& kind : kinds())
        if (kind.parent && kind.parent->table.compare(table, Qt::CaseInsensitive) == 0)
            children.push_back(&kind);
    return children;
}

// Collects the faults rather than stopping at the first. The kind must be an element of among, not
// a copy of one, because it is told from the others by its address.
QStringList declarationFaults(const Kind& kind, const std::vector<Kind>& among) {
    QStringList faults;
    const auto findAmong = [&](const QString& table) -> const Kind* {
        for (const Kind& other : among)
            if (other.table.compare(table, Qt::CaseInsensitive) == 0) return &other;
        return nullptr;
    };
    int keys = 0, sameTable = 0;
    for (const Kind& other : among) sameTable += &other != &kind && other.table == kind.table;
    if (sameTable) faults << kind.table + ": another kind has this table";
    QStringList names;
    for (const Field& f : kind.fields) {
        const QString name = kind.table + '.' + f.name;
        if (names.contains(f.name, Qt::CaseInsensitive)) faults << name + ": declared twice";
        names << f.name;
        keys += f.type == FieldType::Key;
        // A field may not appear before its table: with a table since 3, a field since 2 is a
        // fault. A field since 1 passes for a table of any age.
        if (f.since > 1 && f.since < kind.since) faults << name + ": older than its table";
        // True when just one side holds: a choice with no choices, or another type that has some.
        if ((f.type == FieldType::Choice) != !f.choices.isEmpty())
            faults << name + ": choices belong to a choice, and a choice has them";
        if (f.type != FieldType::Decimal && (f.decimals != 0 || !f.unit.isEmpty()))
            faults << name + ": decimals and a unit belong to a decimal";
        if (f.type == FieldType::Decimal && (f.decimals < 0 || f.decimals > 6))
            faults << name + ": from 0 to 6 decimals";
        if (f.type == FieldType::Reference && f.references.isEmpty())
            faults << name + ": a reference names the kind it refers to";
        // At most one fault per link, the missing kind first, since its fields cannot be looked
        // up. A link that names a field may have another type; one that names none holds the key
        // and must be a Reference.
        if (!f.references.isEmpty()) {
            const Kind* target = findAmong(f.references);
            if (!target)
                faults << name + ": refers to no kind " + f.references;
            else if (!f.referencedField.isEmpty() && !target->field(f.referencedField))
                faults << name + ": refers to no field " + f.referencedField;
            else if (f.referencedField.isEmpty() && f.type != FieldType::Reference)
                faults << name + ": holds a key, so it is a reference";
        }
    }
    if (keys != 1) faults << kind.table + ": one key, not " + QString::number(keys);
    if (!kind.namingField.isEmpty() && !kind.field(kind.namingField))
        faults << kind.table + ": no naming field " + kind.namingField;
    for (const Index& index : kind.indexes)
        for (const QString& name : index.fields)
            if (!kind.field(name)) faults << index.name + ": no field " + name;
    if (kind.parent) {
        const Field* link = kind.field(kind.parent->field);
        if (!findAmong(kind.parent->table))
            faults << kind.table + ": its parent " + kind.parent->table + " is no kind";
        // The missing link is tested first, so its type is read only when the field exists.
        if (!link || link->type != FieldType::Reference ||
            link->references.compare(kind.parent->table, Qt::CaseInsensitive) != 0)
            faults << kind.table + ": the parent's link is a reference to the parent";
    }
    return faults;
}

// Tries the kind on a copy of the list first, so a faulty one throws and leaves the real list
// unchanged.
void declareKind(Kind kind) {
    std::vector<Kind> among = kinds();
    among.push_back(kind);
    // Passes the element inside the copy; the parameter itself would count as a second kind with
    // the same table.
    const QStringList faults = declarationFaults(among.back(), among);
    if (!faults.isEmpty()) throw std::logic_error(faults.join(u"; ").toStdString());
    kinds().push_back(std::move(kind));
}

}  // namespace velinor::kinds
