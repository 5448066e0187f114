/*
 * Lists the backups of a database file and lets the user make one, restore one or change their
 * folder. Each of these actions ends in fill, which rebuilds the grid and starts a detached thread
 * that counts the records in each usable backup. The thread touches no widget: it posts each row's
 * counts to the GUI thread, where showCounts writes them. A stop flag ends an outdated count, and
 * a fill number discards results that were already queued. With no database path the window only
 * shows who looks after the server's backups.
 */
#include "BackupWindow.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "backups/BackupSettings.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/FileBackup.h"
#include "data/Value.h"
#include "kinds/Catalogue.h"
#include "ui/controls/RowTable.h"
#include "ui/services/Busy.h"
#include "ui/services/MessageBox.h"

namespace velinor::app {

namespace {
const QString kTitle = QStringLiteral("Zálohy");

// Below 1 MB the size is in whole kB, from there in MB with one decimal: 524288 bytes give 512 kB,
// 1572864 give 1,5 MB with the Czech decimal comma.
QString sizeText(qint64 bytes) {
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    if (bytes < 1024 * 1024) return czech.toString(double(bytes) / 1024, 'f', 0) + " kB";
    return czech.toString(double(bytes) / (1024 * 1024), 'f', 1) + " MB";
}

QString dayText(QDate date) {
    return data::regional::formatDate(date);
}
}  // namespace

// The layout is built for both cases, and an empty path then hides the grid and all buttons but
// the closing one. That branch returns before fill, so no thread starts and isCounting() stays
// false.
BackupWindow::BackupWindow(QString databasePath, QString settingsFile, QString serverName)
    : QDialog(nullptr),
      databasePath_(std::move(databasePath)),
      settingsFile_(std::move(settingsFile)) {
    setObjectName(QStringLiteral("frmZálohy"));
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);
    folderLine_ = new QLabel(this);
    folderLine_->setObjectName(QStringLiteral("lblSložka"));
    folderLine_->setWordWrap(true);
    folderLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(folderLine_);
    grid_ = ui::newRowTable(this, QStringLiteral("gridZálohy"), QAbstractItemView::SingleSelection);
    layout->addWidget(grid_, 1);
    auto* buttons = new QDialogButtonBox(this);
    backUp_ = buttons->addButton(QStringLiteral("&Zálohovat nyní"), QDialogButtonBox::ActionRole);
    backUp_->setObjectName(QStringLiteral("cmdzálohovat"));
    restore_ =
        buttons->addButton(QStringLiteral("&Obnovit ze zálohy…"), QDialogButtonBox::ActionRole);
    restore_->setObjectName(QStringLiteral("cmdobnovit"));
    choose_ = buttons->addButton(QStringLiteral("Změnit &složku…"), QDialogButtonBox::ActionRole);
    choose_->setObjectName(QStringLiteral("cmdsložka"));
    QPushButton* close = buttons->addButton(QStringLiteral("Zavřít"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("cmdzavřít"));
    layout->addWidget(buttons);
    connect(backUp_, &QPushButton::clicked, this, &BackupWindow::backUpNow);
    connect(restore_, &QPushButton::clicked, this, &BackupWindow::restoreChosen);
    connect(choose_, &QPushButton::clicked, this, &BackupWindow::chooseFolder);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(720, 380);
    if (databasePath_.isEmpty()) {
        // The server's records are the administrator's to back up and restore.
        folderLine_->setText(
            QStringLiteral("Záznamy jsou na serveru %1. Zálohuje je každou noc správce serveru "
                           "(služba velinor-zaloha) a on je také ze zálohy obnovuje.")
                .arg(serverName));
        grid_->hide();
        for (QPushButton* b : {backUp_, restore_, choose_}) b->hide();
        return;
    }
    folder_ = backups::backupFolderFor(settingsFile_, databasePath_);
    fill();
}

// The thread is detached and not waited for. It shares ownership of its flags, so they outlive the
// window if it is still in a file.
BackupWindow::~BackupWindow() {
    stopCounting();
}

void BackupWindow::stopCounting() {
    // The count stops at its next backup; a file that holds it up (on a
    // stalled disk) keeps only the thread, never the window, which closes.
    *stop_ = true;
    // The old flag stays true for the thread that holds it; the next count needs a fresh one.
    // Setting the old one back to false could let a stopped thread run on.
    stop_ = std::make_shared<std::atomic<bool>>(false);
}

// Safe to call repeatedly only because it stops the previous count first; the grid, shown_ and the
// count always belong to the same listing afterwards.
void BackupWindow::fill() {
    stopCounting();
    folderLine_->setText(
        QStringLiteral("Databáze se zálohuje sama při prvním spuštění každého dne do složky %1. "
                       "Zůstávají zálohy posledních 7 dní, pak jedna z každého týdne za 8 týdnů "
                       "a jedna z každého měsíce za 12 měsíců.")
            .arg(QDir::toNativeSeparators(folder_)));
    shown_ = backups::listBackups(folder_, data::Clock::today());
    QStringList headers{QStringLiteral("Datum"), QStringLiteral("Velikost")};
    for (const kinds::Kind& kind : kinds::catalogue()) headers << kind.listName;
    // clear() drops items and headers but keeps the table's dimensions, so both counts are set
    // again.
    grid_->clear();
    grid_->setColumnCount(int(headers.size()));
    grid_->setHorizontalHeaderLabels(headers);
    grid_->setRowCount(int(shown_.size()));
    for (int row = 0; row < int(shown_.size()); ++row) {
        grid_->setItem(row, 0, new QTableWidgetItem(dayText(shown_[size_t(row)].date)));
        grid_->setItem(row, 1, new QTableWidgetItem(sizeText(shown_[size_t(row)].size)));
        // Every count cell gets an item now, because the texts set below and in showCounts go
        // through item(), which is null for a cell without one.
        for (int c = 2; c < int(headers.size()); ++c)
            grid_->setItem(row, c, new QTableWidgetItem(QStringLiteral("…")));
        for (int c = 1; c < int(headers.size()); ++c)
            grid_->item(row, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    grid_->resizeColumnsToContents();
    if (!shown_.empty()) grid_->selectRow(0);
    restore_->setEnabled(!shown_.empty());
    // What is no backup is never opened: it says why.
    for (int row = 0; row < int(shown_.size()); ++row)
        if (!shown_[size_t(row)].unusable.isEmpty())
            for (int c = 2; c < int(headers.size()); ++c)
                grid_->item(row, c)->setText(c == 2 ? QStringLiteral("nepoužitelná: ") +
                                                          shown_[size_t(row)].unusable
                                                    : QString());
    // A backup of a million records takes a moment to count: beside the window.
    auto done = std::make_shared<std::atomic<bool>>(false);
    // Each count has its own done flag, so a stopped thread that finishes late cannot mark the new
    // count as done. The flag is set once the last result is posted, which may be just before it
    // is shown.
    countsDone_ = done;
    // The thread works on its own copy, since the next fill replaces shown_. An unusable backup
    // leaves an empty path to keep the rows aligned: with the second of three unusable, the third
    // still reports to row 2.
    std::vector<QString> paths;
    for (const backups::Backup& b : shown_)
        paths.push_back(b.unusable.isEmpty() ? b.path : QString());
    std::thread([self = QPointer<BackupWindow>(this), paths, fill = ++filled_, stop = stop_, done] {
        for (int row = 0; row < int(paths.size()) && !*stop; ++row) {
            if (paths[size_t(row)].isEmpty()) continue;
            std::vector<std::pair<QString, qint64>> counts;
            try {
                // On a DataError the counts stay empty, which showCounts displays as unreadable.
                counts = data::backupRecordCounts(paths[size_t(row)]);
            } catch (const data::DataError&) {
            }
            // The call is posted to qApp because the window may be gone by then. The QPointer is
            // tested on the GUI thread, where the window is also destroyed, so it cannot vanish
            // between test and use.
            QMetaObject::invokeMethod(
                qApp,
                [self, fill, row, counts] {
                    if (self) self->showCounts(fill, row, counts);
                },
                Qt::QueuedConnection);
        }
        *done = true;
    }).detach();
}

void BackupWindow::showCounts(int fill, int row,
                              const std::vector<std::pair<QString, qint64>>& counts) {
    // Stopping a thread does not recall what it has already posted. Results of fill 1 that arrive
    // after fill 2 has begun no longer match filled_ and are dropped.
    if (fill != filled_ || row >= grid_->rowCount()) return;
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    const std::vector<kinds::Kind>& lists = kinds::catalogue();
    // Tables are matched by name, not position, so the order within the counts does not matter.
    // The list at index c belongs in column c + 2, after date and size.
    for (int c = 0; c < int(lists.size()); ++c) {
        // A backup from before a list was there has none of its records.
        QString shown = counts.empty() ? QStringLiteral("nečitelná") : QStringLiteral("–");
        for (const auto& [table, count] : counts)
            if (table == lists[size_t(c)].table) shown = czech.toString(count);
        grid_->item(row, c + 2)->setText(shown);
    }
    grid_->resizeColumnsToContents();
}

// On success the grid is refilled before the message, so the new backup is already listed behind
// it. If the backup fails, the rows stay as they are. Either way the pointer is reset before a box
// opens.
void BackupWindow::backUpNow() {
    ui::hourglass(this);
    try {
        const backups::BackupDone done = backups::makeBackup(data::DatabaseAddress(databasePath_),
                                                             folder_, data::Clock::today(), true);
        ui::defaultPointer(this);
        fill();
        ui::messageBox(
            this, QStringLiteral("Záloha je uložena: %1").arg(QDir::toNativeSeparators(done.path)),
            kTitle, ui::BoxIcon::Information);
    } catch (const data::DataError& error) {
        ui::defaultPointer(this);
        ui::messageBox(this,
                       QStringLiteral("Zálohu se nepodařilo vytvořit.\n\n%1").arg(error.message()),
                       kTitle, ui::BoxIcon::Warning);
    }
}

void BackupWindow::restoreChosen() {
    const int row = grid_->currentRow();
    // currentRow() is -1 when nothing is chosen.
    if (row < 0 || row >= int(shown_.size())) return;
    // A copy, because fill replaces shown_ before the closing message reads the date.
    const backups::Backup chosen = shown_[size_t(row)];
    if (ui::messageBox(this,
                       QStringLiteral("Nahradit všechny současné záznamy těmi ze zálohy ze dne "
                                      "%1?\n\nSoučasné záznamy se nejdřív uloží do souboru "
                                      "velinor-pred-obnovou-….mdb ve složce záloh.")
                           .arg(dayText(chosen.date)),
                       kTitle, ui::BoxIcon::Question, ui::BoxButtons::YesNo) != ui::Answer::Yes)
        return;
    // Counting opens the backup files, so it is told to stop before one is restored. Success and
    // failure both end in fill, which starts the count again.
    stopCounting();
    ui::hourglass(this);
    QString aside;
    try {
        aside = backups::restoreBackup(databasePath_, chosen.path, folder_, data::Clock::now());
    } catch (const data::DataError& error) {
        ui::defaultPointer(this);
        std::fprintf(stderr, "velinor: frmZálohy: restore: %s\n", qUtf8Printable(error.message()));
        ui::messageBox(this, error.message(), kTitle, ui::BoxIcon::Warning);
        fill();
        return;
    }
    ui::defaultPointer(this);
    // Emitted before the message box, so a directly connected holder of the file has reopened it
    // before the user is asked to confirm anything.
    emit restored();
    fill();
    ui::messageBox(this,
                   QStringLiteral("Záznamy jsou obnoveny ze zálohy ze dne %1.\nZáznamy z doby "
                                  "před obnovou jsou uloženy v souboru %2.")
                       .arg(dayText(chosen.date), QDir::toNativeSeparators(aside)),
                   kTitle, ui::BoxIcon::Information);
}

void BackupWindow::chooseFolder() {
    const QString chosen =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Složka pro zálohy"), folder_);
    // An empty path means the choice was cancelled.
    if (chosen.isEmpty()) return;
    backups::rememberBackupFolder(settingsFile_, databasePath_, chosen);
    // Read back from the settings as in the constructor, so the window uses the folder that they
    // yield.
    folder_ = backups::backupFolderFor(settingsFile_, databasePath_);
    fill();
}

}  // namespace velinor::app
