#pragma once

#include <QString>

// The names of the tables and fields the program's own code reads and
// writes, written once (tests/records/tst_fields checks each against the
// schema). Query texts of the windows keep their names as their text boxes
// hold them.
namespace velinor::records::fields {

namespace orders {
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
}  // namespace orders

namespace companies {
inline const QString kTable = QStringLiteral("Podnik");
inline const QString kName = QStringLiteral("Podnik");
}  // namespace companies

}  // namespace velinor::records::fields
