/*
 * Builds a list window from one row of values and runs its reload, header sort, deletes and record
 * count. Grid and bar share one record source, and a new selection reaches them by setting its
 * query text and refreshing it. showSelection stores the text without its sort as the list's
 * current base text; headClick builds on that text, so sorting keeps the last search or filter.
 * Signals of the record source drive the position caption and updateCommands, so code that changes
 * the shown records need not call them itself.
 */
#include "ListWindow.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

#include "AppFolder.h"
#include "Busy.h"
#include "ErrorBox.h"
#include "HiddenTextBox.h"
#include "MessageBox.h"
#include "Pictures.h"
#include "Twips.h"
#include "WindowStyle.h"

namespace velinor::ui {

namespace {
// CustomizeWindowHint turns off Qt's default title bar hints, so the last return names each button
// it wants and leaves out maximise. SizableNoMaximize reaches it through its break.
Qt::WindowFlags flagsOf(ListStyle style) {
    switch (style) {
        case ListStyle::FixedDialog:
            return kFixedDialog;
        case ListStyle::Sizable:
            return Qt::Window;
        case ListStyle::SizableNoMaximize:
            break;
    }
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
}
}  // namespace

ListWindow::ListWindow(const ListValues& values)
    : WindowDialog(nullptr, flagsOf(values.style)), values_(values) {
    setObjectName(values.window);
    setWindowTitle(values.caption);
    if (!values.icon.isEmpty()) setWindowIcon(pictureIcon(values.icon));
    const QSize size = twipsSize(values.twipsSize);
    if (values.style == ListStyle::FixedDialog)
        setFixedSize(size);  // fixed for the window manager too: no maximise box
    else
        resize(size);

    source_ = new data::RecordSource(this);
    source_->setObjectName(values.recordSource);
    source_->setCaption(QStringLiteral("1"));
    grid_ = new DataGrid(*source_, values.columns, this);
    grid_->setObjectName(values.grid);
    connect(grid_, &DataGrid::HeadClick, this, &ListWindow::headClick);
    bar_ = new DataBar(*source_, this);
    connect(source_, &data::RecordSource::Reposition, this, [this] { positionCaption(); });
    // What the list shows changed: what its commands allow may change too.
    for (auto signal : {&data::RecordSource::refreshed, &data::RecordSource::rowsReset})
        connect(source_, signal, this, [this] { updateCommands(); });
    for (auto signal : {&data::RecordSource::rowInserted, &data::RecordSource::rowRemoved})
        connect(source_, signal, this, [this] { updateCommands(); });

    baseQueryBox_ = hiddenTextBox(this, values.baseQueryBox, values.baseQuery);
    cmdDalší = new QPushButton(QStringLiteral("Další"), this);
    cmdDalší->setObjectName(QStringLiteral("cmdDalší"));
    cmdDalší->setAutoDefault(false);
    // Hidden, but its handler still serves the single delete, which calls it directly to move on.
    cmdDalší->hide();
    connect(cmdDalší, &QPushButton::clicked, this, [this] { cmdDalší_Click(); });

    menuBar_ = new QMenuBar(this);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar_);
    layout->setContentsMargins(4, 4, 4, 4);
    contentSlot_ = new QVBoxLayout;
    layout->addLayout(contentSlot_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(bar_, 1);
    // Without a counter lblPočet stays null. Start Timer1 through enableCounter, which tests
    // hasCounter, because the tick handler writes to the label.
    if (values.hasCounter) {
        lblPočet = new QLabel(QStringLiteral("Počet záznamů = "), this);
        lblPočet->setObjectName(QStringLiteral("lblPočet"));
        bottom->addWidget(lblPočet, 1);
        Timer1.setInterval(300);
        connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    }
    layout->addLayout(bottom);
}

void ListWindow::setContent(QWidget* content) {
    contentSlot_->addWidget(content);
}

// Builds the entries in the given order. Entries with one menuName share a menu only within one
// call, since the map of menus is local; a second call with the same name adds another top-level
// menu.
MenuActions ListWindow::addMenus(const std::vector<MenuEntry>& entries) {
    MenuActions created;
    std::map<QString, QMenu*> menus;
    for (const MenuEntry& e : entries) {
        QAction* action;
        if (e.item.isEmpty()) {
            action = menuBar_->addAction(e.menu);
            action->setObjectName(e.menuName);
            action->setShortcut(e.shortcut);
        } else {
            // A new key yields a null pointer, so the first entry of a menu creates it and later
            // ones reuse it. The reference writes the new menu back into the map.
            QMenu*& menu = menus[e.menuName];
            if (!menu) {
                menu = menuBar_->addMenu(e.menu);
                menu->setObjectName(e.menuName);
                menu->menuAction()->setObjectName(e.menuName);
                created[e.menuName] = menu->menuAction();
            }
            action = e.item == QStringLiteral("-") ? menu->addSeparator() : menu->addAction(e.item);
            action->setObjectName(e.itemName);
            action->setShortcut(e.shortcut);
        }
        action->setEnabled(e.enabled);
        action->setVisible(e.visible);
        if (e.handler)
            connect(action, &QAction::triggered, this, [handler = e.handler] { handler(); });
        // An item without an object name, such as a plain separator, is created but not
        // registered. A top-level command is registered under its menuName.
        if (!e.itemName.isEmpty() || e.item.isEmpty())
            created[e.item.isEmpty() ? e.menuName : e.itemName] = action;
    }
    // insert keeps an action already registered under the same name, so menuAction goes on finding
    // the first one, while the returned map holds the new one.
    actions_.insert(created.begin(), created.end());
    return created;
}

QAction* ListWindow::menuAction(const QString& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

// loadForm calls this after construction, so overrides of mnureset_Click and updateCommands take
// effect. The commands are set last, to take in whatever the steps connected to loaded() have
// changed.
void ListWindow::Form_Load() {
    mnureset_Click();
    emit loaded();
    updateCommands();
}

void ListWindow::mnureset_Click() {
    loadSelection(baseQueryText());
}

void ListWindow::loadSelection(const QString& baseText) {
    guarded(this, [&] {
        hourglass(this);
        doEvents();
        source_->setDatabaseName(databasePath());
        showSelection(baseText, values_.sortClause);
        enableCounter();
        defaultPointer(this);
    });
}

// Example with three records, the first two chosen: both rows are collected and left drops from 3
// to 1. At the third record BeforeLooking counts a limit pass and shows one message, while
// WhenSelected counts none because the record is not chosen. Were all three chosen, both would
// delete two and show one message.
bool ListWindow::deleteShownWhere(const std::function<bool(const RecordView&)>& selected,
                                  LimitCheck limit) {
    // The passes' outcome worked out in one walk: a pass that finds fewer
    // than two records left shows the limit message and deletes nothing.
    int left = recordset().RecordCount();
    int limitPasses = 0;
    // Rows are only collected during the walk and deleted together after it, so the walk runs over
    // an unchanged list and a stopped one deletes nothing.
    std::vector<int> rows;
    const WalkEnd end = walkShownRecords(*this, [&](const RecordView& record) {
        const bool chosen = selected(record);
        if (left < 2 && (limit == LimitCheck::BeforeLooking || chosen)) {
            ++limitPasses;
        } else if (chosen) {
            rows.push_back(record.row());
            --left;
        }
    });
    // The window was closed during the walk and may be going away, so this returns before touching
    // the recordset or the pointer.
    if (end == WalkEnd::Stopped) return false;
    recordset().deleteRows(rows);
    if (recordset().RecordCount() > 0) recordset().MoveLast();
    defaultPointer(this);
    for (int pass = 0; pass < limitPasses; ++pass)
        messageBox(this, values_.limitMessage, QStringLiteral("Informace"), BoxIcon::Warning);
    return true;
}

void ListWindow::positionCaption() {
    // AbsolutePosition counts from 0; the first record shows as 1.
    guarded(this,
            [this] { source_->setCaption(QString::number(recordset().AbsolutePosition() + 1)); });
}

void ListWindow::cmdDalší_Click() {
    data::Recordset& rs = recordset();
    rs.MoveNext();
    // From the last record MoveNext runs past the end; going back to the last keeps a record
    // current.
    if (rs.isEOF()) rs.MoveLast();
}

void ListWindow::Timer1_Timer() {
    // Stopping at the first tick makes the timer a single shot. enableCounter restarts it, so
    // several changes within 300 ms lead to one count.
    Timer1.stop();
    guarded(this, [this] {
        lblPočet->setText(QStringLiteral("Počet záznamů = ") +
                          QString::number(recordset().RecordCount()));
    });
}

void ListWindow::enableCounter() {
    if (values_.hasCounter) Timer1.start();
}

void ListWindow::headClick(int column) {
    guarded(this, [this, column] {
        hourglass(this);
        doEvents();
        QString field = grid_->recordsetModel().column(column).field;
        // A hyphen in a bare field name would be read as a minus sign in the query, so A-B is
        // sorted as [A-B].
        if (field.contains(u'-')) field = u'[' + field + u']';
        // The sort is added to the stored base text, which stays without it, so a second header
        // click replaces the first sort instead of adding another Order By.
        source_->setRecordSource(currentBaseText() + QStringLiteral(" Order By ") + field);
        source_->Refresh();
        defaultPointer(this);
    });
}

void ListWindow::mnusmaž_Click() {
    guarded(this, [this] {
        if (messageBox(this, QStringLiteral("Chcete opravdu smazat tuto větu ?"),
                       QStringLiteral("Dotaz"), BoxIcon::Question,
                       BoxButtons::YesNo) != Answer::Yes)
            return;
        if (!deleteAllowed()) return;
        // At least one record must remain: with two records the delete goes ahead, with one only
        // the limit message appears.
        if (recordset().RecordCount() < 2) {
            messageBox(this, values_.limitMessage, QStringLiteral("Informace"), BoxIcon::Warning);
            return;
        }
        recordset().Delete();
        cmdDalší_Click();
        enableCounter();
    });
}

void ListWindow::showSelection(const QString& text, const QString& sortClause) {
    source_->setRecordSource(text + sortClause);
    source_->Refresh();
    grid_->ReBind();
    // Set last: if the refresh or re-bind throws, the stored base text still names the previous
    // selection.
    currentBaseText() = text;
}

}  // namespace velinor::ui
