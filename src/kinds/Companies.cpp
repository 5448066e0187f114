/*
 * Describes the companies table as data: fields, four indexes and the naming field. Unlike the
 * address book, it has a field that must be unique, the company name, and carries the messages for
 * a clash.
 */
#include "Companies.h"

namespace velinor::kinds::companies {

// In both messages %1 is the place for the company name; the first is for a name already in the
// list, the second for a restore that meets an existing one. The first also tells the user that
// letter case and trailing spaces do not make a name different. Each index covers one field, and
// declarationFaults reports an index or naming field that is not among the fields declared here.
Kind declaration() {
    return {.table = kTable,
            .listName = QStringLiteral("Podniky"),
            .recordName = QStringLiteral("Podnik"),
            .fields = {{.name = kName,
                        .type = FieldType::Text,
                        .unique = true,
                        .texts = {.taken = QStringLiteral(
                                      "podnik „%1“ už v seznamu podniků je (velikost písmen ani "
                                      "mezery na konci z něj jiný název nedělají)"),
                                  .restoreTaken = QStringLiteral(
                                      "Podnik „%1“ nelze obnovit: podnik tohoto jména už "
                                      "existuje.")}},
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
