#pragma once

#include <QString>

#include "ui/lists/ListWindow.h"

namespace velinor::test {

// A list of orders of five fields for the list framework's tests: a list
// window of its own, stated as the program's lists state theirs.
inline const QString kFixtureOrders = QStringLiteral(
    "SELECT Zakázky.Předmět_revize, Zakázky.Datum, Zakázky.Podnik, Zakázky.Cena, Zakázky.ID\r\n"
    "FROM Zakázky");

inline ui::ListValues fixtureOrdersList(const QString& sortClause) {
    return {.window = "frmFixture",
            .caption = "Zakázky",
            .twipsSize = QSize(8760, 6000),
            .style = ui::ListStyle::Dialog,
            .recordSource = "DataFixture",
            .grid = "gridFixture",
            .columns = {{"Předmět revize", "Předmět_revize"},
                        {"Datum", "Datum"},
                        {"Podnik", "Podnik"},
                        {"Cena", "Cena"},
                        {"ID", "ID"}},
            .baseQueryBox = "txtDataFixture",
            .baseQuery = kFixtureOrders,
            .sortClause = sortClause,
            .hasCounter = true,
            .limitMessage = "Musí zůstat!"};
}

}  // namespace velinor::test
