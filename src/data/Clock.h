#pragma once

#include <QDate>
#include <QDateTime>
#include <functional>

namespace velinor::data {

// The one place the program asks for today's date, so that tests can fix it.
class Clock {
  public:
    static QDate today();
    // Now: today's date at the time of day of the system clock.
    static QDateTime now();
    // Replaces the system date; an empty function restores it.
    static void setTodayProvider(std::function<QDate()> provider);
};

// Fixes today's date for the lifetime of the object (tests).
class ScopedToday {
  public:
    explicit ScopedToday(QDate date) {
        Clock::setTodayProvider([date] { return date; });
    }
    ~ScopedToday() { Clock::setTodayProvider({}); }
    ScopedToday(const ScopedToday&) = delete;
    ScopedToday& operator=(const ScopedToday&) = delete;
};

}  // namespace velinor::data
