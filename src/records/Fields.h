/*
 * Single source for the Czech table and column names that the code looks up, grouped in one
 * namespace per table. As inline constants they are one shared object each for the whole program,
 * however many sources include them. Names repeat between the groups, so a use needs its table's
 * namespace to say which column it means. The texts are bare, without quotes or brackets; whoever
 * builds a query text adds those.
 */
#pragma once

#include <QString>

// The names of the tables and fields the program's own code reads and
// writes, written once (tests/records/tst_fields checks each against the
// schema). Query texts of the windows keep their names as their text boxes
// hold them.
namespace velinor::records::fields {

namespace companies {
// The table and its name column share one text, so swapping kTable and kName here would still
// compile and run alike.
inline const QString kTable = QStringLiteral("Podnik");
inline const QString kName = QStringLiteral("Podnik");
inline const QString kStreet = QStringLiteral("Ulice");
inline const QString kTown = QStringLiteral("Město");
inline const QString kPostCode = QStringLiteral("PSČ");
inline const QString kContact = QStringLiteral("Kontakt");
inline const QString kPhone = QStringLiteral("Telefon");
inline const QString kFax = QStringLiteral("Fax");
inline const QString kMobile = QStringLiteral("Mobil");
// The hyphen makes this name need brackets in a query text; RecordList::sortBy writes it as
// [E-mail].
inline const QString kEmail = QStringLiteral("E-mail");
inline const QString kCompanyId = QStringLiteral("IČO");
inline const QString kVatId = QStringLiteral("DIČ");
inline const QString kNote = QStringLiteral("Poznámka");
inline const QString kKey = QStringLiteral("ID");
}  // namespace companies

namespace orders {
inline const QString kTable = QStringLiteral("Zakázky");
// Longer than the subject columns of the diary and the notebook, which are plain "Předmět"; the
// constants are not interchangeable.
inline const QString kSubject = QStringLiteral("Předmět_revize");
inline const QString kDate = QStringLiteral("Datum");
// Holds the company's name, not its ID, so its values are compared with companies::kName.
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

namespace addresses {
inline const QString kTable = QStringLiteral("Adresář");
inline const QString kSurname = QStringLiteral("Příjmení");
inline const QString kFirstName = QStringLiteral("Jméno");
inline const QString kStreet = QStringLiteral("Ulice");
inline const QString kTown = QStringLiteral("Město");
inline const QString kPostCode = QStringLiteral("PSČ");
inline const QString kPhone = QStringLiteral("Telefon");
inline const QString kMobile = QStringLiteral("Mobil");
inline const QString kFax = QStringLiteral("Fax");
// Hyphenated like the companies' column, with the same need for brackets.
inline const QString kEmail = QStringLiteral("E-mail");
inline const QString kNote = QStringLiteral("Poznámka");
inline const QString kKey = QStringLiteral("ID");
}  // namespace addresses

namespace diary {
inline const QString kTable = QStringLiteral("Diář");
inline const QString kDone = QStringLiteral("Vyřízeno");
inline const QString kDate = QStringLiteral("Datum");
inline const QString kTime = QStringLiteral("Čas");
inline const QString kSubject = QStringLiteral("Předmět");
inline const QString kNote = QStringLiteral("Poznámka");
inline const QString kKey = QStringLiteral("ID");
}  // namespace diary

namespace notebook {
inline const QString kTable = QStringLiteral("Zápisník");
inline const QString kSubject = QStringLiteral("Předmět");
inline const QString kNote = QStringLiteral("Poznámka");
inline const QString kKey = QStringLiteral("ID");
}  // namespace notebook

}  // namespace velinor::records::fields
