#include "Orders.h"

#include "Companies.h"

namespace velinor::kinds::orders {

Kind declaration() {
    // In the order of the list; the first release's fields with the key
    // last, the two added since (before the versions were numbered) after
    // them in the tables.
    return {.table = kTable,
            .listName = QStringLiteral("Zakázky"),
            .recordName = QStringLiteral("Zakázka"),
            .fields =
                {{kSubject, FieldType::Text},
                 {kDate, FieldType::Date},
                 {.name = kCompany,
                  .type = FieldType::Text,
                  .references = companies::kTable,
                  .referencedField = companies::kName,
                  .texts = {.missing = QStringLiteral(
                                "zakázka uvádí podnik „%1“, který v seznamu podniků není"),
                            .restoreMissing =
                                QStringLiteral("Zakázku ID %1 nelze obnovit: její podnik „%2“ už v "
                                               "seznamu podniků není a v koši také ne.")}},
                 {kStreet, FieldType::Text},
                 {kTown, FieldType::Text},
                 {kPrice, FieldType::Money},
                 {kPrevious, FieldType::Date},
                 {.name = kNextRevision, .type = FieldType::Date, .addedLater = true},
                 {kNote, FieldType::LongText},
                 {kKey, FieldType::Key},
                 // The date of the next order of the same company and
                 // subject: the revision it took on.
                 {.name = kTakenOn, .type = FieldType::Date, .derived = true, .addedLater = true}},
            .indexes = {{QStringLiteral("Zakázky_Datum"), {kDate}},
                        {QStringLiteral("Zakázky_Předchozí"), {kPrevious}},
                        {QStringLiteral("Zakázky_Předmět_revize"), {kSubject}},
                        {QStringLiteral("Zakázky_Podnik"), {kCompany}},
                        {QStringLiteral("Zakázky_Město"), {kTown}},
                        {QStringLiteral("Zakázky_Ulice"), {kStreet}},
                        // The next revisions in order; those no later order has
                        // taken on (the revisions coming due); the orders of a
                        // company and subject by date, which keep Převzato.
                        {QStringLiteral("Zakázky_Příští_revize"), {kNextRevision}},
                        {QStringLiteral("Zakázky_Příští_revize_nepřevzaté"),
                         {kNextRevision},
                         false,
                         QStringLiteral("\"Převzato\" IS NULL")},
                        {QStringLiteral("Zakázky_Podnik_Předmět_revize_Datum"),
                         {kCompany, kSubject, kDate},
                         true}},
            .namingField = kSubject};
}

}  // namespace velinor::kinds::orders
