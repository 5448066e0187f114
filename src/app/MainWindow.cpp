#include "MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <cstdio>

#include "BackupWindow.h"
#include "ExitWindow.h"
#include "HelpWindow.h"
#include "OpenWindows.h"
#include "PictureButton.h"
#include "backups/BackupFolder.h"
#include "backups/BackupSettings.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "kinds/Orders.h"
#include "orders/OrdersWindow.h"
#include "records/RecordBin.h"
#include "settings/ModeFile.h"
#include "ui/controls/FlatButton.h"
#include "ui/services/Busy.h"
#include "ui/services/ErrorBox.h"
#include "ui/services/FrameLines.h"
#include "ui/services/MessageBox.h"
#include "ui/services/Pictures.h"
#include "ui/services/Twips.h"
#include "ui/services/WaitWindow.h"

namespace velinor::app {

namespace {
const QString kTechniciansCaption = QStringLiteral("Velinor  ( režim pro revizní techniky )");
const QString kGeneralCaption = QStringLiteral("Velinor  ( režim pro všeobecné použití )");
}  // namespace

MainWindow::MainWindow(QString dataFolder, std::vector<MainMenuEntry> entries,
                       std::shared_ptr<data::Database> server)
    : WindowDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                Qt::WindowCloseButtonHint),
      dataFolder_(std::move(dataFolder)),
      entries_(std::move(entries)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kTechniciansCaption);
    setWindowIcon(ui::pictureIcon(QStringLiteral("velinor")));
    resize(ui::twipsSize(6255, 3045).expandedTo(QSize(440, 250)));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 16, 16, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(14);
    int rows = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const MainMenuEntry& entry = entries_[i];
        auto* button = new PictureButton(entry.caption, ui::pictureIcon(entry.picture), this);
        button->setObjectName(entry.button);
        // Enter presses the focused button; with the focus elsewhere, the default one.
        button->setAutoDefault(true);
        button->setDefault(i == 0);
        button->setEnabled(bool(entry.open));
        connect(button, &QPushButton::clicked, this, [this, i] { openEntry(entries_[i]); });
        grid->addWidget(button, entry.row, entry.column, 1, entry.columnSpan);
        buttons_.push_back(button);
        rows = std::max(rows, entry.row + 1);
    }

    auto* helpIcon = new ui::FlatButton(this);
    helpIcon->setObjectName(QStringLiteral("ImgNápověda"));
    helpIcon->setIcon(ui::pictureIcon(QStringLiteral("help")));
    helpIcon->setIconSize(QSize(24, 24));
    helpIcon->setToolTip(QStringLiteral("Nápověda (F1)"));
    helpIcon->setAccessibleName(QStringLiteral("Nápověda"));
    connect(helpIcon, &QToolButton::clicked, this, &MainWindow::openHelp);
    // The bottom row, left to right: the help icon, the backups, and far
    // right the reminder; each beside the other, none over another.
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    grid->addLayout(bottom, rows, 0, 1, 4);
    bottom->addWidget(helpIcon, 0, Qt::AlignBottom);
    const auto key = [this](Qt::Key pressed, void (MainWindow::*command)()) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(pressed));
        connect(action, &QAction::triggered, this, command);
        addAction(action);
    };
    key(Qt::Key_F1, &MainWindow::openHelp);

    // The reminder stands in the help icon's row, right of it, over no control.
    reminder_ = new QPushButton(this);
    reminder_->setObjectName(QStringLiteral("lblRevize"));
    reminder_->setFlat(true);
    reminder_->setCursor(Qt::PointingHandCursor);
    reminder_->setToolTip(QStringLiteral("Otevře seznam zakázek s blížícími se revizemi"));
    reminder_->setStyleSheet(QStringLiteral(
        "QPushButton { color: #b00000; background: white; border: 1px solid #b00000; "
        "padding: 2px 8px; font-weight: bold; }"));
    reminder_->hide();
    connect(reminder_, &QPushButton::clicked, this, &MainWindow::openDueRevisions);

    modeBox_ = new QLineEdit(mode_.text, this);
    modeBox_->setObjectName(QStringLiteral("txtRezim"));
    modeBox_->hide();
    auto* backupsButton = new QPushButton(QStringLiteral("Zálohy…"), this);
    backupsButton->setObjectName(QStringLiteral("cmdZálohy"));
    backupsButton->setFlat(true);
    backupsButton->setAutoDefault(false);
    backupsButton->setToolTip(QStringLiteral("Zálohovat nyní, obnovit ze zálohy (F8)"));
    // Black on white as the window's picture is light, whatever the desktop's colours.
    backupsButton->setStyleSheet(
        QStringLiteral("QPushButton { color: black; background: white; border: 1px solid "
                       "#808080; padding: 2px 8px; }"));
    connect(backupsButton, &QPushButton::clicked, this, &MainWindow::openBackups);
    bottom->addWidget(backupsButton, 0, Qt::AlignBottom);
    bottom->addStretch(1);
    bottom->addWidget(reminder_, 0, Qt::AlignBottom);
    key(Qt::Key_F8, &MainWindow::openBackups);

    // Orders saved anywhere may change what comes due.
    reminderTimer_.setSingleShot(true);
    reminderTimer_.setInterval(1000);
    connect(&reminderTimer_, &QTimer::timeout, this, &MainWindow::updateReminder);
    openRecords(std::move(server));
}

