/*
 * Decides whether a change may concern a given record, and turns a server's notice into a Change.
 * Missing knowledge counts as a possible match, so that a list refreshes too often rather than
 * misses a change.
 */
#include "Change.h"

#include <QStringList>
#include <algorithm>

namespace velinor::data {

bool Change::mayTouchRecord(const QString& name, qint64 key) const {
    return touchesTable(name) &&
           (keys.empty() || std::find(keys.begin(), keys.end(), key) != keys.end());
}

// "Podnik\tDELETE\t12,15" gives the table Podnik, Deleted and the keys 12 and 15. An empty last
// part leaves keys empty, which mayTouchRecord takes as any record.
std::optional<Change> changeFromNotice(const QString& payload) {
    const QStringList parts = payload.split(QLatin1Char('\t'));
    if (parts.size() != 3 || parts[0].isEmpty()) return std::nullopt;
    Change change;
    change.table = parts[0];
    static const std::pair<const char*, ChangeKind> kinds[] = {{"INSERT", ChangeKind::Added},
                                                               {"UPDATE", ChangeKind::Changed},
                                                               {"DELETE", ChangeKind::Deleted}};
    // An operation not in the table is no error: the kind stays Unknown.
    for (const auto& [operation, kind] : kinds)
        if (parts[1] == QLatin1String(operation)) change.kind = kind;
    // A statement of many records names none (the notice's size is limited).
    for (const QString& key : parts[2].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 number = key.toLongLong(&ok);
        if (!ok) return std::nullopt;
        change.keys.push_back(number);
    }
    return change;
}

}  // namespace velinor::data
