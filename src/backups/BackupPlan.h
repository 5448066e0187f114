#pragma once

#include <QDate>
#include <set>
#include <vector>

namespace velinor::backups {

// Which daily backups stay: every one of the last 7 days, then one a week
// for 8 weeks (the oldest of each calendar week), then one a month for 12
// months (the oldest of each calendar month). Taking the oldest of a week or
// month keeps the same file from day to day, so thinning never removes the
// one it kept the day before for the same week or month. A backup dated
// after today (a clock moved back) stays, and so do the newest seven
// whatever their dates.
inline constexpr int kDailyBackups = 7;
inline constexpr int kWeeklyBackups = 8;
inline constexpr int kMonthlyBackups = 12;
// How far back, in days, anything is kept at all.
inline constexpr int kKeptDays = kDailyBackups + 7 * kWeeklyBackups + 365 * kMonthlyBackups / 12;

std::set<QDate> backupsToKeep(const std::vector<QDate>& backups, QDate today);

}  // namespace velinor::backups
