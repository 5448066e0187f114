/*
 * Writes a list window's records to a workbook or a CSV file and makes the menu entry for it. The
 * steps go in order: refuse too long a list, ask for the file, match the grid's shown columns to
 * recordset fields, then write under the hourglass. Writing calls back into the event loop, so the
 * window may close before it ends, and a QPointer tells whether it still exists.
 */
#include "SaveAsSpreadsheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>

#include "data/Clock.h"
#include "data/DataError.h"
#include "spreadsheet/RecordsetSheet.h"
#include "ui/services/Busy.h"
#include "ui/services/ErrorBox.h"
#include "ui/services/MessageBox.h"

namespace velinor::ui {

namespace {

const QString kWorkbookFilter = QStringLiteral("Sešit Excelu (*.xlsx)");
const QString kCsvFilter = QStringLiteral("Text CSV oddělený středníky (*.csv)");

// The file the user names, with the suffix of the chosen type when typed without.
QString chooseFile(ListWindow& list) {
    const QString proposed =
        fileNameOf(QStringLiteral("%1 %2").arg(list.values().caption,
                                               data::Clock::today().toString(Qt::ISODate))) +
        QStringLiteral(".xlsx");
    // Goes in holding the workbook type; what it holds after the dialog decides the suffix below.
    QString filter = kWorkbookFilter;
    QString chosen =
        saveFileName(&list, QStringLiteral("Uložit jako tabulku"), QStringLiteral("tabulka"),
                     proposed, kWorkbookFilter + QStringLiteral(";;") + kCsvFilter, &filter);
    if (chosen.isEmpty()) return chosen;
    // A known suffix wins over the chosen type: "a.csv" stays so under the workbook type, while
    // "a.txt" becomes "a.txt.xlsx" there.
    const bool typed = chosen.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ||
                       chosen.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    if (!typed) chosen += filter == kCsvFilter ? QStringLiteral(".csv") : QStringLiteral(".xlsx");
    return chosen;
}

}  // namespace

void saveListAsSpreadsheet(ListWindow& list) {
    guarded(&list, QStringLiteral("save the list as a spreadsheet"), [&] {
        const data::Recordset& records = list.recordset();
        // Checked before the dialog, so that nobody picks a file for a list that is then refused.
        if (const QString refusal = spreadsheet::tooManyRowsMessage(records.RecordCount());
            !refusal.isEmpty()) {
            messageBox(&list, refusal, QStringLiteral("Upozornění"), BoxIcon::Warning);
            return;
        }
        const QString file = chooseFile(list);
        if (file.isEmpty()) return;

        std::vector<spreadsheet::CaptionedColumn> columns;
        // Columns follow the order shownColumns gives; one whose field the recordset lacks is left
        // out.
        for (const GridColumn& column : list.grid().shownColumns())
            if (const int field = records.fieldIndex(column.field); field >= 0)
                columns.emplace_back(column.caption, field);
        spreadsheet::SheetSource sheet =
            spreadsheet::recordsetSheet(records, list.values().caption, columns);
        // The window keeps repainting and can be closed; closing stops the work.
        QPointer<ListWindow> window(&list);
        sheet.progress = [&](int) {
            // Repaints are handled here, but keys and mouse clicks wait, so the user cannot start
            // another command from them midway.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return window && window->isVisible();
        };
        hourglass(&list);
        try {
            // The format is taken from the file's name, which is why chooseFile adds a missing
            // suffix.
            spreadsheet::writeSheet(file, spreadsheet::formatOfFile(file), sheet);
        } catch (const data::DataError& error) {
            if (window) defaultPointer(&list);
            logError(&list, QStringLiteral("save the list as a spreadsheet"), error);
            QString text = error.message();
            if (!error.reason().isEmpty())
                text += QStringLiteral("\n\nPříčina: %1.").arg(error.reason());
            messageBox(window, text, QStringLiteral("Upozornění"), BoxIcon::Warning);
            return;
        }
        if (window) defaultPointer(&list);
    });
}

MenuEntry saveAsSpreadsheetEntry(ListWindow& list, const QString& menu, const QString& menuName) {
    const QString caption = QStringLiteral("Uložit jako tabulku…");
    // Without a menu the caption itself becomes the top entry and menuName goes unused; with one,
    // the command is an item under it. The handler holds a reference to the list, so the entry
    // must not be triggered after the window is gone.
    MenuEntry entry{.menu = menu.isEmpty() ? caption : menu,
                    .menuName = menu.isEmpty() ? QStringLiteral("mnutabulka") : menuName,
                    .shortcut = QKeySequence(QStringLiteral("Ctrl+S")),
                    .handler = [&list] { saveListAsSpreadsheet(list); }};
    if (!menu.isEmpty()) {
        entry.item = caption;
        entry.itemName = QStringLiteral("mnutabulka");
    }
    return entry;
}

}  // namespace velinor::ui
