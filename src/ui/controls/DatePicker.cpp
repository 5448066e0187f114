#include "DatePicker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>
#include <algorithm>
#include <stdexcept>

#include "ModifierKeys.h"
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

// Typing. A date is typed as it is written, d.M.yyyy: one or two digits for
// the day and the month, two or four for the year. ".", ",", "/", "-" or a
// blank ends a part, and a part that can take no more digits ends by itself
// (a separator typed right after is then no second step). Each part shows as
// soon as the date it gives exists; an impossible date (31.2.) is refused
// when the typing ends: the picker shows the date it began from again, marked
// for a moment, never a date shifted to the next valid one.

void DatePicker::startTyping() {
    typingFrom_ = date();
    typed_.clear();
    keyTyped_ = false;
    // Typing where the user placed the cursor: into the month or the year.
    const int section = currentSectionIndex();
    if (section >= 1) typed_ += QString::number(typingFrom_.day()) + u'.';
    if (section >= 2) typed_ += QString::number(typingFrom_.month()) + u'.';
}

bool DatePicker::type(QChar c) {
    static const QString separators = QStringLiteral(".,/- ");
    if (!c.isDigit() && !separators.contains(c)) return false;
    // The first key of an entry goes where the cursor stands now (a click may have moved it).
    if (!keyTyped_) startTyping();
    keyTyped_ = true;
    const QStringList parts = typed_.split(u'.');
    const int part = int(parts.size()) - 1;
    if (separators.contains(c)) {
        if (!typed_.isEmpty() && !typed_.endsWith(u'.') && part < 2) typed_ += u'.';
    } else if (part < 2 || parts[2].size() < 4) {
        typed_ += c;
        const QString now = typed_.section(u'.', part);
        const bool full = now.size() == 2 || (part == 0 && c > u'3' && now.size() == 1) ||
                          (part == 1 && c > u'1' && now.size() == 1);
        if (part < 2 && full) typed_ += u'.';
    }
    applyTyped(false);
    return true;
}

void DatePicker::typeBackspace() {
    while (typed_.endsWith(u'.')) typed_.chop(1);
    typed_.chop(1);
    applyTyped(false);
}

void DatePicker::applyTyped(bool finished) {
    const QStringList parts = typed_.split(u'.');
    const auto number = [&](int index, int fallback) {
        return index < parts.size() && !parts[index].isEmpty() ? parts[index].toInt() : fallback;
    };
    const int day = number(0, typingFrom_.day());
    const int month = number(1, typingFrom_.month());
    int year = typingFrom_.year();
    const QString yearTyped = parts.size() > 2 ? parts[2] : QString();
    // Two digits are a year of this century, shown so while the typing may
    // still go on to four.
    if (yearTyped.size() == 4) year = yearTyped.toInt();
    if (yearTyped.size() == 2 || yearTyped.size() == 3) year = 2000 + yearTyped.left(2).toInt();
    const QDate wanted(year, month, day);
    const bool possible = wanted.isValid() && wanted >= minimumDate() && wanted <= maximumDate();
    const bool partsGiven = yearTyped.size() == 4 || yearTyped.size() == 2;
    const bool yearUnfinished = !yearTyped.isEmpty() && !partsGiven;
    if (possible && !(finished && yearUnfinished)) {
        setDate(wanted);
    } else if (finished && !typed_.isEmpty()) {
        setDate(typingFrom_);
        QToolTip::showText(mapToGlobal(rect().bottomLeft()),
                           QStringLiteral("Datum %1 neexistuje; zůstává %2.")
                               .arg(typed_, typingFrom_.toString(QStringLiteral("d.M.yyyy"))),
                           this);
        QApplication::beep();
    }
    if (!finished) setCurrentSectionIndex(std::min(int(parts.size()) - 1, 2));
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    // Shift before a digit of the Czech layout's top row (or AltGr, Caps
    // Lock) neither ends the typing nor starts it anew.
    if (isModifierOnly(*event)) {
        event->ignore();
        return;
    }
    const bool command =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!command && !event->text().isEmpty() && type(event->text().at(0))) return;
    if (!command && event->key() == Qt::Key_Backspace && keyTyped_) {
        typeBackspace();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && keyTyped_)
        applyTyped(true);
    // Any other key (an arrow, the calendar) ends the typing.
    QDateEdit::keyPressEvent(event);
    startTyping();
}

void DatePicker::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    startTyping();
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
    if (keyTyped_) applyTyped(true);
    typed_.clear();
    keyTyped_ = false;
    QDateEdit::focusOutEvent(event);
}

void DatePicker::setValue(QDate value) {
    if (!value.isValid() || value < minimumDate() || value > maximumDate())
        throw std::out_of_range("date outside the picker's range");
    setDate(value);
    typingFrom_ = value;
    typed_.clear();
    keyTyped_ = false;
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
