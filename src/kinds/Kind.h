#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A kind of record declared once: its table, its fields and what they hold,
// how they sort, which record it belongs to and which it names. The schema of
// either engine, the lists' and printouts' defaults, the bin, the backups'
// counts, the spreadsheet export and the tool's import read it from here.
namespace velinor::kinds {

enum class FieldType {
    Key,        // the row key the engine assigns, never reused
    Text,       // a line of text
    LongText,   // a note of any length
    Date,       // a day
    Money,      // crowns exact to the haléř
    Integer,    // a whole number
    Decimal,    // a measured value: exact as typed, with decimals and a unit
    Choice,     // one of a fixed list of texts
    Reference,  // the key of a record of another kind
};

// What is said of a field's rules, where the general words would not do
// ("%1", "%2" as each says); empty: the general words.
struct FieldTexts {
    QString missing = {};         // an import names what is not there: %1 the value
    QString taken = {};           // an import takes a unique value: %1 the value
    QString restoreMissing = {};  // a restored record names what is neither there
                                  // nor in the bin: %1 its key, %2 the value
    QString restoreTaken = {};    // a restored record takes a unique value: %1 the value
};

struct Field {
    QString name;
    FieldType type;
    // As a list's column and a printout's label name it; empty: the name
    // with blanks for underscores.
    QString caption = {};
    // Most characters a text may hold; 0: as many as the engine takes.
    int maxLength = 0;
    bool required = false;
    // A decimal's places shown and kept, and its unit ("MΩ").
    int decimals = 0;
    QString unit = {};
    QStringList choices = {};
    // A reference's kind (its table), and the field of that kind it holds:
    // empty for the key; a text field of the orders names a company by its
    // name.
    QString references = {};
    QString referencedField = {};
    // No two records share it, as the dialect's "=" compares (letter case
    // and trailing blanks make no other value): a company's name.
    bool unique = false;
    // Kept by the database itself from other records (triggers): never
    // typed, imported or restored.
    bool derived = false;
    // Added to the first release's table before the schema's versions were
    // numbered: a database of before the numbers may lack it.
    bool addedLater = false;
    // The schema version whose step adds it to an existing table (1: there
    // from the first numbered version).
    int since = 1;
    FieldTexts texts = {};

    QString shownCaption() const;
};

// An index of a sort order, or of a lookup of texts letter for letter.
struct Index {
    QString name;
    QStringList fields;
    bool exact = false;  // texts as they are, letter for letter (a lookup)
    // Holds only the records this condition (SQL of both engines) picks.
    QString where = {};
    int since = 1;
};

// A record that belongs to another: a report's measurements. Deleting the
// parent takes its children along (to the bin, with it); restoring it brings
// them back; a child is never added without its parent.
struct ParentLink {
    QString table;  // the parent's kind
    QString field;  // the child's field holding the parent's key
};

struct Kind {
    QString table;
    // The list as the user knows it ("Podniky"), a record of it ("Podnik").
    QString listName;
    QString recordName;
    std::vector<Field> fields;
    std::vector<Index> indexes = {};
    // The field that names a record in messages.
    QString namingField = {};
    std::optional<ParentLink> parent = std::nullopt;
    // The schema version whose step makes its table.
    int since = 1;

    const Field* field(const QString& name) const;
    const Field& key() const;
};

}  // namespace velinor::kinds
