/*
 * Holds the company table's name and its column names in one place, so that code naming a company
 * column uses a constant rather than its own copy of the text. The orders' declaration points its
 * company reference at the table and name constants, and the company picker binds its column of
 * choices to the name.
 */
#pragma once

#include <QString>

#include "Kind.h"

// The client companies (Podnik): a company's name is how its orders name it.
namespace velinor::kinds::companies {

inline const QString kTable = QStringLiteral("Podnik");
// Equal to kTable in value but not in role: this is the column, the other the table holding it.
inline const QString kName = QStringLiteral("Podnik");
inline const QString kStreet = QStringLiteral("Ulice");
inline const QString kTown = QStringLiteral("Město");
inline const QString kPostCode = QStringLiteral("PSČ");
inline const QString kContact = QStringLiteral("Kontakt");
inline const QString kPhone = QStringLiteral("Telefon");
inline const QString kFax = QStringLiteral("Fax");
inline const QString kMobile = QStringLiteral("Mobil");
inline const QString kEmail = QStringLiteral("E-mail");
inline const QString kCompanyId = QStringLiteral("IČO");
inline const QString kVatId = QStringLiteral("DIČ");
inline const QString kNote = QStringLiteral("Poznámka");
inline const QString kKey = QStringLiteral("ID");

Kind declaration();

}  // namespace velinor::kinds::companies
