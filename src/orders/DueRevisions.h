#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "data/DatabaseAddress.h"

namespace velinor::data {
class Database;
}

namespace velinor::orders {

// The days ahead the reminder at start looks.
inline constexpr int kReminderDays = 30;

// The selection of the revisions coming due within `days` days from `today`
// or passed, whose next order no later order has taken on, as a query text
// without its sort clause (queries::dueSortClause).
QString dueRevisionsText(QDate today, int days);

// How many revisions fall due within the days ahead and how many have passed.
struct DueCounts {
    int soon = 0;     // today or within the days ahead
    int overdue = 0;  // before today
    bool any() const { return soon + overdue > 0; }
};

// Counts them on a connection of its own, so that it may run beside the
// windows in another thread.
DueCounts countDueRevisions(const data::DatabaseAddress& database, QDate today, int days);
// … on a connection the caller keeps (one counting again and again).
DueCounts countDueRevisions(data::Database& database, QDate today, int days);

// The reminder line, "K revizi do 30 dnů: 3, po termínu: 1".
QString reminderText(const DueCounts& counts, int days);

// The next revision offered for an order: its date plus the interval from
// the previous revision to it, in whole months when the interval is whole
// months (so that a period of years keeps its day), else in days. None
// without a previous revision before the order's date.
std::optional<QDate> offeredNextRevision(QDate date, std::optional<QDate> previous);

}  // namespace velinor::orders
