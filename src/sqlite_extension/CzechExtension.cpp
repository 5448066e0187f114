// The entry points SQLite looks for when it loads velinor_czech.so: the one
// named after the file and the default one.

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <exception>

#include "data/CzechCollator.h"
#include "data/SqlFunctions.h"

namespace {
int registerCollation(sqlite3* db, char** error, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    try {
        velinor::data::CzechCollator::instance();
    } catch (const std::exception& failure) {
        // ICU without its Czech rules: the indexes could not be kept right.
        *error = sqlite3_mprintf("velinor_czech: %s", failure.what());
        return SQLITE_ERROR;
    }
    return sqlite3_create_collation_v2(db, velinor::data::kCzechCollation, SQLITE_UTF8, nullptr,
                                       velinor::data::CzechCollator::compareForSqlite, nullptr);
}
}  // namespace

extern "C" __attribute__((visibility("default"))) int sqlite3_velinorczech_init(
    sqlite3* db, char** error, const sqlite3_api_routines* api) {
    return registerCollation(db, error, api);
}

extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(
    sqlite3* db, char** error, const sqlite3_api_routines* api) {
    return registerCollation(db, error, api);
}
