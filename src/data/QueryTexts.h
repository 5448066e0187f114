#pragma once

#include <QString>

// The query texts that the windows keep in hidden text boxes, one namespace per
// window, named after the box. The lists add their sort clause; searches and
// filters add a condition in between.
namespace velinor::queries {

namespace frmPodniky {
inline const QString txtDataPodniky = QStringLiteral(
    "SELECT Podnik.Podnik, Podnik.Ulice, Podnik.Město, Podnik.PSČ, Podnik.Kontakt, Podnik.Telefon, "
    "Podnik.Fax, Podnik.Mobil, Podnik.[E-mail], Podnik.IČO, Podnik.DIČ, Podnik.Poznámka, "
    "Podnik.ID\r\n"
    "FROM Podnik");
// Is a company named by an order: front, the company name, end.
inline const QString txtDuplicita =
    QStringLiteral("SELECT Zakázky.Podnik\r\nFROM Zakázky\r\nWHERE (((Zakázky.Podnik)=\"");
inline const QString txtDuplicita2 = QStringLiteral("\"))");
inline const QString sortClause = QStringLiteral(" ORDER BY Podnik.Podnik");
}  // namespace frmPodniky

namespace frmPřidejPodnik {
// Does the name exist already: front, the new name, end.
inline const QString txtDuplicita =
    QStringLiteral("SELECT Podnik.Podnik\r\nFROM Podnik\r\nWHERE (((Podnik.Podnik)=\"");
inline const QString txtDuplicita2 = QStringLiteral("\"))");
}  // namespace frmPřidejPodnik

namespace frmZakázky {
inline const QString txtDataZakázky = QStringLiteral(
    "SELECT Zakázky.Předmět_revize, Zakázky.Datum, Zakázky.Podnik, Zakázky.Ulice, Zakázky.Město, "
    "Zakázky.Cena, Zakázky.Předchozí, Zakázky.Poznámka, Zakázky.ID\r\nFROM Zakázky");
// Orders whose date has passed.
inline const QString txtpropas = QStringLiteral(
    "SELECT Zakázky.Předmět_revize, Zakázky.Datum, Zakázky.Ulice, Zakázky.Město, Zakázky.Podnik, "
    "Zakázky.Cena, Zakázky.Poznámka, Zakázky.Předchozí, Zakázky.ID\r\n"
    "FROM Zakázky WHERE (([Zakázky]![Datum]<Date()))");
// The company of the current order: front, the order's company name, end.
inline const QString txtDataPodniky = QStringLiteral(
    "SELECT Podnik.Podnik, Podnik.Ulice, Podnik.Město, Podnik.Kontakt, Podnik.Telefon, Podnik.Fax, "
    "Podnik.Mobil, Podnik.[E-mail], Podnik.IČO, Podnik.DIČ, Podnik.ID, Podnik.PSČ, "
    "Podnik.Poznámka\r\n"
    "FROM Podnik WHERE (((Podnik.Podnik)=\"");
inline const QString txtdataPodniky2 = QStringLiteral("\"))");
inline const QString sortClause = QStringLiteral(" ORDER BY Zakázky.Datum");
}  // namespace frmZakázky

namespace frmeditaceZakázky {
// The company names to pick from.
inline const QString txtDataPodniky =
    QStringLiteral("SELECT Podnik.Podnik\r\nFROM Podnik\r\nORDER BY Podnik.Podnik");
}  // namespace frmeditaceZakázky

namespace frmmhlpod {
// Company names containing a text: front, the searched text, end.
inline const QString txtdot1 =
    QStringLiteral("SELECT Podnik.Podnik\r\nFROM Podnik\r\nWHERE (((Podnik.Podnik) Like \"*");
inline const QString txtdot2 = QStringLiteral("*\"))");
inline const QString sortClause = QStringLiteral(" Order By Podnik.Podnik");
}  // namespace frmmhlpod

namespace frmAdresář {
inline const QString txtDataAdresář = QStringLiteral(
    "SELECT Adresář.Příjmení, Adresář.Jméno, Adresář.Ulice, Adresář.Město, Adresář.PSČ, "
    "Adresář.Telefon, Adresář.Mobil, Adresář.Fax, Adresář.[E-mail], Adresář.Poznámka, "
    "Adresář.ID\r\n"
    "FROM Adresář");
inline const QString sortClause = QStringLiteral(" ORDER BY Adresář.Příjmení");
}  // namespace frmAdresář

namespace frmDiář {
inline const QString txtDatadiář = QStringLiteral(
    "SELECT Diář.Vyřízeno, Diář.Datum, Diář.Čas, Diář.Předmět, Diář.Poznámka, Diář.ID\r\nFROM "
    "Diář");
// Entries not done.
inline const QString txtN = QStringLiteral(" WHERE (([Diář]![Vyřízeno] Like \"NE\"))");
// Entries not done up to a date: front, the date as m/d/yy, end.
inline const QString txtDDN = QStringLiteral(
    " WHERE (([Diář]![Vyřízeno] Like \"NE\")) And (((Diář.datum) Between #01/01/00# And #");
inline const QString txtKonec = QStringLiteral("#))");
inline const QString sortClause = QStringLiteral(" ORDER BY Diář.Datum,Diář.Čas");
}  // namespace frmDiář

namespace frmZápisník {
inline const QString txtDataZápisník =
    QStringLiteral("SELECT Zápisník.Předmět, Zápisník.Poznámka, Zápisník.ID\r\nFROM Zápisník");
inline const QString sortClause = QStringLiteral(" ORDER BY Zápisník.Předmět");
}  // namespace frmZápisník

}  // namespace velinor::queries
