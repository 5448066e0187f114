#pragma once

#include "ui/lists/ListWindow.h"

class QLineEdit;

namespace velinor::ui {
class DatePicker;
}

namespace velinor::diary {

// The diary: dated entries with a time, a subject, a text and a done flag,
// which colours the bar.
class DiaryWindow : public ui::ListWindow {
    Q_OBJECT
  public:
    explicit DiaryWindow(ui::ListContext context);

    void addRecord();
    void editRecord();
    void deleteDoneEntries();
    void toggleDone();
    void searchByDates();
    void searchBySubject();
    void showUndone();
    void showUndoneUntilToday();
    void printAll();
    // The position caption, and the bar yellow for an entry not done.
    void showPosition() override;

  private:
    QLineEdit* untilText_;  // txtdo
    QLineEdit* untilYear_;  // txtyeardo
    ui::DatePicker* untilPicker_;
};

}  // namespace velinor::diary
