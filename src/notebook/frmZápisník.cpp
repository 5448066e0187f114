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
ui::ListValues notebookValues() {
    return {QStringLiteral("frmZápisník"),
            QStringLiteral("Zápisník"),
            QSize(8280 / 15, 5910 / 15),
            QStringLiteral("DataZápisník"),
            QStringLiteral("gridZápisník"),
            {{QStringLiteral("Předmět"), QStringLiteral("Předmět")},
             {QStringLiteral("Poznámka"), QStringLiteral("Poznámka")},
             {QStringLiteral("ID"), QStringLiteral("ID")}},
            QStringLiteral("txtDataZápisník"),
            queries::frmZápisník::txtDataZápisník,
            queries::frmZápisník::sortClause,
            &sqlZapisnik,
            true,
            QStringLiteral("V databázi zápisníku musí zůstat alespoň jeden záznam!")};
}
}  // namespace

frmZápisník::frmZápisník() : ListWindow(notebookValues()) {
    Text1 = new ui::BoundTextBox(dataSource(), QStringLiteral("Poznámka"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setAccessibleName(QStringLiteral("Poznámka"));
    auto* split = new QSplitter(this);
    split->addWidget(&grid());
    split->addWidget(Text1);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    setContent(split);
    grid().setColumnWidth(0, 150);
    grid().setColumnWidth(1, 120);
    grid().setColumnWidth(2, 40);

    addMenus({
        {QStringLiteral("Úpravy"), QStringLiteral("mnu"), QStringLiteral("Přidet záznam"),
         QStringLiteral("mnupřidej"), QKeySequence(QStringLiteral("Ctrl+N")),
         [this] { mnupřidej_Click(); }},
        {QStringLiteral("Úpravy"), QStringLiteral("mnu"), QStringLiteral("Editovat záznamu"),
         QStringLiteral("mnuedit"), QKeySequence(QStringLiteral("Ctrl+E")),
         [this] { mnuedit_Click(); }},
        {QStringLiteral("Úpravy"), QStringLiteral("mnu"), QStringLiteral("Smazat záznam"),
         QStringLiteral("mnusmaž"), QKeySequence(QStringLiteral("Ctrl+X")),
         [this] { mnusmaž_Click(); }},
        {QStringLiteral("&Hledej"),
         QStringLiteral("mnuhledej"),
         {},
         {},
         {},
         [this] { mnuhledej_Click(); }},
        {QStringLiteral("&Znovunačíst"),
         QStringLiteral("mnureset"),
         {},
         {},
         {},
         [this] { mnureset_Click(); }},
    });
}

void frmZápisník::mnupřidej_Click() {
    addCommand<frmEditaceZápisu>(zapisNovy, QStringLiteral("Editace nového záznamu zápisníku"));
}

void frmZápisník::mnuedit_Click() {
    editCommand<frmEditaceZápisu>(zapisNovy);
}

void frmZápisník::mnuhledej_Click() {
    ui::execModal(ui::loadForm<frmHledejZápis>());
}
