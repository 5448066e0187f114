/*
 * Builds the diary's declaration from its header's column names, as a new value on every call.
 */
#include "Diary.h"

namespace velinor::kinds::diary {

Kind declaration() {
    // The done mark alone gives a caption; the other fields are shown under their names. The index
    // orders by day, then within a day by time, which is held as text.
    return {.table = kTable,
            .listName = QStringLiteral("Diář"),
            .recordName = QStringLiteral("Záznam diáře"),
            .fields = {{.name = kDone,
                        .type = FieldType::Text,
                        .caption = QStringLiteral("Vyřízeno ?")},
                       {kDate, FieldType::Date},
                       {kTime, FieldType::Text},
                       {kSubject, FieldType::Text},
                       {kNote, FieldType::LongText},
                       {kKey, FieldType::Key}},
            .indexes = {{QStringLiteral("Diář_Datum_Čas"), {kDate, kTime}}},
            .namingField = kSubject};
}

}  // namespace velinor::kinds::diary
