/*
 * Builds a list window from its row of values and runs its loading, sorting and deleting through
 * one RecordList over one RecordSource, whose signals drive the bar's caption and
 * updateCommands(). A change from elsewhere is first noted in changesToShow_ and then shown by a
 * requery. While the window is hidden it waits for the next showing; while a ChangeHold lives,
 * another modal window is open or an edit is under way, changesTimer_ tries again. sortedColumn_
 * and sortedDescending_ follow the sort in force, and a new selection resets them.
 */
#include "ListWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ListLayouts.h"
#include "data/DataError.h"
#include "kinds/Catalogue.h"
#include "ui/controls/DetailPanel.h"
#include "ui/controls/HiddenTextBox.h"
#include "ui/services/Busy.h"
#include "ui/services/ErrorBox.h"
#include "ui/services/Pictures.h"
#include "ui/services/Twips.h"
#include "ui/services/WindowStyle.h"

namespace velinor::ui {

namespace {
// Every list can be enlarged and maximised: a list is for reading, and its
// columns outgrow the designed size. The style keeps the rest of its look.
Qt::WindowFlags flagsOf(ListStyle style) {
    // CustomizeWindowHint switches the default title bar hints off, so each button wanted has to
    // be named.
    const Qt::WindowFlags sizable = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                                    Qt::WindowCloseButtonHint;
    if (style == ListStyle::Dialog) return Qt::Dialog | sizable;
    return Qt::Window | sizable | Qt::WindowMinimizeButtonHint;
}

// One value for all lists; a function's static is ready at its first use, whatever the order of
// start-up.
int& delayOfCounter() {
    static int milliseconds = 300;
    return milliseconds;
}

const QString kCounterText = QStringLiteral("Počet záznamů = ");
}  // namespace

void ListWindow::setCounterDelay(int milliseconds) {
    delayOfCounter() = milliseconds;
}

int ListWindow::counterDelay() {
    return delayOfCounter();
}

namespace {
// What the list's kind declares, where the list designs nothing else.
ListValues withKind(ListValues values) {
    // The list's own columns win. findKind() may give null, and the record name then stays empty.
    if (values.columns.empty()) values.columns = listColumns(kinds::kindOf(values.kind));
    if (const kinds::Kind* kind = kinds::findKind(values.kind); kind && values.recordName.isEmpty())
        values.recordName = kind->recordName;
    return values;
}
}  // namespace

// values_ is the copy completed from the kind, while the parameter is the row as handed in; the
// grid therefore takes values_.columns. rules_ is built on *source_, so source_ must stay declared
// before it.
ListWindow::ListWindow(const ListValues& values, ListContext context)
    : WindowDialog(nullptr, flagsOf(values.style)),
      values_(withKind(values)),
      context_(std::move(context)),
      source_(new data::RecordSource(this)),
      rules_(*source_, values.sortClause) {
    setObjectName(values.window);
    setWindowTitle(values.caption);
    if (!values.icon.isEmpty()) setWindowIcon(pictureIcon(values.icon));
    // The designed size is where a list starts, and the least it gets.
    const QSize size = twipsSize(values.twipsSize);
    setMinimumSize(size);
    resize(size);

    source_->setObjectName(values.recordSource);
    grid_ = new DataGrid(*source_, values_.columns, this);
    grid_->setObjectName(values.grid);
    connect(grid_, &DataGrid::headerClicked, this, &ListWindow::sortByColumn);
    connect(grid_, &DataGrid::openRequested, this, &ListWindow::openCurrentRecord);
    bar_ = new DataBar(*source_, this);
    bar_->setCaption(QStringLiteral("1"));
    connect(source_, &data::RecordSource::Reposition, this, [this] { showPosition(); });
    // What the list shows changed: what its commands allow may change too.
    for (auto signal : {&data::RecordSource::refreshed, &data::RecordSource::rowsReset})
        connect(source_, signal, this, [this] { updateCommands(); });
    for (auto signal : {&data::RecordSource::rowInserted, &data::RecordSource::rowRemoved})
        connect(source_, signal, this, [this] { updateCommands(); });

    baseQueryBox_ = hiddenTextBox(this, values.baseQueryBox, values.baseQuery);
    nextRecordButton_ = new QPushButton(QStringLiteral("Další"), this);
    nextRecordButton_->setObjectName(QStringLiteral("cmdDalší"));
    nextRecordButton_->setAutoDefault(false);
    nextRecordButton_->hide();
    connect(nextRecordButton_, &QPushButton::clicked, this, &ListWindow::stepToNextRecord);

    menuBar_ = new QMenuBar(this);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar_);
    layout->setContentsMargins(4, 4, 4, 4);
    contentSlot_ = new QVBoxLayout;
    layout->addLayout(contentSlot_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(bar_, 1);
    if (values.hasCounter) {
        counter_ = new QLabel(kCounterText, this);
        counter_->setObjectName(QStringLiteral("lblPočet"));
        bottom->addWidget(counter_, 1);
        counterTimer_.setSingleShot(true);
        connect(&counterTimer_, &QTimer::timeout, this, &ListWindow::showRecordCount);
        // A reload that failed shows no rows; the counter says so at once
        // rather than keeping the count of what went.
        connect(source_, &data::RecordSource::refreshed, this, [this] {
            if (source_->hasRecordset()) return;
            // A count already scheduled would otherwise run on a source that has no recordset.
            counterTimer_.stop();
            counter_->setText(kCounterText + QStringLiteral("0"));
        });
    }
    // Said in the window, not in a box: the list still shows what it read.
    cutLine_ = warningLine(this, QStringLiteral("lblSpojení"),
                           QStringLiteral("Spojení se serverem je přerušeno. Seznam ukazuje stav "
                                          "před přerušením; jakmile bude server opět dostupný, "
                                          "obnoví se sám."));
    layout->addWidget(cutLine_);
    layout->addLayout(bottom);

    // Single shot, so showChanges() must start it again for each further try.
    changesTimer_.setSingleShot(true);
    changesTimer_.setInterval(250);
    connect(&changesTimer_, &QTimer::timeout, this, &ListWindow::showChanges);
    // Watched for as long as the list is there, shown or built for another
    // window's need.
    if (context_.records) {
        connect(context_.records.get(), &records::Records::changed, this,
                &ListWindow::followChange);
        connect(context_.records.get(), &records::Records::cutChanged, cutLine_,
                &QLabel::setVisible);
        // The signal tells only of later changes; the state at this moment has to be asked for.
        cutLine_->setVisible(records().isCut());
        // Paired with unwatch() in the destructor, under the same test for records.
        records().watch();
    }
}

// Notes the change before trying to show it, so that a refusal in showChanges() leaves it pending.
// Changes made through this list's own recordset, or to tables other than its query's, are dropped
// here.
void ListWindow::followChange(const data::Change& change) {
    if (!source_->hasRecordset() || change.origin == &recordset()) return;  // shown already
    if (!change.touchesTable(recordset().query().table->name)) return;
    changesToShow_ = true;
    showChanges();
}

void ListWindow::showChanges() {
    if (!changesToShow_ || !source_->hasRecordset()) return;
    // Nothing moves under a dialog or box the user works in over the list.
    if (!isVisible()) return;  // shown again, it shows them
    const QWidget* modal = QApplication::activeModalWidget();
    // This window may itself be the modal one, which is no reason to wait.
    if (holds_ > 0 || (modal && modal != this)) {
        changesTimer_.start();
        return;
    }
    try {
        if (!source_->requery()) {
            changesTimer_.start();  // an edit under way
            return;
        }
        // Cleared only once the requery has succeeded. After an error the flag stays set, but no
        // timer is started.
        changesToShow_ = false;
        scheduleRecordCount();
    } catch (const data::DataError& error) {
        // Nobody asked for it: no box. The list keeps what it showed; the
        // next change or a reload tries again.
        logError(this, QStringLiteral("show others' changes"), error);
    }
}

ListWindow::~ListWindow() {
    if (context_.records) records().unwatch();
}

void ListWindow::showEvent(QShowEvent* event) {
    // As this user left the list last time: once built whole (a list sets
    // its designed column widths after this class), before it is first seen.
    if (!layoutRestored_) {
        layoutRestored_ = true;
        if (const auto kept = rememberedLayout(objectName())) {
            // Each direction is raised to the minimum by itself: 800 x 600 kept with a minimum of
            // 640 x 700 gives 800 x 700. Resizing comes before maximising, so that the window has
            // this size to return to.
            resize(kept->size.expandedTo(minimumSize()));
            if (kept->maximised) setWindowState(windowState() | Qt::WindowMaximized);
            grid_->setColumnWidths(kept->widths);
        }
    }
    WindowDialog::showEvent(event);
    // A spontaneous event comes from the window system, as when a minimised window is restored;
    // the focus is then not moved.
    if (!event->spontaneous()) focusGrid();
    // Changes noted while the window was hidden; the timer lets it appear before the requery runs.
    if (changesToShow_) changesTimer_.start();
}

void ListWindow::focusGrid() {
    // A command may have closed the window or left the grid out of sight; the focus is then left
    // alone.
    if (grid_->isVisible() && isVisible()) grid_->setFocus(Qt::OtherFocusReason);
}

void ListWindow::hideEvent(QHideEvent* event) {
    // While maximised, size() is that of the filled screen. The normal geometry is kept instead,
    // with the maximised state beside it.
    rememberLayout(objectName(), {.size = isMaximized() ? normalGeometry().size() : size(),
                                  .maximised = isMaximized(),
                                  .widths = grid_->columnWidths()});
    WindowDialog::hideEvent(event);
}

void ListWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    WindowDialog::keyPressEvent(event);
}

