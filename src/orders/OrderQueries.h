#pragma once

#include <QString>

// The orders windows' query texts, as their hidden text boxes hold them. The
// list adds its sort clause; searches add a condition in between.
namespace velinor::orders::queries {

// The fields every orders list shows, in one order: the whole list, its
// searches, the missed dates and the revisions coming due alike.
inline const QString selectList = QStringLiteral(
    "SELECT Zakázky.Předmět_revize, Zakázky.Datum, Zakázky.Podnik, Zakázky.Ulice, Zakázky.Město, "
    "Zakázky.Cena, Zakázky.Předchozí, Zakázky.Příští_revize, Zakázky.Poznámka, Zakázky.ID\r\n"
    "FROM Zakázky");
// txtDataZakázky
inline const QString baseQuery = selectList;
inline const QString sortClause = QStringLiteral(" ORDER BY Zakázky.Datum");
// txtpropas: the orders whose date has passed.
inline const QString missedDates =
    selectList + QStringLiteral(" WHERE (([Zakázky]![Datum]<Date()))");
// The revisions coming due: front, the last day of the horizon as #m/d/yyyy#,
// back. The orders whose next revision falls on that day or before, of which
// no later order of the same company and subject exists (Převzato, kept by
// the database, is then empty), soonest first.
inline const QString dueFront = selectList + QStringLiteral(" WHERE ((Zakázky.Příští_revize <= #");
inline const QString dueBack = QStringLiteral("#) And (Zakázky.Převzato Is Null))");
inline const QString dueSortClause = QStringLiteral(" ORDER BY Zakázky.Příští_revize");
// txtDataPodniky, txtdataPodniky2: the company of the current order: front,
// the order's company name, back.
inline const QString companyFront = QStringLiteral(
    "SELECT Podnik.Podnik, Podnik.Ulice, Podnik.Město, Podnik.Kontakt, Podnik.Telefon, Podnik.Fax, "
    "Podnik.Mobil, Podnik.[E-mail], Podnik.IČO, Podnik.DIČ, Podnik.ID, Podnik.PSČ, "
    "Podnik.Poznámka\r\n"
    "FROM Podnik WHERE (((Podnik.Podnik)=\"");
inline const QString companyBack = QStringLiteral("\"))");

// The order dialog's txtDataPodniky: the company names to pick from.
inline const QString companyNames =
    QStringLiteral("SELECT Podnik.Podnik\r\nFROM Podnik\r\nORDER BY Podnik.Podnik");

// The company picker's txtdot1, txtdot2: company names containing a text:
// front, the searched text, back.
inline const QString pickerFront =
    QStringLiteral("SELECT Podnik.Podnik\r\nFROM Podnik\r\nWHERE (((Podnik.Podnik) Like \"*");
inline const QString pickerBack = QStringLiteral("*\"))");
inline const QString pickerSortClause = QStringLiteral(" Order By Podnik.Podnik");

}  // namespace velinor::orders::queries
