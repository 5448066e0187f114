/*
 * Shows the notebook as a grid beside a box with the current note's text, and hangs its commands
 * on the menus. The base window is built first from a constant table; the constructor then
 * arranges the base's grid and data source on screen. Adding, editing and searching each open a
 * dialog that is handed this window, so they work on the list the user is looking at.
 */
#include "NotebookWindow.h"

#include <QSplitter>

#include "NoteDialog.h"
#include "NoteSearch.h"
#include "NotebookQueries.h"
#include "kinds/Notebook.h"
#include "ui/controls/BoundControls.h"
#include "ui/export/SaveAsSpreadsheet.h"
#include "ui/lists/DeletedRecordsDialog.h"

namespace velinor::notebook {

namespace note = kinds::notebook;

namespace {
// The base query and its sort order are kept apart, so a condition can go between them: FROM
// Zápisník, then WHERE, then ORDER BY.
const ui::ListValues kNotebook{
    .window = QStringLiteral("frmZápisník"),
    .caption = QStringLiteral("Zápisník"),
    .twipsSize = {8280, 5910},
    .style = ui::ListStyle::Window,
    .icon = QStringLiteral("notebook"),
    .recordSource = QStringLiteral("DataZápisník"),
    .grid = QStringLiteral("gridZápisník"),
    .kind = note::kTable,
    .baseQueryBox = QStringLiteral("txtDataZápisník"),
    .baseQuery = queries::baseQuery,
    .sortClause = queries::sortClause,
    .hasCounter = true,
    .limitMessage = QStringLiteral("V databázi zápisníku musí zůstat alespoň jeden záznam!"),
};
}  // namespace

// The context is moved into the base, so the body must not read it.
NotebookWindow::NotebookWindow(ui::ListContext context)
    : ListWindow(kNotebook, std::move(context)) {
    // From here on the local name hides the namespace alias of the same name. The box is bound to
    // the same data source as the window, not to a query of its own.
    auto* note = new ui::BoundTextBox(dataSource(), QStringLiteral("Poznámka"), this);
    note->setObjectName(QStringLiteral("Text1"));
    note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    note->setAccessibleName(QStringLiteral("Poznámka"));
    auto* split = new QSplitter(this);
    // Adding the grid makes the splitter its parent; the order of the two calls puts the grid
    // first, at index 0.
    split->addWidget(&grid());
    split->addWidget(note);
    // The factors multiply each pane's initial size, so the result is not a plain 60 to 40 split.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    setContent(split);
    // By position: Předmět, Poznámka and ID, the order of both the query and the kind. Reordering
    // those fields means moving these widths too.
    grid().setColumnWidth(0, 150);
    grid().setColumnWidth(1, 120);
    grid().setColumnWidth(2, 40);

    const QString edit = QStringLiteral("Úpravy");
    // The handlers capture this window, so they must not be called once it is gone. Entries
    // without an item of their own, such as the search, are given only a menu.
    addMenus({
        {.menu = edit,
         .menuName = QStringLiteral("mnu"),
         .item = QStringLiteral("Přidet záznam"),
         .itemName = QStringLiteral("mnupřidej"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+N")),
         .handler = [this] { addRecord(); }},
        {.menu = edit,
         .menuName = QStringLiteral("mnu"),
         .item = QStringLiteral("Editovat záznamu"),
         .itemName = QStringLiteral("mnuedit"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+E")),
         .handler = [this] { editRecord(); }},
        {.menu = edit,
         .menuName = QStringLiteral("mnu"),
         .item = QStringLiteral("Smazat záznam"),
         .itemName = QStringLiteral("mnusmaž"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+X")),
         .handler = [this] { deleteRecord(); }},
        ui::restoreDeletedEntry(*this, edit, QStringLiteral("mnu")),
        ui::sortEntry(*this, edit, QStringLiteral("mnu")),
        {.menu = QStringLiteral("&Hledej"),
         .menuName = QStringLiteral("mnuhledej"),
         .handler = [this] { search(); }},
        ui::saveAsSpreadsheetEntry(*this),
        ui::reloadEntry(*this, QStringLiteral("&Znovunačíst")),
    });
}

// Adding passes a caption of its own, since the declared one speaks of editing a record.
void NotebookWindow::addRecord() {
    openEditDialog<NoteDialog>(ui::EditPurpose::Add,
                               QStringLiteral("Editace nového záznamu zápisníku"));
}

void NotebookWindow::editRecord() {
    openEditDialog<NoteDialog>(ui::EditPurpose::Edit);
}

// The dialog receives this window as the list to narrow.
void NotebookWindow::search() {
    ui::openModal<NoteSearch>(*this);
}

}  // namespace velinor::notebook
