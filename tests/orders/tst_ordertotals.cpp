// The orders at a glance: sums and counts per month (or year) of what a list
// shows, against a direct sum of the same orders, on either engine.

#include <QtTest>
#include <map>
#include <optional>

#include "TestDatabase.h"
#include "data/RecordSource.h"
#include "data/Recordset.h"
#include "orders/OrderTotals.h"

using namespace velinor;
using velinor::orders::Period;
using velinor::test::TestDatabase;

namespace {

// An order of a case: its date and its price in haléře, either may be missing.
struct Order {
    // An empty optional stands for a value the row lacks, which the cases keep apart from a price
    // of zero or an invented date.
    std::optional<QDate> date;
    std::optional<qint64> halere;
};
using Orders = std::vector<Order>;

// A missing date or price is left out of the row altogether, so the stored order truly lacks it.
// The number n only tells the subjects apart: the third order becomes "Zakázka 3".
test::FieldValues fieldsOf(const Order& order, int n) {
    test::FieldValues fields{{"Předmět_revize", QStringLiteral("Zakázka %1").arg(n)}};
    if (order.date) fields.push_back({"Datum", *order.date});
    if (order.halere) fields.push_back({"Cena", data::Money{*order.halere}});
    return fields;
}

// The period an order falls into, as a calendar says it, not as the program
// keys it.
QDate periodStart(QDate date, Period period) {
    // 28 February 2025 gives 1 February 2025 for months and 1 January 2025 for years, the same
    // form as the start dates the totals carry.
    return period == Period::Year ? QDate(date.year(), 1, 1) : QDate(date.year(), date.month(), 1);
}

}  // namespace

// QFETCH and addColumn carry values through the meta-type system, so both types are declared to it
// here, at global scope and ahead of their first use in the class.
Q_DECLARE_METATYPE(Orders)
Q_DECLARE_METATYPE(Period)

class OrderTotalsTest : public QObject {
    Q_OBJECT

