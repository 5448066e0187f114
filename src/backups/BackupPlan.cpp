/*
 * Works out which backup dates survive thinning. The first pass finds the oldest date of each week
 * and month, the next step takes the newest seven, and the last pass tests each date's age against
 * the day, week and month spans. A date stays if one of these rules takes it.
 */
#include "BackupPlan.h"

#include <algorithm>
#include <functional>
#include <map>

namespace velinor::backups {

namespace {
constexpr int kWeeksEnd = kDailyBackups + 7 * kWeeklyBackups;  // in days back
constexpr int kMonthsEnd = kKeptDays;

// The year is the one the ISO week belongs to, so a week across New Year keeps one key: 30
// December 2024 gives 202501, as does 2 January 2025.
int weekOf(QDate date) {
    int year = 0;
    const int week = date.weekNumber(&year);
    return year * 100 + week;
}
int monthOf(QDate date) {
    return date.year() * 100 + date.month();
}
}  // namespace

std::set<QDate> backupsToKeep(const std::vector<QDate>& backups, QDate today) {
    std::map<int, QDate> oldestOfWeek, oldestOfMonth;
    for (QDate date : backups) {
        QDate& week = oldestOfWeek[weekOf(date)];
        if (!week.isValid() || date < week) week = date;
        QDate& month = oldestOfMonth[monthOf(date)];
        if (!month.isValid() || date < month) month = date;
    }
    std::set<QDate> keep;
    // The newest seven whatever the clock says: a date set wrong never
    // leaves the folder without recent backups.
    std::vector<QDate> newest(backups);
    std::sort(newest.begin(), newest.end(), std::greater<>());
    newest.erase(std::unique(newest.begin(), newest.end()), newest.end());
    for (size_t k = 0; k < newest.size() && k < size_t(kDailyBackups); ++k) keep.insert(newest[k]);
    for (QDate date : backups) {
        const qint64 age = date.daysTo(today);
        if (age < kDailyBackups || (age < kWeeksEnd && oldestOfWeek[weekOf(date)] == date) ||
            (age < kMonthsEnd && oldestOfMonth[monthOf(date)] == date))
            keep.insert(date);
    }
    return keep;
}

}  // namespace velinor::backups
