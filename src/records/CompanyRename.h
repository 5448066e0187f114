#pragma once

#include <QString>
#include <memory>

namespace velinor::data {
class Database;
}

namespace velinor::records {

// A company's name corrected where the program keeps it: in the company's
// record, in every order that names the company (as the dialect's "=" finds
// them: letter case and trailing blanks making no other name), and in the
// orders of the bin, so that they come back to the company by its new name.
// One transaction, on either engine; the lists that show either table
// follow. Throws DataError (Problem::Refused, nothing changed) for an empty
// name and a name another company has, RecordConflict when another user
// changed or deleted the company since `readName` was read.
struct RenamedCompany {
    int orders = 0;  // the orders that now name the company by its new name
};
RenamedCompany renameCompany(const std::shared_ptr<data::Database>& database, qint64 companyKey,
                             const QString& readName, const QString& newName);

}  // namespace velinor::records