void ListWindow::setContent(QWidget* content) {
    contentSlot_->addWidget(content);
}

// Takes the entries in order and groups them by menuName: the first entry of a name creates the
// menu with its caption, and later ones join it whatever caption they carry. The grouping lasts
// for one call, so a second call with the same name starts another menu.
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
            // A reference to the map's slot, null at first use, so that the menu created below is
            // found by the next entry.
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
        // A command works on the rows it started with (the record a delete
        // asked about is the one deleted), also where it lets events run.
        if (e.handler)
            connect(action, &QAction::triggered, this, [this, handler = e.handler] {
                {
                    // The inner block ends the hold before the grid takes the focus; changes that
                    // came meanwhile then start the timer.
                    const ChangeHold hold(*this);
                    handler();
                }
                focusGrid();
            });
        // Items and separators without an object name are left out, as nothing could look them up.
        if (!e.itemName.isEmpty() || e.item.isEmpty())
            created[e.item.isEmpty() ? e.menuName : e.itemName] = action;
    }
    // insert() does not overwrite: for a name already known, menuAction() goes on giving the
    // earlier action, while the returned map holds the new one.
    actions_.insert(created.begin(), created.end());
    return created;
}

// Needs the menus to be there already, since a command name not found in actions_ is passed over
// without a word.
void ListWindow::applyLook(const ModeLook& look, DetailPanel* detail) {
    for (const RenamedField& renamed : look.renamed) {
        grid_->column(renamed.field).setCaption(renamed.column);
        if (detail) detail->retitleField(renamed.field, renamed.caption);
    }
    for (const QString& field : look.hiddenFields) {
        grid_->column(field).setVisible(false);
        if (detail) detail->hideField(field);
    }
    for (const QString& command : look.offCommands)
        if (QAction* action = menuAction(command)) {
            // openCurrentRecord() looks at both states before it triggers a command.
            action->setVisible(false);
            action->setEnabled(false);
        }
}

