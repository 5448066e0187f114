#pragma once

#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "MainMenu.h"
#include "data/DatabaseAddress.h"
#include "orders/DueRevisions.h"
#include "records/Records.h"
#include "settings/OperatingMode.h"
#include "ui/services/WindowDialog.h"

class QLineEdit;
class QPushButton;

namespace velinor::app {

class OpenWindows;
class PictureButton;

// The main window: the main menu's buttons opening the lists and the
// calendar, and (through the help icon) the help window with the mode switch.
// It holds the operating mode for the run and hands it to the lists it opens.
class MainWindow : public ui::WindowDialog {
    Q_OBJECT
  public:
    // `dataFolder` holds rezim.dat, and velinor.mdb unless the records are
    // on a server (`server`, its connection already open).
    MainWindow(QString dataFolder, std::vector<MainMenuEntry> entries,
               std::shared_ptr<data::Database> server = nullptr);
    ~MainWindow() override;

    // Reads the mode from the mode file; the lists' memories start afresh.
    void load();
    // The caption names the mode; it follows whenever the window is activated.
    void updateCaption();
    // A button of the menu: the wait window, the chosen window shown
    // modally, the wait window gone when that window is closed.
    // `beforeShowing` may set the window up once it is open (a selection).
    void openEntry(const MainMenuEntry& entry,
                   const std::function<void(QDialog&)>& beforeShowing = {});
    // The help icon: the help window, where the mode may be switched.
    void openHelp();
    // Counts the revisions coming due beside the window (technicians' mode
    // only) and says so in one line when there are any; the line is hidden
    // meanwhile and when there are none.
    void updateReminder();
    // The reminder line: the orders list on the revisions it counted.
    void openDueRevisions();
    // Whether a count is running (tests wait for it).
    bool isCountingDueRevisions() const { return counting_.joinable(); }
    // F8: the backups window (the file's backups, backup now, restore).
    void openBackups();
    // Whether the day's backup made at start is still under way (tests).
    bool isBackingUp() const { return backingUp_.joinable(); }
    // The file's database and the settings file that remembers its backup folder.
    QString databasePath() const;
    static QString backupSettingsFile();

    const settings::ModeSetting& mode() const { return mode_; }
    // The records of the run (anew after a restore).
    records::Records& records() const { return *records_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void setMode(const settings::ModeSetting& mode);
    // The records of the run, opened (anew after a restore).
    void openRecords(std::shared_ptr<data::Database> server);
    // At the first showing: the bin's old entries dropped, the day's backup begun.
    void startOfDay();
    void backupFinished(const QString& failure);
    void showReminder(std::optional<orders::DueCounts> counts);
    // The server the records are on; empty for the file.
    data::DatabaseAddress server() const;
    QRect firstRowFrame() const;

    QString dataFolder_;
    std::vector<MainMenuEntry> entries_;
    settings::ModeSetting mode_;
    std::shared_ptr<records::Records> records_;  // for the whole run
    std::unique_ptr<OpenWindows> windows_;
    std::vector<PictureButton*> buttons_;  // as the entries list them
    QLineEdit* modeBox_;                   // txtRezim: the mode's text, for whoever looks
    QPushButton* reminder_;                // lblRevize: the revisions coming due
    std::thread counting_;
    std::shared_ptr<data::Database> countingDb_;  // the counts' own connection
    QTimer reminderTimer_;                        // counts again a moment after others' changes
    bool countAgain_ = false;                     // asked for while a count ran
    std::thread backingUp_;                       // the day's backup, beside the window
    bool dayStarted_ = false;
};

}  // namespace velinor::app
