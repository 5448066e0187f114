/*
 * Builds the text of the due-revisions selection, counts its rows in one database pass and words
 * the result, and separately works out a follow-up date for an order. Counting runs from
 * dueRevisionsText() through the dialect translator to a prepared statement, so the count and the
 * selection share one condition. The overload taking an address opens its own connection and hands
 * over to the one taking a database.
 */
#include "DueRevisions.h"

#include "OrderQueries.h"
#include "data/Database.h"
#include "data/DialectLiteral.h"
#include "data/DialectTranslator.h"
#include "kinds/Orders.h"

namespace velinor::orders {

namespace order = kinds::orders;

namespace {

// The revisions due by the horizon and, in the same pass, those before today.
DueCounts countOf(data::Database& db, const QString& text, QDate today) {
    const data::TranslatedQuery query = data::translateDialect(text, db);
    const int next = query.table->findColumn(order::kNextRevision);
    // The selection's own parameters come first, so today takes the next number, although it
    // stands earlier in the statement: with two parameters it is number 3.
    const int todayParameter = int(query.params.size()) + 1;
    data::Statement count = db.prepare("SELECT count(*), count(CASE WHEN " + query.columnSql(next) +
                                       " < " + db.dialect().parameterSql(todayParameter) +
                                       " THEN 1 END) FROM " + query.tableSql() + query.whereSql);
    count.bindAll(query.params);
    count.bind(todayParameter, data::Value(today));
    if (!count.step()) return {};
    const int due = int(count.columnInt64(0));
    const int overdue = int(count.columnInt64(1));
    // The first count includes the overdue rows: 4 due with 1 before today gives soon 3, overdue
    // 1.
    return {.soon = due - overdue, .overdue = overdue};
}

}  // namespace

QString dueRevisionsText(QDate today, int days) {
    return queries::dueFront + data::dateLiteralBody(today.addDays(days)) + queries::dueBack;
}

DueCounts countDueRevisions(const data::DatabaseAddress& database, QDate today, int days) {
    auto db = data::Database::openUnshared(database);
    return countDueRevisions(*db, today, days);
}

DueCounts countDueRevisions(data::Database& database, QDate today, int days) {
    return countOf(database, dueRevisionsText(today, days), today);
}

QString reminderText(const DueCounts& counts, int days) {
    return QStringLiteral("K revizi do %1 dnů: %2, po termínu: %3")
        .arg(days)
        .arg(counts.soon)
        .arg(counts.overdue);
}

std::optional<QDate> offeredNextRevision(QDate date, std::optional<QDate> previous) {
    if (!date.isValid() || !previous || !previous->isValid() || *previous >= date)
        return std::nullopt;
    const int months = (date.year() - previous->year()) * 12 + date.month() - previous->month();
    // From 15 March 2020 to 15 March 2024 is 48 months, which offers 15 March 2028. From 10 to 25
    // January is 0 months, so the 15 days are added instead, giving 9 February.
    if (months > 0 && previous->addMonths(months) == date) return date.addMonths(months);
    return date.addDays(previous->daysTo(date));
}

}  // namespace velinor::orders
