/*
 * Builds the notebook's declaration: a subject, a long text and the key, with the subject both
 * indexed for sorting and used to name a record in messages.
 */
#include "Notebook.h"

namespace velinor::kinds::notebook {

Kind declaration() {
    return {.table = kTable,
            .listName = QStringLiteral("Zápisník"),
            .recordName = QStringLiteral("Poznámka"),
            .fields = {{kSubject, FieldType::Text},
                       {kNote, FieldType::LongText},
                       {kKey, FieldType::Key}},
            .indexes = {{QStringLiteral("Zápisník_Předmět"), {kSubject}}},
            .namingField = kSubject};
}

}  // namespace velinor::kinds::notebook
