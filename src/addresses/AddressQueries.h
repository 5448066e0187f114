#pragma once

#include <QString>

// The address book's query texts, as its hidden text boxes hold them.
namespace velinor::addresses::queries {

// txtDataAdresář
inline const QString baseQuery = QStringLiteral(
    "SELECT Adresář.Příjmení, Adresář.Jméno, Adresář.Ulice, Adresář.Město, Adresář.PSČ, "
    "Adresář.Telefon, Adresář.Mobil, Adresář.Fax, Adresář.[E-mail], Adresář.Poznámka, "
    "Adresář.ID\r\n"
    "FROM Adresář");
inline const QString sortClause = QStringLiteral(" ORDER BY Adresář.Příjmení");

}  // namespace velinor::addresses::queries
