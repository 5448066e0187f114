#include "Companies.h"

namespace velinor::kinds::companies {

Kind declaration() {
    return {.table = kTable,
            .listName = QStringLiteral("Podniky"),
            .recordName = QStringLiteral("Podnik"),
            .fields = {{kName, FieldType::Text},
                       {kStreet, FieldType::Text},
                       {kTown, FieldType::Text},
                       {kPostCode, FieldType::Text},
                       {kContact, FieldType::Text},
                       {kPhone, FieldType::Text},
                       {kFax, FieldType::Text},
                       {kMobile, FieldType::Text},
                       {kEmail, FieldType::Text},
                       {kCompanyId, FieldType::Text},
                       {kVatId, FieldType::Text},
                       {kNote, FieldType::LongText},
                       {kKey, FieldType::Key}},
            .indexes = {{QStringLiteral("Podnik_Podnik"), {kName}},
                        {QStringLiteral("Podnik_Ulice"), {kStreet}},
                        {QStringLiteral("Podnik_Město"), {kTown}},
                        {QStringLiteral("Podnik_Kontakt"), {kContact}}},
            .namingField = kName};
}

}  // namespace velinor::kinds::companies
