#include "EditSession.h"

#include "data/Recordset.h"

namespace velinor::records {

EditSession::EditSession(data::Recordset& records, Kind kind) : records_(records) {
    if (kind == Kind::Add)
        records_.AddNew();
    else
        records_.Edit();
}

EditSession::~EditSession() {
    if (!saved_) records_.CancelUpdate();
}

void EditSession::set(const QString& field, const data::Value& value) {
    records_.Fields(field).setValue(value);
}

void EditSession::save() {
    // One statement: a new record reaches the database with its values, or not at all.
    records_.Update();
    saved_ = true;
}

}  // namespace velinor::records
