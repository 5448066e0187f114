#include "RowTable.h"

#include <QHeaderView>
#include <QTableWidget>

namespace velinor::ui {

QTableWidget* newRowTable(QWidget* parent, const QString& objectName,
                          QAbstractItemView::SelectionMode selection) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(objectName);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(selection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    // The arrows move between rows; Tab goes on to the window's buttons.
    table->setTabKeyNavigation(false);
    return table;
}

}  // namespace velinor::ui
