#pragma once

#include <QAbstractItemView>
#include <QString>

class QTableWidget;
class QWidget;

namespace velinor::ui {

// A table the user chooses whole rows from and never edits (the bin's
// records, the backups), without row numbers.
QTableWidget* newRowTable(QWidget* parent, const QString& objectName,
                          QAbstractItemView::SelectionMode selection);

}  // namespace velinor::ui
