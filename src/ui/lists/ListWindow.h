#pragma once

#include <QAction>
#include <QKeySequence>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

#include "EditDialog.h"
#include "ListContext.h"
#include "ListWalk.h"
#include "ModeLook.h"
#include "data/RecordSource.h"
#include "records/RecordList.h"
#include "ui/controls/DataBar.h"
#include "ui/controls/DataGrid.h"
#include "ui/services/MessageBox.h"
#include "ui/services/WindowDialog.h"

class QLabel;
class QLayout;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace velinor::ui {

class DetailPanel;

// How a list window stands on the desktop. Every list can be resized and
// maximised, from its designed size up.
enum class ListStyle {
    // A dialog: no minimise box, no task-bar button.
    Dialog,
    // A window with a minimise box, in the task bar.
    Window,
};

// One list's row of the table of values that the five lists share.
struct ListValues {
    QString window;   // "frmZápisník"
    QString caption;  // the window's own caption
    QSize twipsSize;  // as designed, in twips
    ListStyle style;
    QString icon = {};     // name of one of the program's pictures, or empty
    QString recordSource;  // "DataZápisník"
    QString grid;          // "gridZápisník"
    // The kind it lists (its table): the columns are its fields and a
    // record is called as it declares, unless designed otherwise here.
    QString kind = {};
    std::vector<GridColumn> columns = {};
    QString baseQueryBox;  // "txtDataZápisník"
    QString baseQuery;     // its text
    QString sortClause;    // " ORDER BY Zápisník.Předmět"
    bool hasCounter;       // lblPočet, refreshed a moment after a change
    QString limitMessage;  // of the single delete
    QString recordName =
        {};  // one record, as a card's file is named ("Zakázka"); empty: the kind's
};

// An entry of a list window's menus: an item of a top-level menu, a separator
// ("-") in it, or (without item) a top-level entry that is itself the command.
struct MenuEntry {
    QString menu;       // caption of the top-level menu or command
    QString menuName;   // its object name; entries with one name share one menu
    QString item = {};  // caption of the item; "-" a separator; empty: none
    QString itemName = {};
    QKeySequence shortcut = {};
    std::function<void()> handler = {};
    bool enabled = true;
    bool visible = true;
};

// The created actions by object name: items, separators, top-level commands,
// and each top-level menu's own action (disabling it disables its items).
using MenuActions = std::map<QString, QAction*>;

// The layout and handler families all five lists share, configured by their
// row of values; each list adds its own content, menus and commands. A list
// window is handed what it needs by whoever builds it (ListContext) and hands
// itself to the dialogs it opens.
class ListWindow : public WindowDialog {
    Q_OBJECT
  public:
    ListWindow(const ListValues& values, ListContext context);
    ~ListWindow() override;

    // Reloads the whole table, then announces loaded(), to which a list
    // connects the steps of its own load.
    void load();
    // The reload command: the whole table in the list's own order.
    virtual void reload();
    // The position of the current record on the bar; runs at every move.
    virtual void showPosition();
    // The next-record step: the next record, or the last one at the end.
    void stepToNextRecord();
    // The current record as the grid shows it: its first few columns that say
    // something, joined by commas (empty when no record is current).
    QString currentRecordAsShown() const;
    // The record counter ("Počet záznamů = N"), where the list has one.
    void showRecordCount();
    // Counts a moment later (after the counter delay), so that the window
    // shows its change first.
    void scheduleRecordCount();
    bool isRecordCountScheduled() const { return counterTimer_.isActive(); }
    // The header sort, with the 0-based index of the clicked column.
    void sortByColumn(int column);
    // The sort from the keyboard: by the current cell's column, and the other
    // way round when the list is sorted by it already.
    void sortByCurrentColumn();
    // Enter or a double-click on a record: what Ctrl+E does in the list (its
    // edit command, as the operating mode offers it), when it is on.
    void openCurrentRecord();
    // The single delete: asks, checks, deletes the current record.
    void deleteRecord();

    const ListValues& values() const { return values_; }
    const ListContext& context() const { return context_; }
    settings::OperatingMode mode() const { return context_.mode; }
    records::Records& records() const { return *context_.records; }
    // The connection of the run (opened at the first need; throws DataError
    // when it cannot be).
    const std::shared_ptr<data::Database>& database() const { return records().connection(); }
    RememberedDates& rememberedDates() const { return context_.memory->searchDates; }

    // What searches, filters and dialogs use of the list.
    data::RecordSource& dataSource() const { return *source_; }
    data::Recordset& recordset() const { return source_->recordset(); }
    DataGrid& grid() const { return *grid_; }
    DataBar& bar() const { return *bar_; }
    QString baseQueryText() const;
    // What the list shows, without its sort clause: the header sort sorts it.
    const QString& currentBaseText() const { return rules_.baseText(); }
    // Shows a selection: the text with a sort clause, refreshed and re-bound;
    // the text without the sort becomes the current base text.
    void showSelection(const QString& text, const QString& sortClause);
    // The reload's steps for any base text (the reload itself, the orders'
    // missed dates, the diary's filters): hourglass, the database file, the
    // text in the list's own order, the counter.
    void loadSelection(const QString& baseText);

