#pragma once

#include <QDialog>
#include <vector>

#include "ListWindow.h"
#include "records/RecordBin.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace velinor::ui {

// "Obnovit smazané…": a list's records in the bin, newest first, with when
// and by whom they were deleted; the chosen ones go back into the list with
// their IDs. A refused restore says why and restores nothing.
class DeletedRecordsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit DeletedRecordsDialog(ListWindow& list);

    // Restores the records chosen in the grid; false when refused or none chosen.
    bool restoreChosen();
    QTableWidget& grid() const { return *grid_; }

  private:
    void fill();

    ListWindow& list_;
    QString table_;
    records::RecordBin bin_;
    std::vector<records::DeletedRecord> shown_;
    QLabel* note_;
    QTableWidget* grid_;
    QPushButton* restore_;
};

// The command's entry in a list's menu (its edit menu).
MenuEntry restoreDeletedEntry(ListWindow& list, const QString& menu, const QString& menuName);

}  // namespace velinor::ui
