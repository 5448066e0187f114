#pragma once

#include <QCalendarWidget>
#include <QDateEdit>

namespace velinor::ui {

// A one-line date field with a drop-down calendar, shown as d.M.yyyy. It always
// holds a date; a date outside its range is refused with std::out_of_range.
class DatePicker : public QDateEdit {
  public:
    explicit DatePicker(QWidget* parent = nullptr, QDate minimum = QDate(2000, 1, 1),
                        QDate maximum = QDate(2200, 12, 31));

    QDate Value() const { return date(); }
    void setValue(QDate value);
    // A text in the short date form, as one remembered from an earlier Value.
    void setValue(const QString& shortDate);
    int Year() const { return date().year(); }
    int Month() const { return date().month(); }
    int Day() const { return date().day(); }
};

// One month sheet, offering 1 January 2000 to 31 December 2200.
class MonthCalendar : public QCalendarWidget {
  public:
    explicit MonthCalendar(QWidget* parent = nullptr);
};

}  // namespace velinor::ui
