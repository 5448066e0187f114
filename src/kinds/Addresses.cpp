/*
 * Describes the address book table as data: its fields with their types, one index and the field
 * that names a record. The catalogue calls this once, when its list is first built.
 */
#include "Addresses.h"

namespace velinor::kinds::addresses {

// Only the note is long text. The surname serves both as the index and as the naming field, so
// removing it from the fields would break both references.
Kind declaration() {
    return {.table = kTable,
            .listName = QStringLiteral("Adresář"),
            .recordName = QStringLiteral("Adresa"),
            .fields = {{kSurname, FieldType::Text},
                       {kFirstName, FieldType::Text},
                       {kStreet, FieldType::Text},
                       {kTown, FieldType::Text},
                       {kPostCode, FieldType::Text},
                       {kPhone, FieldType::Text},
                       {kMobile, FieldType::Text},
                       {kFax, FieldType::Text},
                       {kEmail, FieldType::Text},
                       {kNote, FieldType::LongText},
                       {kKey, FieldType::Key}},
            .indexes = {{QStringLiteral("Adresář_Příjmení"), {kSurname}}},
            .namingField = kSurname};
}

}  // namespace velinor::kinds::addresses
