#pragma once

#include <QString>

#include "data/Value.h"

namespace velinor::data {
class Recordset;
}

namespace velinor::records {

// One edit of the current record, or one add, as a dialog makes it: values
// set field by field, then saved whole in one statement. What is not saved
// (a refusal, a failure, the session left early) is given up, so the
// recordset never keeps a half-made edit. A record another user changed or
// deleted since it was read is not saved: RecordConflict, and saving again
// would not help.
class EditSession {
  public:
    enum class Kind { Add, Edit };
    EditSession(data::Recordset& records, Kind kind);
    ~EditSession();
    EditSession(const EditSession&) = delete;
    EditSession& operator=(const EditSession&) = delete;

    void set(const QString& field, const data::Value& value);
    // Throws DataError (RecordConflict for another user's change); nothing
    // is stored then.
    void save();
    bool isSaved() const { return saved_; }

  private:
    data::Recordset& records_;
    bool saved_ = false;
};

}  // namespace velinor::records
