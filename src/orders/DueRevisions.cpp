#include "DueRevisions.h"

#include "OrderQueries.h"
#include "data/Database.h"
#include "data/DialectTranslator.h"

namespace velinor::orders {

namespace {

QString dialectDate(QDate date) {
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

int countOf(data::Database& db, const QString& text) {
    const data::TranslatedQuery query = data::translateDialect(text, db);
    data::Statement count = db.prepare("SELECT count(*) FROM " + query.tableSql() + query.whereSql);
    count.bindAll(query.params);
    return count.step() ? int(count.columnInt64(0)) : 0;
}

}  // namespace

QString dueRevisionsText(QDate today, int days) {
    return queries::dueFront + dialectDate(today.addDays(days)) + queries::dueBack;
}

DueCounts countDueRevisions(const data::DatabaseAddress& database, QDate today, int days) {
    auto db = data::Database::openUnshared(database);
    const int due = countOf(*db, dueRevisionsText(today, days));
    const int overdue = countOf(*db, dueRevisionsText(today, -1));
    return {.soon = due - overdue, .overdue = overdue};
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
    if (months > 0 && previous->addMonths(months) == date) return date.addMonths(months);
    return date.addDays(previous->daysTo(date));
}

}  // namespace velinor::orders