void MainWindow::openRecords(std::shared_ptr<data::Database> server) {
    windows_.reset();
    if (counting_.joinable()) counting_.join();
    countingDb_.reset();
    const bool watched = records_ && records_->isWatching();
    if (records_) records_->disconnect(this);
    records_ = server ? std::make_shared<records::Records>(std::move(server))
                      : records::Records::open(databasePath());
    connect(records_.get(), &records::Records::changed, this, [this](const data::Change& change) {
        if (change.touchesTable(kinds::orders::kTable)) reminderTimer_.start();
    });
    windows_ = std::make_unique<OpenWindows>(records_, [this] { return mode_.mode; });
    if (watched) records_->watch();
}

QString MainWindow::databasePath() const {
    return QDir(dataFolder_).filePath(QStringLiteral("velinor.mdb"));
}

QString MainWindow::backupSettingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/zalohy.ini");
}

void MainWindow::startOfDay() {
    if (dayStarted_) return;
    dayStarted_ = true;
    const QDate today = data::Clock::today();
    const QString folder = backups::backupFolderFor(backupSettingsFile(), databasePath());
    // A date set wrong deletes nothing: neither the backups nor the bin's entries.
    const backups::ClockCheck clock =
        records_->address().isServer()
            ? backups::ClockCheck{}
            : backups::checkClock(folder, backups::listBackups(folder, today), today);
    if (!clock.believed) {
        std::fprintf(stderr, "velinor: Form1: %s\n", qUtf8Printable(clock.warning));
        // Said once; a user back after a long break says the date is right.
        QMetaObject::invokeMethod(
            this,
            [this, warning = clock.warning, folder, today] {
                if (ui::messageBox(this,
                                   warning + QStringLiteral("\n\nJe dnešní datum přesto správné?"),
                                   QStringLiteral("Datum"), ui::BoxIcon::Question,
                                   ui::BoxButtons::YesNo) != ui::Answer::Yes)
                    return;
                backups::believeClock(folder, today);
                ui::guarded(this, QStringLiteral("empty the bin of old entries"), [this] {
                    records::RecordBin(records_->connection()).dropExpired(true);
                });
            },
            Qt::QueuedConnection);
    }
    try {
        // What the bin has kept for longer than it keeps things goes now.
        if (clock.believed) records::RecordBin(records_->connection()).dropExpired();
    } catch (const data::DataError& error) {
        ui::logError(this, QStringLiteral("empty the bin of old entries"), error);
    }
    if (records_->address().isServer()) return;
    // The day's first start backs the file up, beside the window: a copy of
    // a large file takes seconds, and the program goes on meanwhile.
    backingUp_ = std::thread([this, database = databasePath(), folder, today] {
        QString failure;
        try {
            backups::makeBackup(data::DatabaseAddress(database), folder, today);
        } catch (const std::exception& error) {
            const auto* dataError = dynamic_cast<const data::DataError*>(&error);
            failure = dataError ? dataError->message() : QString::fromLocal8Bit(error.what());
        }
        QMetaObject::invokeMethod(
            this, [this, failure] { backupFinished(failure); }, Qt::QueuedConnection);
    });
}

void MainWindow::backupFinished(const QString& failure) {
    if (backingUp_.joinable()) backingUp_.join();
    if (failure.isEmpty()) return;
    std::fprintf(stderr, "velinor: Form1: the day's backup: %s\n", qUtf8Printable(failure));
    ui::messageBox(this,
                   QStringLiteral("Dnešní záloha databáze se nepodařila:\n%1\n\nZáznamy "
                                  "zůstaly v pořádku. Program zálohuje znovu při příštím "
                                  "spuštění; hned to jde klávesou F8 (Zálohy).")
                       .arg(failure),
                   QStringLiteral("Záloha"), ui::BoxIcon::Warning);
}

void MainWindow::openBackups() {
    BackupWindow window(server().isServer() ? QString() : databasePath(), backupSettingsFile(),
                        server().displayName());
    connect(&window, &BackupWindow::restored, this, [this] {
        openRecords(nullptr);
        try {
            records_->connection();
        } catch (const data::DataError& error) {
            ui::logError(this, QStringLiteral("open the restored records"), error);
        }
        updateReminder();
    });
    ui::execModal(window);
}

data::DatabaseAddress MainWindow::server() const {
    return records_->address().isServer() ? records_->address() : data::DatabaseAddress();
}

