#pragma once

#include <QString>

// The notebook's query texts, as its hidden text boxes hold them.
namespace velinor::notebook::queries {

// txtDataZápisník
inline const QString baseQuery =
    QStringLiteral("SELECT Zápisník.Předmět, Zápisník.Poznámka, Zápisník.ID\r\nFROM Zápisník");
inline const QString sortClause = QStringLiteral(" ORDER BY Zápisník.Předmět");

}  // namespace velinor::notebook::queries
