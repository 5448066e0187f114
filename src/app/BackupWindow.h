#pragma once

#include <QDialog>
#include <QPointer>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "backups/BackupFolder.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace velinor::app {

// "Zálohy" (F8 in the main window): the file's backups with their date, size
// and the records of each list, "Zálohovat nyní", "Obnovit ze zálohy…" and
// the choice of the folder. With the records on a server it says who backs
// them up.
class BackupWindow : public QDialog {
    Q_OBJECT
  public:
    // `databasePath`: the file; empty when the records are on the server
    // `serverName`. `settingsFile` remembers the folder chosen.
    BackupWindow(QString databasePath, QString settingsFile, QString serverName = {});
    ~BackupWindow() override;

    void backUpNow();
    // Restores the backup chosen in the grid, after asking.
    void restoreChosen();
    void chooseFolder();
    const QString& folder() const { return folder_; }
    QTableWidget& grid() const { return *grid_; }
    // Whether the records of the backups are still being counted.
    bool isCounting() const { return !*countsDone_; }

  signals:
    // The file's records were replaced: whoever holds the file opens it anew.
    void restored();

  private:
    void fill();
    void stopCounting();
    void showCounts(int fill, int row, const std::vector<std::pair<QString, qint64>>& counts);

    QString databasePath_;
    QString settingsFile_;
    QString folder_;
    std::vector<backups::Backup> shown_;
    QLabel* folderLine_;
    QTableWidget* grid_;
    QPushButton* backUp_;
    QPushButton* restore_;
    QPushButton* choose_;
    // The count of the shown backups, on a thread of its own that may
    // outlive the window: it is told to stop, and says when it is done.
    std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> countsDone_ = std::make_shared<std::atomic<bool>>(true);
    int filled_ = 0;  // each fill's counts land only in its own rows
};

}  // namespace velinor::app
