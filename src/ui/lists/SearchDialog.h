#pragma once

#include <QDialog>
#include <vector>

#include "ui/services/MessageBox.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velinor::ui {

class ListWindow;

struct SearchButton {
    QString name;
    QString caption;
};

// An option button of a search that lets the user choose what to search.
struct SearchOption {
    QString name;        // "Option1(0)"
    QString caption;     // "Názvu podniku"
    QString field;       // the field it puts into txtdot11: "Podnik"
    QString sortClause;  // the sort it puts into txtOrder: " Order By Podnik.Podnik"
};

// The values of a search dialog. The condition is the list's base query, then
// txtdot1, the typed string and txtdot2; with options it is the base query,
// txtdot1, the chosen option's field, txtdot2, the string and txtdot3, and
// the list is sorted as the option says.
struct SearchValues {
    QString dialog;
    QString caption;
    QString icon = {};  // one of the program's pictures, or none
    QString label = QStringLiteral("Hledaný řetězec:");
    SearchButton ok = {QStringLiteral("Command1"), QStringLiteral("OK")};
    SearchButton cancel = {QStringLiteral("Command2"), QStringLiteral("Storno")};
    QString txtdot1 = {};
    QString txtdot2 = {};
    QString txtdot3 = {};
    QString frame = {};                      // caption of the options' frame
    std::vector<SearchOption> options = {};  // top to bottom; the first is selected at opening
    Notice emptyString = {QStringLiteral("Není zadán řetězec podle kterého se má hledat!"),
                          QStringLiteral("Informace"), BoxIcon::Warning};
};

// The search pattern: the user's input between fixed fragments, put behind the
// list's base query as its condition, and the list shown so. The typed string
// enters the query text only through the data layer's literal helper, so
// quotes in it are text and its wildcards keep their meaning. A dialog of the
// pattern is its table of values; where it differs it overrides a step.
class SearchDialog : public QDialog {
    Q_OBJECT
  public:
    // `list` is the list the search narrows; without one, apply() decides.
    SearchDialog(const SearchValues& values, ListWindow* list);

    // The opening step; a search that remembers something overrides it.
    virtual void load() {}
    // The search button's handler.
    void search();
    // The cancel button, Esc and the close box.
    void reject() override;

    const SearchValues& values() const { return values_; }
    int chosenOption() const;  // index into values().options, -1 without options

  signals:
    void searched();

  protected:
    // Builds the dialog's input; the date searches put their pickers there instead.
    SearchDialog(const SearchValues& values, ListWindow* list, bool typedString);
    QGridLayout* inputArea() const { return inputArea_; }
    QRadioButton* option(int index) const { return options_[size_t(index)]; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QString typedString() const;
    // A hidden text box holding a fragment of the query, as the design has them.
    QLineEdit* hiddenBox(const QString& name, const QString& text = {});
    // Finishes the layout; call at the end of a derived constructor.
    void finishLayout();

    // Refuses input that cannot be searched, with its message; true to go on.
    virtual bool check();
    // The condition text: the list's base query with the condition behind it.
    virtual QString condition() const;
    virtual QString sortClause() const;
    // Shows the result. Returns whether the dialog closes afterwards.
    virtual bool apply(const QString& condition, const QString& sortClause);
    // What the cancel button, Esc and the close box do before the dialog closes.
    virtual void cancelled() {}
    ListWindow* list() const { return list_; }

  private:
    void build(bool typedString);

    SearchValues values_;
    ListWindow* list_;
    QGridLayout* inputArea_;
    std::vector<QRadioButton*> options_;  // as the options table lists them
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QLineEdit* typedBox_ = nullptr;  // none in a dialog without a typed string
    QLineEdit* front_ = nullptr;     // txtdot1
    QLineEdit* field_ = nullptr;     // txtdot11
    QLineEdit* middle_ = nullptr;    // txtdot2
    QLineEdit* back_ = nullptr;      // txtdot3
    QLineEdit* sort_ = nullptr;      // txtOrder
};

}  // namespace velinor::ui