    // When the list would keep fewer than two records, the passes of a bulk
    // delete stop short: before looking at the record (the diary), or only
    // when the record is one to delete (the companies).
    using LimitCheck = records::RecordList::LimitCheck;
    // Deletes the shown records that `selected` picks, with the result of the
    // lists' passes: each record examined once in list order, the list never
    // losing its last record (the limit message then, once per such pass). All
    // in one transaction; the last record is current afterwards. False when
    // the window was closed meanwhile.
    bool deleteShownWhere(const std::function<bool(const RecordView&)>& selected, LimitCheck limit);
    // Shows what others changed (another window, another user) that this
    // list shows: its text run again, its current record, order and scroll
    // kept. Waits while a dialog is open over the list or an edit is under
    // way, and is done when it closes.
    void followChange(const data::Change& change);
    // Holds others' changes back while it lives: a command of the list (a
    // walk, a delete, a printout) works on the rows it started with, also
    // where it lets the window's events run.
    class ChangeHold {
      public:
        explicit ChangeHold(ListWindow& list) : list_(&list) { ++list.holds_; }
        ~ChangeHold() {
            // The list may have gone meanwhile (closed during a walk).
            if (list_ && --list_->holds_ == 0 && list_->changesToShow_)
                list_->changesTimer_.start();
        }
        ChangeHold(const ChangeHold&) = delete;
        ChangeHold& operator=(const ChangeHold&) = delete;

      private:
        QPointer<ListWindow> list_;
    };
    // Shows the list as its operating mode's look wants it: the grid's
    // columns and (given) a detail tab's lines renamed or left out, the
    // commands it does not offer hidden and off.
    void applyLook(const ModeLook& look, DetailPanel* detail = nullptr);
    // An action of the menus by object name; null when there is none.
    QAction* menuAction(const QString& name) const;

    // How long the counter waits after a change (300 ms). Tests shorten it.
    static void setCounterDelay(int milliseconds);
    static int counterDelay();

  signals:
    void loaded();

  protected:
    // Esc closes a list window, as it closes its dialogs.
    void keyPressEvent(QKeyEvent* event) override;
    // Puts the list's own content (grid, tabs, note box) between menus and bar.
    void setContent(QWidget* content);
    MenuActions addMenus(const std::vector<MenuEntry>& entries);
    // The one place that sets what the menus and the bar allow, derived from
    // the list's state (tab shown, operating mode, what the list shows). Runs
    // after every reload, search, sort and change of the shown records.
    virtual void updateCommands() {}
    // A check between the question and the limit test of the single delete.
    virtual bool deleteAllowed() { return true; }

    // The add and edit commands of an edit dialog: the dialog is handed this
    // list and what it is for; an add shows its own caption.
    template <class Dialog>
    void openEditDialog(EditPurpose purpose, const QString& addCaption = {}) {
        Dialog dialog(*this, purpose);
        if (purpose == EditPurpose::Add) dialog.setWindowTitle(addCaption);
        dialog.load();
        execLoaded(dialog);
    }

  protected:
    // The list's size and column widths as this user left them last time,
    // and remembered for the next; the grid takes the keyboard.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void showChanges();
    void sortBy(int column, bool descending);
    // After a command (its dialog closed) the arrows move in the grid again.
    void focusGrid();

    ListValues values_;
    ListContext context_;
    data::RecordSource* source_;
    records::RecordList rules_;  // what the list shows and how it deletes
    DataGrid* grid_;
    DataBar* bar_;
    QLineEdit* baseQueryBox_;
    QLabel* counter_ = nullptr;
    QLabel* cutLine_ = nullptr;  // shown while others' changes cannot be heard
    QTimer counterTimer_;
    QPushButton* nextRecordButton_;
    QLayout* contentSlot_;
    QMenuBar* menuBar_;
    MenuActions actions_;
    bool layoutRestored_ = false;
    int sortedColumn_ = -1;  // by the header or the keyboard; -1: the list's own order
    bool sortedDescending_ = false;
    bool changesToShow_ = false;
    int holds_ = 0;        // ChangeHolds alive
    QTimer changesTimer_;  // tries again while the list may not move
};

// The list's reload command under its own caption: the whole table in the
// list's own order, also on F5 as in other programs' lists.
MenuEntry reloadEntry(ListWindow& list, const QString& caption);
// The sort from the keyboard (Ctrl+T) in a list's menu.
MenuEntry sortEntry(ListWindow& list, const QString& menu, const QString& menuName);

}  // namespace velinor::ui
