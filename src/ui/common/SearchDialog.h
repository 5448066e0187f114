#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velinor::ui {

class ListWindow;

// The values of a search dialog that searches one fixed field of its list.
struct FixedFieldSearch {
    QString dialog;   // "frmHledejZápis"
    QString caption;  // "Hledej  (podle předmětu)"
    QString txtdot1;  // the fragment before the string
    QString txtdot2;  // the fragment after it
};

// The three dialogs of that kind, by the list they search.
namespace searches {
extern const FixedFieldSearch frmHledejAd;
extern const FixedFieldSearch frmHledejDi1;
extern const FixedFieldSearch frmHledejZápis;
}  // namespace searches

// The search pattern: the user's string between two fixed fragments, put behind
// the list's base query as its condition. The string enters the query text
// only through the data layer's literal helper, so quotes in it are text and
// its wildcards keep their meaning.
class SearchDialog : public QDialog {
  public:
    SearchDialog(ListWindow& list, const FixedFieldSearch& values);
    void Command1_Click();  // OK: search
    void Command2_Click();  // Storno

    QLabel* Label1;
    QLineEdit* txtretez;
    QPushButton* Command1;
    QPushButton* Command2;
    QLineEdit* txtdot1;
    QLineEdit* txtdot2;

  private:
    ListWindow& list_;
};

// The condition text of a search: the fragments around the user's string.
QString searchCondition(const QString& baseQuery, const QString& before, const QString& typed,
                        const QString& after);

}  // namespace velinor::ui
