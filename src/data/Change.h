#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace velinor::data {

enum class ChangeKind { Added, Changed, Deleted, Unknown };

// What a committed write changed, as the open lists hear of it: from this
// program (with the recordset that wrote it) or from another connection.
struct Change {
    // Empty: any table may have changed (a file says no more than that).
    QString table;
    ChangeKind kind = ChangeKind::Unknown;
    // Empty: which records is not known (many of them, or not said).
    std::vector<qint64> keys;
    // The recordset of this program that made the change; null for another
    // connection's.
    const void* origin = nullptr;

    bool touchesTable(const QString& name) const {
        return table.isEmpty() || table.compare(name, Qt::CaseInsensitive) == 0;
    }
    bool mayTouchRecord(const QString& name, qint64 key) const;
};

// The text a server's trigger sends for a change ("table\tkind\tkeys"), and
// back; nothing when it is not one.
std::optional<Change> changeFromNotice(const QString& payload);

}  // namespace velinor::data
