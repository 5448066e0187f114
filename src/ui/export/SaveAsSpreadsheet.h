#pragma once

#include <QKeySequence>

#include "ui/lists/ListWindow.h"

namespace velinor::ui {

// "Uložit jako tabulku…": saves what the list shows, in the order shown and
// with the columns its grid shows, as a workbook or a CSV file the user
// names. The list does not move; a list too long for a sheet is refused
// before the file dialog; a failure names its reason and leaves no half file.
void saveListAsSpreadsheet(ListWindow& list);

// The command's entry in a list's menus: an item of `menu`, or, without
// one, a top-level command of its own. Ctrl+S.
MenuEntry saveAsSpreadsheetEntry(ListWindow& list, const QString& menu = {},
                                 const QString& menuName = {});

}  // namespace velinor::ui
