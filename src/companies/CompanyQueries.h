#pragma once

#include <QString>

// The companies list's query texts, as its hidden text boxes hold them. The
// list adds its sort clause; searches add a condition in between.
namespace velinor::companies::queries {

// txtDataPodniky
inline const QString baseQuery = QStringLiteral(
    "SELECT Podnik.Podnik, Podnik.Ulice, Podnik.Město, Podnik.PSČ, Podnik.Kontakt, Podnik.Telefon, "
    "Podnik.Fax, Podnik.Mobil, Podnik.[E-mail], Podnik.IČO, Podnik.DIČ, Podnik.Poznámka, "
    "Podnik.ID\r\n"
    "FROM Podnik");
inline const QString sortClause = QStringLiteral(" ORDER BY Podnik.Podnik");

}  // namespace velinor::companies::queries