MainWindow::~MainWindow() {
    // A count or backup still running finishes first; what it posts then
    // goes with the window.
    if (counting_.joinable()) counting_.join();
    if (backingUp_.joinable()) backingUp_.join();
}

void MainWindow::load() {
    // A fresh start of the lists' memories (the searches' remembered dates).
    windows_ = std::make_unique<OpenWindows>(records_, [this] { return mode_.mode; });
    // A missing, empty or unreadable mode file is no error: the mode stays.
    if (const auto field = settings::readModeFile(dataFolder_))
        setMode(settings::modeFromText(*field));
    updateReminder();
}

void MainWindow::updateReminder() {
    if (mode_.mode == settings::OperatingMode::General) {
        showReminder(std::nullopt);
        return;
    }
    if (counting_.joinable()) {
        countAgain_ = true;
        return;
    }
    // Read in another thread on a connection of its own: at a million
    // orders the window does not wait for it.
    const QDate today = data::Clock::today();
    counting_ = std::thread([this, address = records_->address(), today] {
        std::optional<orders::DueCounts> counts;
        try {
            // Kept for the next count (others' changes of orders count again),
            // used by one counting thread at a time.
            if (!countingDb_) countingDb_ = data::Database::openUnshared(address);
            counts = orders::countDueRevisions(*countingDb_, today, orders::kReminderDays);
        } catch (const std::exception& error) {
            countingDb_.reset();
            std::fprintf(stderr, "velinor: Form1: count the revisions coming due: %s\n",
                         error.what());
        }
        QMetaObject::invokeMethod(
            this, [this, counts] { showReminder(counts); }, Qt::QueuedConnection);
    });
}

void MainWindow::showReminder(std::optional<orders::DueCounts> counts) {
    if (counting_.joinable() && counting_.get_id() != std::this_thread::get_id()) {
        counting_.join();
        if (countAgain_) {
            countAgain_ = false;
            updateReminder();
            return;
        }
    }
    const bool shown = counts && counts->any() && mode_.mode != settings::OperatingMode::General;
    if (shown) reminder_->setText(orders::reminderText(*counts, orders::kReminderDays));
    reminder_->setVisible(shown);
}

void MainWindow::openDueRevisions() {
    for (const MainMenuEntry& entry : entries_)
        if (entry.button == QStringLiteral("cmdZakázky"))
            openEntry(entry, [](QDialog& target) {
                if (auto* list = qobject_cast<orders::OrdersWindow*>(&target))
                    list->showDueRevisions(orders::kReminderDays);
            });
}

void MainWindow::setMode(const settings::ModeSetting& mode) {
    mode_ = mode;
    modeBox_->setText(mode_.text);
}

void MainWindow::updateCaption() {
    // A mode text that is no number leaves the caption as it is.
    if (mode_.caption)
        setWindowTitle(*mode_.caption == settings::OperatingMode::General ? kGeneralCaption
                                                                          : kTechniciansCaption);
}

void MainWindow::openEntry(const MainMenuEntry& entry,
                           const std::function<void(QDialog&)>& beforeShowing) {
    if (!entry.open) return;
    ui::showWaitWindow();
    ui::doEvents();
    QDialog& target = entry.open(*windows_);
    if (beforeShowing) beforeShowing(target);
    ui::execModal(target);
    ui::doEvents();
    ui::closeWaitWindow();
    updateReminder();
}

void MainWindow::openHelp() {
    HelpWindow help(dataFolder_, mode_, server());
    help.load();
    ui::execModal(help);
    setMode(help.mode());
    updateCaption();
    updateReminder();
}

QRect MainWindow::firstRowFrame() const {
    QRect frame;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].row == 0) frame = frame.united(buttons_[i]->geometry());
    return frame.adjusted(-7, -7, 7, 7);
}

void MainWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The background picture is drawn as it is, not stretched.
    const QPixmap background = ui::picture(QStringLiteral("background"), QSize(640, 400));
    painter.drawPixmap(0, 0, background);
    ui::drawFrameLines(painter, firstRowFrame(), Qt::red);
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) updateCaption();
    WindowDialog::changeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
    // The first showing sets the caption also where no window manager
    // activates the window (a bare X server).
    if (!event->spontaneous()) updateCaption();
    // The reminder follows what others save for as long as the program runs.
    if (!records_->isWatching()) {
        records_->watch();
        try {
            records_->connection();
            startOfDay();
        } catch (const data::DataError& error) {
            ui::logError(this, QStringLiteral("open the records"), error);
        }
    }
    WindowDialog::showEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The exit window says goodbye and ends the program.
    hide();
    auto* goodbye = new ExitWindow;
    goodbye->setAttribute(Qt::WA_DeleteOnClose);
    goodbye->load();
    goodbye->show();
    event->accept();
}

}  // namespace velinor::app
