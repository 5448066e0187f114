#include "DatePicker.h"

#include <stdexcept>

#include "data/Value.h"
#include "ui/services/CzechLocale.h"

namespace velinor::ui {

DatePicker::DatePicker(QWidget* parent, QDate minimum, QDate maximum) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("d.M.yyyy"));
    setCalendarPopup(true);
    setDateRange(minimum, maximum);
    setLocale(czechLocale());
    calendarWidget()->setLocale(czechLocale());
    calendarWidget()->setFirstDayOfWeek(Qt::Monday);
}

bool DatePicker::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);
}

void DatePicker::setValue(QDate value) {
    if (!value.isValid() || value < minimumDate() || value > maximumDate())
        throw std::out_of_range("date outside the picker's range");
    setDate(value);
}

void DatePicker::setValue(const QString& shortDate) {
    const auto date = data::regional::parseDate(shortDate);
    if (!date) throw std::invalid_argument("not a date in the short date form");
    setValue(*date);
}

MonthCalendar::MonthCalendar(QWidget* parent) : QCalendarWidget(parent) {
    setDateRange(QDate(2000, 1, 1), QDate(2200, 12, 31));
    setLocale(czechLocale());
    setFirstDayOfWeek(Qt::Monday);
    setGridVisible(true);
}

}  // namespace velinor::ui