QAction* ListWindow::menuAction(const QString& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QString ListWindow::baseQueryText() const {
    return baseQueryBox_->text();
}

void ListWindow::load() {
    reload();
    // Emitted between the reload and the last updateCommands(), so that the commands follow the
    // state which the connected steps leave behind.
    emit loaded();
    updateCommands();
}

void ListWindow::reload() {
    loadSelection(baseQueryText());
}

void ListWindow::loadSelection(const QString& baseText) {
    // Taken before doEvents(), which could otherwise let a waiting change requery the list in the
    // middle of the load.
    const ChangeHold hold(*this);
    guarded(this, QStringLiteral("load the list"), [&] {
        hourglass(this);
        doEvents();
        // The connection is set before the text is shown, as the text is run on it.
        source_->setDatabase(database());
        showSelection(baseText, values_.sortClause);
        scheduleRecordCount();
        defaultPointer(this);
    });
}

// The walk only marks rows in the plan and the deletion follows it, so a window closed midway
// leaves all the records in place.
bool ListWindow::deleteShownWhere(const std::function<bool(const RecordView&)>& selected,
                                  LimitCheck limit) {
    // The passes' outcome worked out in one walk, then deleted at once.
    records::RecordList::BulkDelete plan = rules_.bulkDelete(limit);
    const WalkEnd end = walkShownRecords(
        *this, [&](const RecordView& record) { plan.see(record.row(), selected(record)); });
    // The window may be gone by now, so no member is touched on this way out.
    if (end == WalkEnd::Stopped) return false;
    rules_.deleteChosen(plan);
    defaultPointer(this);
    // One message for each pass that hit the limit: two such passes show it twice.
    for (int pass = 0; pass < plan.limitPasses(); ++pass)
        messageBox(this, values_.limitMessage, QStringLiteral("Informace"), BoxIcon::Warning);
    return true;
}

// Positions count from 0 and the bar from 1, so the first record shows as 1 and a position of -1
// as 0.
void ListWindow::showPosition() {
    guarded(this, QStringLiteral("show the position"),
            [this] { bar_->setCaption(QString::number(recordset().AbsolutePosition() + 1)); });
}

void ListWindow::stepToNextRecord() {
    rules_.stepToNext();
}

// Takes the texts from the grid's model, so the user reads the same wording as in the list. Shown
// columns reading "12", "", "***", "Oil" and "Brno" give "12, Oil, Brno".
QString ListWindow::currentRecordAsShown() const {
    const RecordsetModel& model = grid_->recordsetModel();
    const int row = recordset().AbsolutePosition();
    if (row < 0 || row >= model.rowCount()) return {};
    QStringList shown;
    for (const GridColumn& column : grid_->shownColumns()) {
        // Looked up by field, because hidden columns make a place among the shown ones differ from
        // the model's.
        const int at = model.columnOfField(column.field);
        const QString text = model.data(model.index(row, at), Qt::DisplayRole).toString().trimmed();
        // The first three columns that say something; "***" is an empty field's marker.
        if (!text.isEmpty() && text != QStringLiteral("***")) shown << text;
        if (shown.size() == 3) break;
    }
    return shown.join(QStringLiteral(", "));
}

// Counts at once and drops a count still scheduled. counter_ exists only where hasCounter is set,
// so only such a list may call this.
void ListWindow::showRecordCount() {
    counterTimer_.stop();
    guarded(this, QStringLiteral("count the records"), [this] {
        counter_->setText(kCounterText + QString::number(recordset().RecordCount()));
    });
}

void ListWindow::scheduleRecordCount() {
    // Starting a running timer begins its delay anew, so several changes in quick succession end
    // in one count.
    if (values_.hasCounter) counterTimer_.start(counterDelay());
}

void ListWindow::sortByColumn(int column) {
    sortBy(column, false);
}

void ListWindow::sortByCurrentColumn() {
    const int column = grid_->currentColumn();
    // With column 2 sorted ascending, the command on column 2 turns it descending, and once more
    // ascending again; on another column it starts ascending.
    sortBy(column, column == sortedColumn_ && !sortedDescending_);
}

// The index is that of the model's column, whose field name the sort goes by. The remembered order
// is set only after the sort has returned, so an error in it leaves the previous one standing.
void ListWindow::sortBy(int column, bool descending) {
    const ChangeHold hold(*this);
    guarded(this, QStringLiteral("sort the list"), [this, column, descending] {
        hourglass(this);
        doEvents();
        rules_.sortBy(grid_->recordsetModel().column(column).field, descending);
        sortedColumn_ = column;
        sortedDescending_ = descending;
        grid_->showSortIndicator(column, descending);
        // The column the list is now sorted by stays in view.
        grid_->showColumn(column);
        defaultPointer(this);
    });
}

void ListWindow::openCurrentRecord() {
    // The edit command is the one on Ctrl+E in every list.
    for (const auto& [name, action] : actions_)
        if (action->shortcut() == QKeySequence(QStringLiteral("Ctrl+E")) && action->isVisible() &&
            action->isEnabled()) {
            // Triggering the action, rather than calling its handler, brings the hold and the
            // return of the focus with it. The first match in order of name is the one used.
            action->trigger();
            return;
        }
}

void ListWindow::deleteRecord() {
    guarded(this, QStringLiteral("delete the record"), [this] {
        // The question names the record it is about, as the list shows it.
        const QString record = currentRecordAsShown();
        QString question = QStringLiteral("Chcete opravdu smazat tuto větu ?");
        if (!record.isEmpty()) question += QStringLiteral("\n\n") + record;
        if (messageBox(this, question, QStringLiteral("Dotaz"), BoxIcon::Question,
                       BoxButtons::YesNo) != Answer::Yes)
            return;
        // A refusal ends the delete here without a message of its own.
        if (!deleteAllowed()) return;
        try {
            // The limit is tested inside deleteCurrent(), after the question; when it applies, the
            // count needs no refresh.
            if (rules_.deleteCurrent() == records::RecordList::DeleteResult::TooFewLeft) {
                messageBox(this, values_.limitMessage, QStringLiteral("Informace"),
                           BoxIcon::Warning);
                return;
            }
        } catch (const data::RecordConflict& conflict) {
            // The record is gone although this delete failed, so the count is renewed before the
            // error goes on to guarded().
            if (conflict.kind() == data::RecordConflict::Kind::AlreadyDeleted)
                scheduleRecordCount();
            throw;
        }
        scheduleRecordCount();
    });
}

// The text comes in its own order, so the header sort is forgotten: after this, Ctrl+T on the
// column sorted before starts ascending again. The grid is bound anew once the rules have the new
// text.
void ListWindow::showSelection(const QString& text, const QString& sortClause) {
    rules_.show(text, sortClause);
    sortedColumn_ = -1;
    sortedDescending_ = false;
    grid_->showSortIndicator(-1, false);
    grid_->rebind();
}

// The handler keeps a reference to the list, so the entry must not be used after the list is gone.
MenuEntry sortEntry(ListWindow& list, const QString& menu, const QString& menuName) {
    return {.menu = menu,
            .menuName = menuName,
            .item = QStringLiteral("Seřadit podle sloupce"),
            .itemName = QStringLiteral("mnuseřaď"),
            .shortcut = QKeySequence(QStringLiteral("Ctrl+T")),
            .handler = [&list] { list.sortByCurrentColumn(); }};
}

// Without an item, addMenus() makes this a top-level command. reload() is virtual, so a list that
// overrides it gets its own reload on F5 too.
MenuEntry reloadEntry(ListWindow& list, const QString& caption) {
    return {.menu = caption,
            .menuName = QStringLiteral("mnureset"),
            .shortcut = QKeySequence(Qt::Key_F5),
            .handler = [&list] { list.reload(); }};
}

}  // namespace velinor::ui
