/*
 * Drives one list through its record source: each new text is set first and then refreshed, and
 * moves and deletes act on the source's current recordset. A bulk delete is planned in memory by
 * BulkDelete and reaches the recordset only in deleteChosen.
 */
#include "RecordList.h"

#include "data/DataError.h"
#include "data/RecordSource.h"
#include "data/Recordset.h"

namespace velinor::records {

data::Recordset& RecordList::recordset() const {
    return source_.recordset();
}

void RecordList::show(const QString& text, const QString& sortClause) {
    source_.setRecordSource(text + sortClause);
    source_.Refresh();
    // Set last, so if the refresh throws, header sorts keep the earlier base text.
    baseText_ = text;
}

// Leaves the base text alone, so a new sort replaces the previous one instead of adding to it.
void RecordList::sortBy(const QString& field, bool descending) {
    // A name with a hyphen is written in brackets, as the dialect wants it.
    const QString name = field.contains(u'-') ? u'[' + field + u']' : field;
    source_.setRecordSource(baseText_ + QStringLiteral(" Order By ") + name +
                            (descending ? QStringLiteral(" DESC") : QString()));
    source_.Refresh();
}

void RecordList::stepToNext() {
    data::Recordset& rs = recordset();
    rs.MoveNext();
    if (rs.isEOF()) rs.MoveLast();
}

RecordList::DeleteResult RecordList::deleteCurrent() {
    data::Recordset& rs = recordset();
    // Checked before the delete, so the last record is never removed.
    if (rs.RecordCount() < 2) return DeleteResult::TooFewLeft;
    try {
        rs.Delete();
    } catch (const data::RecordConflict& conflict) {
        // Gone already: the list follows all the same. Changed: it stays,
        // shown as it now is.
        if (conflict.kind() == data::RecordConflict::Kind::AlreadyDeleted) stepToNext();
        throw;
    }
    stepToNext();
    return DeleteResult::Deleted;
}

// With 3 records shown and all chosen, two are taken and the third counts as a limit pass. Were
// the third not chosen, only BeforeLooking would count it.
void RecordList::BulkDelete::see(int row, bool chosen) {
    if (left_ < 2 && (limit_ == LimitCheck::BeforeLooking || chosen)) {
        ++limitPasses_;
    } else if (chosen) {
        rows_.push_back(row);
        --left_;
    }
}

RecordList::BulkDelete RecordList::bulkDelete(LimitCheck limit) const {
    return BulkDelete(recordset().RecordCount(), limit);
}

void RecordList::deleteChosen(const BulkDelete& plan) {
    data::Recordset& rs = recordset();
    rs.deleteRows(plan.rows());
    if (rs.RecordCount() > 0) rs.MoveLast();
}

}  // namespace velinor::records
