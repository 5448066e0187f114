#pragma once

#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <vector>

#include "DataBar.h"
#include "DataGrid.h"
#include "Forms.h"
#include "MessageBox.h"
#include "WindowDialog.h"
#include "data/RecordSource.h"

namespace velinor::ui {

// One list's row of the table of values that the five lists share.
struct ListValues {
    QString window;        // "frmZápisník"
    QString caption;       // the window's own caption
    QSize size;            // in pixels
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

// A command of a list window's menus: a top-level menu and an item in it, or
// (without item) a top-level entry that is itself the command.
struct MenuEntry {
    QString menu;
    QString menuName;
    QString item;
    QString itemName;
    QKeySequence shortcut;
    std::function<void()> handler;
};

// The layout and handler families all five lists share, configured by their
// row of values; each list adds its own content, menus and commands.
class ListWindow : public WindowDialog {
  public:
    explicit ListWindow(const ListValues& values);

    // Load and reload.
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

    DataBar* bar() const { return bar_; }
    QLabel* lblPočet = nullptr;
    QTimer Timer1;
    QPushButton* cmdDalší;

  protected:
    // Puts the list's own content (grid, tabs, note box) between menus and bar.
    void setContent(QWidget* content);
    void addMenus(const std::vector<MenuEntry>& entries);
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
    QMenuBar* menuBar_;

  private:
    ListValues values_;
    data::RecordSource* source_;
    DataGrid* grid_;
    DataBar* bar_;
    QLineEdit* baseQueryBox_;
    QLayout* contentSlot_;
};

}  // namespace velinor::ui
