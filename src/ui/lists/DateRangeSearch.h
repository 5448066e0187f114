#pragma once

#include "SearchDialog.h"

namespace velinor::ui {

class DatePicker;

// A choice of the date field a range search tests.
struct DateRangeOption {
    QString name;         // its option button, or empty for a dialog without a choice
    QString caption;      // the button's caption
    QString fragmentBox;  // "Text1": the hidden box that holds the condition's beginning
    QString fragment;     // " WHERE (((Zakázky.datum) Between #"
    QString sortClause;   // " ORDER BY Zakázky.Datum"
};

// The values of a search for the records dated within a range of days.
struct DateRangeValues {
    QString dialog;
    QString caption;
    QString icon = {};
    QString frame = {};
    std::vector<DateRangeOption> options;  // top to bottom; the first is selected at opening
    QString text2 = QStringLiteral("# And #");
    QString text3 = QStringLiteral("#))");
    // The list's counter is refreshed also when the range is refused.
    bool counterEvenWhenRefused = false;
};

// The search pattern with two date pickers: the condition is the list's base
// query, the option's fragment, the first day, Text2, the last day and Text3,
// the days written as month/day/four-digit year, so that every year the
// pickers offer reads back as itself. A range whose first day lies after its
// last is refused. The dates shown at closing are remembered in the list's
// memory for the next opening.
class DateRangeSearch : public SearchDialog {
    Q_OBJECT
  public:
    DateRangeSearch(const DateRangeValues& values, ListWindow& list);

    // Opening: the remembered dates, or today's date where none is remembered.
    void load() override;
    // The check step: whether the range may be used.
    bool checkRange();

  protected:
    bool check() override;
    QString condition() const override;
    QString sortClause() const override;

  private:
    const DateRangeOption& chosen() const;
    // Closing by any way: the shown dates are remembered.
    void rememberDates();

    DateRangeValues dates_;
    DatePicker* from_;
    DatePicker* to_;
    std::vector<QLineEdit*> fragments_;  // per option
    QLineEdit* between_;                 // Text2
    QLineEdit* end_;                     // Text3
    QLineEdit* fromText_;                // txtod
    QLineEdit* toText_;                  // txtdo
    QLineEdit* fromYear_;                // txtyearod
    QLineEdit* toYear_;                  // txtyeardo
    QLineEdit* sort_;                    // txtOrder
};

}  // namespace velinor::ui
