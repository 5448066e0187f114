/*
 * Adds up the prices of the orders a list shows and spreads them over months, or over years when
 * the span is long. totalsOfShownOrders passes the rows it scans to OrderTotalsBuilder::add, which
 * gathers them in a map keyed by month; result() turns that sorted map into a run of periods
 * without gaps. Money stays in whole hundredths in a qint64, and a sum that would overflow throws
 * instead of wrapping round.
 */
#include "OrderTotals.h"

#include <algorithm>

#include "data/DataError.h"
#include "data/Recordset.h"
#include "kinds/Orders.h"

namespace velinor::orders {

namespace order = kinds::orders;

namespace {

void addPrice(qint64& total, qint64 halere) {
    if (__builtin_add_overflow(total, halere, &total))
        throw data::DataError(QStringLiteral("Součet cen je příliš velký."));
}

// Numbers the months in one unbroken row, so that the difference of two keys is a distance in
// months: 12/2024 gives 24299 and 1/2025 gives 24300.
int monthKey(QDate date) {
    return date.year() * 12 + date.month() - 1;
}

QDate monthOfKey(int key) {
    // Floor division: years before the common era count down.
    const int year = key >= 0 ? key / 12 : -((-key + 11) / 12);
    // Key -1 gives year -1 and month -1 + 12 + 1 = 12, the last month before year 0.
    return QDate(year, key - year * 12 + 1, 1);
}

}  // namespace

QString totalText(qint64 halere) {
    QString text = data::regional::formatMoneyFixed(data::Money{halere});
    // "0,50" becomes ",50" and "-0,50" becomes "-,50"; "10,50" stays, as the test looks at the
    // start of the text.
    if (text.startsWith(QStringLiteral("0,"))) text.remove(0, 1);
    if (text.startsWith(QStringLiteral("-0,"))) text.remove(1, 1);
    return text + QStringLiteral(" KČ");
}

QString periodCaption(const PeriodTotal& total, Period period) {
    if (period == Period::Year) return QString::number(total.start.year());
    return QStringLiteral("%1/%2").arg(total.start.month()).arg(total.start.year());
}

void OrderTotalsBuilder::add(const data::Value& date, const data::Value& price) {
    // A price that is not money adds nothing, yet its order is still counted.
    const qint64 halere = price.isMoney() ? price.money().halere : 0;
    addPrice(halere_, halere);
    ++count_;
    if (!date.isDate()) {
        ++undated_;
        return;
    }
    PeriodTotal& month = months_[monthKey(date.date())];
    addPrice(month.halere, halere);
    ++month.count;
}

OrderTotals OrderTotalsBuilder::result() const {
    OrderTotals totals;
    totals.halere = halere_;
    totals.count = count_;
    totals.undated = undated_;
    if (months_.empty()) return totals;
    const int first = months_.begin()->first;
    const int last = months_.rbegin()->first;
    // January 2022 to December 2024 is 35 apart and stays monthly; up to January 2025 it is 36 and
    // goes yearly.
    totals.period = last - first >= 36 ? Period::Year : Period::Month;
    if (totals.period == Period::Month) {
        for (int key = first; key <= last; ++key) {
            const auto found = months_.find(key);
            PeriodTotal month = found != months_.end() ? found->second : PeriodTotal{};
            month.start = monthOfKey(key);
            totals.periods.push_back(month);
        }
        return totals;
    }
    const int firstYear = monthOfKey(first).year();
    const int lastYear = monthOfKey(last).year();
    for (int year = firstYear; year <= lastYear; ++year)
        totals.periods.push_back(PeriodTotal{QDate(year, 1, 1), 0, 0});
    for (const auto& [key, month] : months_) {
        // The years were laid out above without a gap, so the distance from firstYear is the
        // index.
        PeriodTotal& year = totals.periods[size_t(monthOfKey(key).year() - firstYear)];
        addPrice(year.halere, month.halere);
        year.count += month.count;
    }
    return totals;
}

std::optional<OrderTotals> totalsOfShownOrders(const data::Recordset& orders,
                                               const std::function<bool(int done)>& progress) {
    OrderTotalsBuilder builder;
    const std::vector<int> columns{orders.fieldIndex(order::kDate),
                                   orders.fieldIndex(order::kPrice)};
    if (columns[0] < 0 || columns[1] < 0)
        throw data::DataError(QStringLiteral("Seznam neukazuje datum a cenu zakázek."));
    if (!orders.scanShown(
            columns, [&](const std::vector<data::Value>& v) { builder.add(v[0], v[1]); }, progress))
        return std::nullopt;
    return builder.result();
}

CountScale countScale(int most) {
    most = std::max(1, most);
    // Takes the first step that reaches `most` in five: for 7, step 1 reaches 5 and step 2 reaches
    // 10, so the step is 2 and the top is 7 rounded up to 8.
    for (int magnitude = 1;; magnitude *= 10)
        for (const int factor : {1, 2, 5})
            if (const int step = factor * magnitude; most <= 5 * step)
                return {(most + step - 1) / step * step, step};
}

}  // namespace velinor::orders
