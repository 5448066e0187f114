#include "DatePicker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <stdexcept>

#include "Balloon.h"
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
    lineEdit()->installEventFilter(this);
}

bool DatePicker::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);
}

// Typing. A date is typed as it is written, d.M.yyyy: one or two digits for
// the day and the month, two or four for the year. ".", ",", "/", "-" or a
// blank ends a part, and a part that can take no more digits ends by itself
// (a separator typed right after is then no second step). Each part shows as
// soon as the date it gives exists; an impossible date (31.2.) is refused
// when the typing ends: the picker shows the date it began from again and a
// balloon under it says so, never a date shifted to the next valid one.
//
// Where the typing goes: a box entered by Tab, Shift+Tab (which selects the
// year) or a click takes a typed date from its day; only a part the user
// moved to with the arrow keys takes the digits itself. Typing that gives a
// date only one way ("2027" after a click into the year) is read that way.

namespace {
const QString kSeparators = QStringLiteral(".,/- ");

int yearOf(const QString& typed, int before) {
    // Two digits are a year of this century, shown so while the typing may
    // still go on to four.
    if (typed.size() == 4) return typed.toInt();
    if (typed.size() == 2 || typed.size() == 3) return 2000 + typed.left(2).toInt();
    return before;
}
}  // namespace

void DatePicker::startTyping() {
    typingFrom_ = date();
    keys_.clear();
    keyTyped_ = false;
}

DatePicker::Reading DatePicker::read(int firstPart) const {
    Reading r;
    r.part = firstPart;
    bool ended = false;  // the part ended by itself: a separator now is no step
    for (const QChar c : keys_) {
        if (c == u'.') {
            if (!ended && !r.parts[r.part].isEmpty() && r.part < 2) ++r.part;
            ended = false;
            continue;
        }
        ended = false;
        QString& now = r.parts[r.part];
        if (r.part == 2 && now.size() == 4) continue;
        now += c;
        const bool full = now.size() == 2 || (r.part == 0 && c > u'3' && now.size() == 1) ||
                          (r.part == 1 && c > u'1' && now.size() == 1);
        if (r.part < 2 && full) {
            ++r.part;
            ended = true;
        }
    }
    const auto number = [&](int index, int before) {
        return r.parts[index].isEmpty() ? before : r.parts[index].toInt();
    };
    const QString& year = r.parts[2];
    r.yearUnfinished = !year.isEmpty() && year.size() != 2 && year.size() != 4;
    const QDate wanted(yearOf(year, typingFrom_.year()), number(1, typingFrom_.month()),
                       number(0, typingFrom_.day()));
    if (wanted.isValid() && wanted >= minimumDate() && wanted <= maximumDate()) r.date = wanted;
    return r;
}

DatePicker::Reading DatePicker::meant() const {
    const Reading fromDay = read(0);
    if (cursorPart_ == 0) return fromDay;
    const Reading fromCursor = read(cursorPart_);
    const auto gives = [](const Reading& r) { return r.date.isValid() && !r.yearUnfinished; };
    // The other reading only where the keys cannot mean the preferred one:
    // a whole date (with separators) typed into a part chosen by the arrows,
    // or more digits than a day has ("2027") typed after a click into the
    // year. Two digits are a day there: "30" in February is refused, never
    // taken for the year 2030.
    const bool separated = keys_.contains(u'.');
    if (partChosenByKeys_)
        return !gives(fromCursor) && separated && gives(fromDay) ? fromDay : fromCursor;
    return !gives(fromDay) && !separated && keys_.size() > 2 && gives(fromCursor) ? fromCursor
                                                                                  : fromDay;
}

bool DatePicker::type(QChar c) {
    if (!c.isDigit() && !kSeparators.contains(c)) return false;
    // The first key of an entry goes where the cursor stands now (a click may have moved it).
    if (!keyTyped_) {
        startTyping();
        cursorPart_ = std::clamp(currentSectionIndex(), 0, 2);
    }
    keyTyped_ = true;
    keys_ += c.isDigit() ? c : QChar(u'.');
    applyTyped(false);
    return true;
}

void DatePicker::typeBackspace() {
    while (keys_.endsWith(u'.')) keys_.chop(1);
    keys_.chop(1);
    applyTyped(false);
}

bool DatePicker::applyTyped(bool finished) {
    const Reading r = meant();
    if (r.date.isValid() && !(finished && r.yearUnfinished)) {
        setDate(r.date);
        if (!finished) setCurrentSectionIndex(std::min(r.part, 2));
        return true;
    }
    if (finished && !keys_.isEmpty()) {
        setDate(typingFrom_);
        QStringList shown;
        for (int part = 0; part < 3; ++part) {
            const int before = part == 0   ? typingFrom_.day()
                               : part == 1 ? typingFrom_.month()
                                           : typingFrom_.year();
            shown << (r.parts[part].isEmpty() ? QString::number(before) : r.parts[part]);
        }
        const QString text =
            QStringLiteral("Datum %1 neexistuje; zůstává %2.")
                .arg(shown.join(u'.'), typingFrom_.toString(QStringLiteral("d.M.yyyy")));
        setAccessibleDescription(text);
        Balloon::show(this, text);
        QApplication::beep();
        return false;
    }
    if (!finished) setCurrentSectionIndex(std::min(r.part, 2));
    return true;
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
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && keyTyped_ && !applyTyped(true)) {
        // A refused date is not confirmed: the dialog's OK is not pressed
        // with the date from before in the box.
        startTyping();
        event->accept();
        return;
    }
    // Any other key (an arrow, the calendar) ends the typing; an arrow that
    // moves to another part makes that part the one typed into.
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            partChosenByKeys_ = true;
            break;
        default:
            break;
    }
    QDateEdit::keyPressEvent(event);
    startTyping();
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    // A click into the text ends what was typed; the next typing is a date
    // from its day, wherever the click put the cursor.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) {
        partChosenByKeys_ = false;
        if (keyTyped_) applyTyped(true);
        startTyping();
    }
    return QDateEdit::eventFilter(watched, event);
}

void DatePicker::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    partChosenByKeys_ = false;
    startTyping();
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
    if (keyTyped_) applyTyped(true);
    keys_.clear();
    keyTyped_ = false;
    QDateEdit::focusOutEvent(event);
}

void DatePicker::setValue(QDate value) {
    if (!value.isValid() || value < minimumDate() || value > maximumDate())
        throw std::out_of_range("date outside the picker's range");
    setDate(value);
    typingFrom_ = value;
    keys_.clear();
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
