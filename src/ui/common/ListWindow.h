#pragma once

#include <QAction>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

#include "DataBar.h"
#include "DataGrid.h"
#include "Forms.h"
#include "ListWalk.h"
#include "MessageBox.h"
#include "WindowDialog.h"
#include "data/RecordSource.h"

namespace velinor::ui {

// How a list window stands on the desktop.
enum class ListStyle {
    // A fixed dialog border without minimise and maximise boxes, no task-bar button.
    FixedDialog,
    // A sizable window with minimise and maximise boxes, in the task bar.
    Sizable,
    // A sizable window without a maximise box, in the task bar.
    SizableNoMaximize,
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
    std::vector<GridColumn> columns;
    QString baseQueryBox;      // "txtDataZápisník"
    QString baseQuery;         // its text
    QString sortClause;        // " ORDER BY Zápisník.Předmět"
    QString* currentBaseText;  // &sqlZapisnik
    bool hasCounter;           // lblPočet and Timer1
    QString limitMessage;      // of the single delete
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
// row of values; each list adds its own content, menus and commands.
class ListWindow : public WindowDialog {
    Q_OBJECT
  public:
    explicit ListWindow(const ListValues& values);

    // Load and reload. Form_Load reloads, then announces loaded(), to which a
    // list connects the steps of its own load.
    void Form_Load();
    virtual void mnureset_Click();
    // The position caption; the record source's Reposition runs it.
    virtual void positionCaption();
    void cmdDalší_Click();
    void Timer1_Timer();
    void enableCounter();  // Timer1 on, where the list has a counter
    // The header sort, with the 0-based index of the clicked column.
    void headClick(int column);
    void mnusmaž_Click();

    // What searches, filters and dialogs use of the list.
    const ListValues& values() const { return values_; }
    data::RecordSource& dataSource() const { return *source_; }
    data::Recordset& recordset() const { return source_->recordset(); }
    DataGrid& grid() const { return *grid_; }
    QString baseQueryText() const { return baseQueryBox_->text(); }
    QString& currentBaseText() const { return *values_.currentBaseText; }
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
    enum class LimitCheck { BeforeLooking, WhenSelected };
    // Deletes the shown records that `selected` picks, with the result of the
    // lists' passes: each record examined once in list order, the list never
    // losing its last record (the limit message then, once per such pass). All
    // in one transaction; the last record is current afterwards. False when
    // the window was closed meanwhile.
    bool deleteShownWhere(const std::function<bool(const RecordView&)>& selected, LimitCheck limit);
    // An action of the menus by object name; null when there is none.
    QAction* menuAction(const QString& name) const;

    DataBar* bar() const { return bar_; }
    QLabel* lblPočet = nullptr;
    QTimer Timer1;
    QPushButton* cmdDalší;

  signals:
    void loaded();

  protected:
    // Puts the list's own content (grid, tabs, note box) between menus and bar.
    void setContent(QWidget* content);
    MenuActions addMenus(const std::vector<MenuEntry>& entries);
    // The one place that sets what the menus and the bar allow, derived from
    // the list's state (tab shown, operating mode, what the list shows). Runs
    // after every reload, search, sort and change of the shown records.
    virtual void updateCommands() {}
    // A check between the question and the limit test of the single delete.
    virtual bool deleteAllowed() { return true; }

    // The add command: the add flag 1, the dialog loaded (its Form_Load sees
    // the flag and leaves its boxes empty), given its add caption, shown modally.
    template <class Dialog>
    void addCommand(qint16& addFlag, const QString& addCaption) {
        addFlag = 1;
        Dialog& dialog = loadForm<Dialog>();
        dialog.setWindowTitle(addCaption);
        execModal(dialog);
    }
    // The edit command: the add flag 0; the dialog keeps its own caption and
    // copies the current record into its boxes.
    template <class Dialog>
    void editCommand(qint16& addFlag) {
        addFlag = 0;
        execModal(loadForm<Dialog>());
    }

  private:
    ListValues values_;
    data::RecordSource* source_;
    DataGrid* grid_;
    DataBar* bar_;
    QLineEdit* baseQueryBox_;
    QLayout* contentSlot_;
    QMenuBar* menuBar_;
    MenuActions actions_;
};

}  // namespace velinor::ui
