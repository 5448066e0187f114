#pragma once

#include <QString>

// The diary's query texts, as its hidden text boxes hold them.
namespace velinor::diary::queries {

// txtDatadiář
inline const QString baseQuery = QStringLiteral(
    "SELECT Diář.Vyřízeno, Diář.Datum, Diář.Čas, Diář.Předmět, Diář.Poznámka, Diář.ID\r\nFROM "
    "Diář");
inline const QString sortClause = QStringLiteral(" ORDER BY Diář.Datum,Diář.Čas");
// txtN: the entries not done.
inline const QString undone = QStringLiteral(" WHERE (([Diář]![Vyřízeno] Like \"NE\"))");
// txtDDN, txtKonec: the entries not done up to a date: front, the date as
// m/d/yyyy, back.
inline const QString undoneUntilFront = QStringLiteral(
    " WHERE (([Diář]![Vyřízeno] Like \"NE\")) And (((Diář.datum) Between #01/01/00# And #");
inline const QString undoneUntilBack = QStringLiteral("#))");

}  // namespace velinor::diary::queries