  private slots:
    // The period column is the unit the totals are expected to choose for themselves, and periods
    // is how many they list, empty ones in between included.
    void sumsPerPeriodMatchADirectSum_data() {
        QTest::addColumn<Orders>("orders");
        QTest::addColumn<Period>("period");
        QTest::addColumn<int>("periods");
        // December to March makes four months. January must hold 1 + 2 = 3 and February 30 + 40 =
        // 70, so an order put on the wrong side of an edge shows in two sums.
        QTest::newRow("month edges")
            << Orders{{QDate(2024, 12, 31), 100}, {QDate(2025, 1, 1), 1},   {QDate(2025, 1, 31), 2},
                      {QDate(2025, 2, 1), 30},    {QDate(2025, 2, 28), 40}, {QDate(2025, 3, 1), 5}}
            << Period::Month << 4;
        QTest::newRow("a leap day")
            << Orders{{QDate(2024, 2, 29), 123456}, {QDate(2024, 3, 1), 1}} << Period::Month << 2;
        // An order without a price still counts: May has two orders and a sum of 250, June is
        // empty, July has one order and a sum of 0.
        QTest::newRow("prices missing") << Orders{{QDate(2025, 5, 5), std::nullopt},
                                                  {QDate(2025, 5, 6), 250},
                                                  {QDate(2025, 7, 1), std::nullopt}}
                                        << Period::Month << 3;
        // A negative price is subtracted: 99999 + 1 - 5 = 99995 over three orders.
        QTest::newRow("one month") << Orders{{QDate(2026, 12, 1), 99999},
                                             {QDate(2026, 12, 13), 1},
                                             {QDate(2026, 12, 31), -5}}
                                   << Period::Month << 1;
        QTest::newRow("empty months between")
            << Orders{{QDate(2025, 1, 15), 10}, {QDate(2025, 4, 15), 20}} << Period::Month << 4;
        // January 2022 to December 2024 touches 36 calendar months, the longest span here still
        // shown by month.
        QTest::newRow("three years exactly")
            << Orders{{QDate(2022, 1, 1), 10}, {QDate(2024, 12, 31), 20}} << Period::Month << 36;
        // The two dates lie less than three years apart, yet they touch 37 calendar months, so
        // years are expected: 2022, 2023, 2024 and 2025.
        QTest::newRow("a day over three years")
            << Orders{{QDate(2022, 1, 31), 10}, {QDate(2025, 1, 1), 20}} << Period::Year << 4;
        // Every third year from 1990 to 2026 gets orders in January, June and November, 39 in all.
        // The years skipped must still be listed, hence 37 periods. The 28th exists in every
        // month.
        Orders many;
        for (int year = 1990; year <= 2026; year += 3)
            for (int month = 1; month <= 12; month += 5)
                many.push_back({QDate(year, month, 28), qint64(year) * 100 + month});
        many.push_back({std::nullopt, 777});  // no date: in the total, in no year
        many.push_back({std::nullopt, std::nullopt});
        QTest::newRow("many years") << many << Period::Year << 37;
        // The order enters the count, the total of 5 and the undated number, but there is no
        // period to list; the unit expected then is the month.
        QTest::newRow("no date at all") << Orders{{std::nullopt, 5}} << Period::Month << 0;
    }
    void sumsPerPeriodMatchADirectSum() {
        QFETCH(Orders, orders);
        QFETCH(Period, period);
        QFETCH(int, periods);
        TestDatabase db;
        for (size_t i = 0; i < orders.size(); ++i)
            db.append("Zakázky", fieldsOf(orders[i], int(i) + 1));
        data::RecordSource source;
        source.setDatabase(velinor::data::Database::open(db.address()));
        source.setRecordSource("SELECT * FROM Zakázky ORDER BY Zakázky.Předmět_revize");
        source.Refresh();
        // A known position is set first, so that the check after the summing can tell whether it
        // moved the list.
        source.recordset().moveTo(0);

        const auto totals = orders::totalsOfShownOrders(source.recordset());
        // A failed QVERIFY leaves the test here, before the result is dereferenced below.
        QVERIFY(totals);
        QCOMPARE(source.recordset().AbsolutePosition(), 0);  // the list did not move

        // The direct sum: each order added to its calendar period.
        std::map<QDate, std::pair<qint64, int>> expected;
        qint64 total = 0;
        int undated = 0;
        for (const Order& order : orders) {
            total += order.halere.value_or(0);
            if (!order.date) {
                ++undated;
                continue;
            }
            // A period met for the first time starts as a zero sum and a zero count, because
            // operator[] value-initialises the pair.
            auto& [halere, count] = expected[periodStart(*order.date, period)];
            halere += order.halere.value_or(0);
            ++count;
        }
        QCOMPARE(totals->period, period);
        // The count takes in the undated orders too, so it may be more than the counts of the
        // periods added together.
        QCOMPARE(totals->count, int(orders.size()));
        QCOMPARE(totals->halere, total);
        QCOMPARE(totals->undated, undated);
        QCOMPARE(int(totals->periods.size()), periods);
        for (size_t i = 0; i < totals->periods.size(); ++i) {
            const orders::PeriodTotal& got = totals->periods[i];
            // Each period must start exactly one unit after the one before it, which rules out
            // gaps, repeats and a wrong order.
            if (i > 0) {
                const QDate before = totals->periods[i - 1].start;
                QCOMPARE(got.start,
                         period == Period::Year ? before.addYears(1) : before.addMonths(1));
            }
            // A period that no order falls into is absent from the map, and must then be listed
            // with a sum and a count of zero.
            const auto found = expected.find(got.start);
            const auto want =
                found == expected.end() ? std::pair<qint64, int>{0, 0} : found->second;
            QCOMPARE(got.halere, want.first);
            QCOMPARE(got.count, want.second);
        }
        // Together with the unbroken steps above, matching ends show that no period is listed
        // before the first order or after the last. Without dated orders there are no ends to look
        // at.
        if (!expected.empty()) {
            QCOMPARE(totals->periods.front().start, expected.begin()->first);
            QCOMPARE(totals->periods.back().start, expected.rbegin()->first);
        }
    }

