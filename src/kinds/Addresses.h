/*
 * Gives the address book's table and field names as shared constants, so that the declaration and
 * other code spell them alike. The values are the names in the database itself, accents included;
 * changing one here does not rename the column.
 */
#pragma once

#include <QString>

#include "Kind.h"

// The address book (Adresář): people, by surname.
namespace velinor::kinds::addresses {

inline const QString kTable = QStringLiteral("Adresář");
inline const QString kSurname = QStringLiteral("Příjmení");
inline const QString kFirstName = QStringLiteral("Jméno");
inline const QString kStreet = QStringLiteral("Ulice");
inline const QString kTown = QStringLiteral("Město");
inline const QString kPostCode = QStringLiteral("PSČ");
inline const QString kPhone = QStringLiteral("Telefon");
inline const QString kMobile = QStringLiteral("Mobil");
inline const QString kFax = QStringLiteral("Fax");
inline const QString kEmail = QStringLiteral("E-mail");
inline const QString kNote = QStringLiteral("Poznámka");
// The one field declared with the type Key; declarationFaults demands exactly one for a kind.
inline const QString kKey = QStringLiteral("ID");

Kind declaration();

}  // namespace velinor::kinds::addresses
