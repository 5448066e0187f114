/*
 * Shows the notebook as a grid beside the current note's text and connects its menus to the click
 * handlers. The base window comes first, built from a constant table, and the constructor fills it
 * with the splitter and the menus. Adding and editing both hand zapisNovy to the base's commands;
 * the edit dialog later reads that variable to tell an append from a change. The dialogs find this
 * window through loadForm rather than being handed it.
 */
#include "frmZápisník.h"

#include <QSplitter>

#include "data/QueryTexts.h"
#include "frmEditaceZápisu.h"
#include "frmHledejZápis.h"
#include "ui/common/Forms.h"
#include "ui/common/MessageBox.h"
#include "ui/common/ModuleVariables.h"

using namespace velinor;

namespace {
// The columns are listed here as pairs, and their order fixes the indexes used for the widths
// below.
const ui::ListValues kNotebook{
    .window = QStringLiteral("frmZápisník"),
    .caption = QStringLiteral("Zápisník"),
    .twipsSize = {8280, 5910},
    .style = ui::ListStyle::SizableNoMaximize,
    .icon = QStringLiteral("notebook"),
    .recordSource = QStringLiteral("DataZápisník"),
    .grid = QStringLiteral("gridZápisník"),
    .columns = {{QStringLiteral("Předmět"), QStringLiteral("Předmět")},
                {QStringLiteral("Poznámka"), QStringLiteral("Poznámka")},
                {QStringLiteral("ID"), QStringLiteral("ID")}},
    .baseQueryBox = QStringLiteral("txtDataZápisník"),
    .baseQuery = queries::frmZápisník::txtDataZápisník,
    .sortClause = queries::frmZápisník::sortClause,
    .currentBaseText = &sqlZapisnik,
    .hasCounter = true,
    .limitMessage = QStringLiteral("V databázi zápisníku musí zůstat alespoň jeden záznam!"),
};
}  // namespace

// The grid and the data source belong to the base, which is complete by the time the body runs.
frmZápisník::frmZápisník() : ListWindow(kNotebook) {
    // Bound to the window's own data source, so the box and the grid work from the same records.
    Text1 = new ui::BoundTextBox(dataSource(), QStringLiteral("Poznámka"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setAccessibleName(QStringLiteral("Poznámka"));
    auto* split = new QSplitter(this);
    // The splitter becomes the grid's parent, and the grid, added first, gets index 0 for the
    // stretch factors.
    split->addWidget(&grid());
    split->addWidget(Text1);
    // The grid gets the larger weight. Each factor is applied to the pane's initial size, so the
    // ratio on screen need not be 3 to 2.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    setContent(split);
    // Widths in pixels for Předmět, Poznámka and ID, in the order declared in kNotebook.
    grid().setColumnWidth(0, 150);
    grid().setColumnWidth(1, 120);
    grid().setColumnWidth(2, 40);

    const QString edit = QStringLiteral("Úpravy");
    // Deleting and reloading go to handlers this class does not declare but inherits from the list
    // window; the other three are its own.
    addMenus({
        {.menu = edit,
         .menuName = QStringLiteral("mnu"),
         .item = QStringLiteral("Přidet záznam"),
         .itemName = QStringLiteral("mnupřidej"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+N")),
         .handler = [this] { mnupřidej_Click(); }},
        {.menu = edit,
         .menuName = QStringLiteral("mnu"),
         .item = QStringLiteral("Editovat záznamu"),
         .itemName = QStringLiteral("mnuedit"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+E")),
         .handler = [this] { mnuedit_Click(); }},
        {.menu = edit,
         .menuName = QStringLiteral("mnu"),
         .item = QStringLiteral("Smazat záznam"),
         .itemName = QStringLiteral("mnusmaž"),
         .shortcut = QKeySequence(QStringLiteral("Ctrl+X")),
         .handler = [this] { mnusmaž_Click(); }},
        {.menu = QStringLiteral("&Hledej"),
         .menuName = QStringLiteral("mnuhledej"),
         .handler = [this] { mnuhledej_Click(); }},
        {.menu = QStringLiteral("&Znovunačíst"),
         .menuName = QStringLiteral("mnureset"),
         .handler = [this] { mnureset_Click(); }},
    });
}

// zapisNovy is passed along because the dialog's appendsOnSave reads it: it must be 1 for the save
// to add a record.
void frmZápisník::mnupřidej_Click() {
    addCommand<frmEditaceZápisu>(zapisNovy, QStringLiteral("Editace nového záznamu zápisníku"));
}

// The same dialog and the same variable, here with the caption the dialog declares.
void frmZápisník::mnuedit_Click() {
    editCommand<frmEditaceZápisu>(zapisNovy);
}

// Modal, so the notebook takes no input until the search is closed.
void frmZápisník::mnuhledej_Click() {
    ui::execModal(ui::loadForm<frmHledejZápis>());
}
