#pragma once

#include <QDialog>

namespace velinor::ui {
class MonthCalendar;
}

namespace velinor::app {

// The calendar window: one month sheet opened at today.
class CalendarWindow : public QDialog {
    Q_OBJECT
  public:
    CalendarWindow();
    void load();

  private:
    ui::MonthCalendar* calendar_;
};

}  // namespace velinor::app
