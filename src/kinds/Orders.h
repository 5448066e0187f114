#pragma once

#include <QString>

#include "Kind.h"

// The orders (Zakázky): a revision of a company's subject on a day, its
// price, and when the next one falls due.
namespace velinor::kinds::orders {

inline const QString kTable = QStringLiteral("Zakázky");
inline const QString kSubject = QStringLiteral("Předmět_revize");
inline const QString kDate = QStringLiteral("Datum");
inline const QString kCompany = QStringLiteral("Podnik");
inline const QString kStreet = QStringLiteral("Ulice");
inline const QString kTown = QStringLiteral("Město");
inline const QString kPrice = QStringLiteral("Cena");
inline const QString kPrevious = QStringLiteral("Předchozí");
inline const QString kNextRevision = QStringLiteral("Příští_revize");
inline const QString kTakenOn = QStringLiteral("Převzato");
inline const QString kNote = QStringLiteral("Poznámka");
inline const QString kKey = QStringLiteral("ID");

Kind declaration();

}  // namespace velinor::kinds::orders
