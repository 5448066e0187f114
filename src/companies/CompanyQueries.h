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

// Is a company named by an order (txtDuplicita, txtDuplicita2 of the list):
// front, the company name, back.
inline const QString usageFront =
    QStringLiteral("SELECT Zakázky.Podnik\r\nFROM Zakázky\r\nWHERE (((Zakázky.Podnik)=\"");
inline const QString usageBack = QStringLiteral("\"))");

// Does the name exist already (txtDuplicita, txtDuplicita2 of the add
// dialog): front, the new name, back.
inline const QString duplicateFront =
    QStringLiteral("SELECT Podnik.Podnik\r\nFROM Podnik\r\nWHERE (((Podnik.Podnik)=\"");
inline const QString duplicateBack = QStringLiteral("\"))");

}  // namespace velinor::companies::queries
