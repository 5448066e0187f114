#pragma once

#include <QCalendarWidget>
#include <QDateEdit>

namespace velinor::ui {

// A one-line date field with a drop-down calendar, shown as d.M.yyyy. It always
// holds a date; a date outside its range is refused with std::out_of_range.
class DatePicker : public QDateEdit {
    Q_OBJECT
  public:
    explicit DatePicker(QWidget* parent = nullptr, QDate minimum = QDate(2000, 1, 1),
                        QDate maximum = QDate(2200, 12, 31));

    QDate value() const { return date(); }
    void setValue(QDate value);
    // A text in the short date form, as one remembered from an earlier Value.
    void setValue(const QString& shortDate);
    int year() const { return date().year(); }
    int month() const { return date().month(); }
    int day() const { return date().day(); }

  protected:
    // One Tab stop: Tab leaves the picker; the arrow keys move within the date.
    bool focusNextPrevChild(bool next) override;
    // A date typed as it is written (see DatePicker.cpp); other keys as a date edit takes them.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // What the keys typed so far give: the parts typed, read from a part on.
    struct Reading {
        QString parts[3];  // day, month, year as typed; empty: as before
        int part = 0;      // the part the next digit goes into
        QDate date;        // invalid: no such date (yet)
        bool yearUnfinished = false;
    };
    Reading read(int firstPart) const;
    // The reading the typing means: from the day, unless the user moved to a
    // part with the arrow keys (or only that reading gives a date).
    Reading meant() const;
    bool type(QChar c);
    void typeBackspace();
    // Shows the date the typed keys give over the date the typing began
    // from; `finished`: a two-digit year counts, and an impossible date is
    // refused (the date the typing began from comes back, and a balloon
    // under the box says so). False when refused.
    bool applyTyped(bool finished);
    void startTyping();

    QString keys_;  // digits and separators (as ".") since the typing began
    QDate typingFrom_;
    int cursorPart_ = 0;             // the part the cursor stood in when the typing began
    bool partChosenByKeys_ = false;  // moved there with the arrow keys, not by Tab or a click
    bool keyTyped_ = false;
};

// One month sheet, offering 1 January 2000 to 31 December 2200.
class MonthCalendar : public QCalendarWidget {
    Q_OBJECT
  public:
    explicit MonthCalendar(QWidget* parent = nullptr);
};

}  // namespace velinor::ui
