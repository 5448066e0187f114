#pragma once

#include <QString>
#include <vector>

namespace velinor::data {
class RecordSource;
class Recordset;
}  // namespace velinor::data

namespace velinor::records {

// The rules of one list's records, whatever shows them: what it shows (a
// base text in the list's own order, a selection in another), the header
// sort, the step to the next record, and the deletes that never leave the
// list without a record.
class RecordList {
  public:
    // `ownSort`: the list's own order (" ORDER BY Zápisník.Předmět").
    RecordList(data::RecordSource& source, QString ownSort)
        : source_(source), ownSort_(std::move(ownSort)) {}

    data::Recordset& recordset() const;

    // Shows a selection: the text with a sort clause, read anew; the text
    // without the sort becomes the base text that a header sort sorts.
    void show(const QString& text, const QString& sortClause);
    // A base text in the list's own order (a reload, a filter).
    void showInOwnOrder(const QString& baseText) { show(baseText, ownSort_); }
    const QString& baseText() const { return baseText_; }
    // The header sort: the base text ordered by this field (and, asked from
    // the keyboard a second time, the other way round).
    void sortBy(const QString& field, bool descending = false);
    // The next record, or the last one at the end.
    void stepToNext();

    // The single delete. A list keeps at least one record: with fewer than
    // two it deletes nothing and says TooFewLeft. After a delete (also of a
    // record another user deleted first, whose RecordConflict is rethrown)
    // the next record is current.
    enum class DeleteResult { Deleted, TooFewLeft };
    DeleteResult deleteCurrent();

    // A bulk delete worked out record by record in list order (each one
    // `see`n once), then done in one transaction. When the list would keep
    // fewer than two records a pass stops short: before looking at the
    // record, or only when it is one to delete; each such pass counts.
    enum class LimitCheck { BeforeLooking, WhenSelected };
    class BulkDelete {
      public:
        BulkDelete(int shown, LimitCheck limit) : left_(shown), limit_(limit) {}
        void see(int row, bool chosen);
        const std::vector<int>& rows() const { return rows_; }
        int limitPasses() const { return limitPasses_; }

      private:
        int left_;
        LimitCheck limit_;
        std::vector<int> rows_;
        int limitPasses_ = 0;
    };
    BulkDelete bulkDelete(LimitCheck limit) const;
    // Deletes what the plan chose, all or none; the last record is current.
    void deleteChosen(const BulkDelete& plan);

  private:
    data::RecordSource& source_;
    QString ownSort_;
    QString baseText_;
};

}  // namespace velinor::records
