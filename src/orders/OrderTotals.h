#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "data/Value.h"

namespace velinor::data {
class Recordset;
}

namespace velinor::orders {

// A sum in the picture of the sum window, "# ### ###.00 KČ": digits in
// groups of three, no leading zero, always two decimals.
QString totalText(qint64 halere);

enum class Period { Month, Year };

// The orders of one month (or year) and the sum of their prices.
struct PeriodTotal {
    QDate start;  // its first day
    qint64 halere = 0;
    int count = 0;
};

// The orders a list shows at a glance: their total and count, as the sum
// window gives them, and the same per month, or per year when they span
// more than three years.
struct OrderTotals {
    Period period = Period::Month;
    // Every month (year) from the first dated order's to the last one's,
    // those without an order too.
    std::vector<PeriodTotal> periods;
    qint64 halere = 0;
    int count = 0;
    int undated = 0;  // counted and summed, yet in no period
};

// "1/2025", or "2025" for a year.
QString periodCaption(const PeriodTotal& total, Period period);

// Takes orders one at a time, in any order. A price too big to sum throws.
class OrderTotalsBuilder {
  public:
    void add(const data::Value& date, const data::Value& price);
    OrderTotals result() const;

  private:
    std::map<int, PeriodTotal> months_;  // by year * 12 + month - 1
    qint64 halere_ = 0;
    int count_ = 0;
    int undated_ = 0;
};

// The totals of the orders `orders` shows, read without moving it; none when
// `progress` (hearing the orders done now and then) answers false.
std::optional<OrderTotals> totalsOfShownOrders(const data::Recordset& orders,
                                               const std::function<bool(int done)>& progress = {});

// An axis of counts from 0: its top and a whole step of 1, 2 or 5 times a
// power of ten, at most five steps to the top, so that no label repeats.
struct CountScale {
    int top;
    int step;
};
CountScale countScale(int most);

}  // namespace velinor::orders