    // What the list shows counts, not what its text selects now: an order
    // changed so that the search no longer finds it, and one added since.
    void theShownOrdersCount() {
        TestDatabase db;
        // The prices run from 10000 to 50000 haléře, that is 100 to 500 as the search compares
        // them, so only March, April and May exceed 200.
        for (int i = 1; i <= 5; ++i)
            db.append("Zakázky", fieldsOf({QDate(2025, i, 10), i * 10000}, i));
        data::RecordSource source;
        source.setDatabase(velinor::data::Database::open(db.address()));
        source.setRecordSource("SELECT * FROM Zakázky WHERE Zakázky.Cena > 200");
        source.Refresh();
        data::Recordset& shown = source.recordset();
        QCOMPARE(shown.RecordCount(), 3);
        shown.moveTo(0);
        shown.Edit();
        // 15000 haléře is 150, below the limit of the search, so selecting again would lose this
        // order.
        shown.Fields(QStringLiteral("Cena")).setValue(data::Money{15000});
        shown.Update();
        shown.AddNew();
        shown.Fields(QStringLiteral("Datum")).setValue(QDate(2025, 9, 1));
        shown.Fields(QStringLiteral("Cena")).setValue(data::Money{100});
        shown.Update();

        const auto totals = orders::totalsOfShownOrders(shown);
        QCOMPARE(totals->count, 4);
        QCOMPARE(totals->halere, 15000 + 40000 + 50000 + 100);
        QCOMPARE(totals->halere, *shown.sumMoney(shown.fieldIndex("Cena")));
        QCOMPARE(int(totals->periods.size()), 7);  // March to September
        QCOMPARE(totals->periods[0].halere, 15000);
        QCOMPARE(totals->periods[6].count, 1);
    }

    void captionsAndTheSumWindowsPicture() {
        QCOMPARE(orders::periodCaption({QDate(2025, 3, 1)}, Period::Month),
                 QStringLiteral("3/2025"));
        QCOMPARE(orders::periodCaption({QDate(2025, 1, 1)}, Period::Year), QStringLiteral("2025"));
        // The amount comes in haléře, so the last two digits go behind the comma; below one whole
        // crown no zero is written in front of it.
        QCOMPARE(orders::totalText(123456789), QStringLiteral("1 234 567,89 KČ"));
        QCOMPARE(orders::totalText(5), QStringLiteral(",05 KČ"));
        QCOMPARE(orders::totalText(-5), QStringLiteral("-,05 KČ"));
    }

    // A count axis steps by whole numbers, at most five steps, its top at or above the most.
    void countAxisStepsAreWhole() {
        for (int most = 0; most <= 20000; most += most < 200 ? 1 : 97) {
            const orders::CountScale scale = orders::countScale(most);
            // The step is tested first, since a step of zero would make the remainder undefined.
            QVERIFY2(scale.step >= 1 && scale.top % scale.step == 0,
                     qPrintable(QString::number(most)));
            QVERIFY2(scale.top >= std::max(1, most), qPrintable(QString::number(most)));
            QVERIFY2(scale.top / scale.step <= 5, qPrintable(QString::number(most)));
            // One step less would no longer reach the most, so the axis has no needless step on
            // top. For 7, a top of 8 with step 2 passes, because 8 - 2 = 6 is below 7.
            QVERIFY2(scale.top - scale.step < std::max(1, most), qPrintable(QString::number(most)));
        }
        // The rules above leave room for more than one answer, a step of 2 would also pass for 2,
        // so these two values are pinned.
        QCOMPARE(orders::countScale(2).step, 1);
        QCOMPARE(orders::countScale(7).top, 8);
    }
};

QTEST_GUILESS_MAIN(OrderTotalsTest)
#include "tst_ordertotals.moc"
