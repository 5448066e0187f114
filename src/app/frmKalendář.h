#pragma once

#include <QDialog>

#include "ui/common/DatePicker.h"

// The calendar window: one month sheet opened at today.
class frmKalendář : public QDialog {
  public:
    frmKalendář();
    void Form_Load();

    velinor::ui::MonthCalendar* Kalendář;
};
