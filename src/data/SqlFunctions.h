#pragma once

struct sqlite3;

namespace velinor::data {

// Name of the collation in which the program compares and sorts texts (its
// statements and the sort orders' indexes name it; the columns do not).
inline constexpr const char* kCzechCollation = "CZECH";
// The dialect's Like, under a name of our own so that no pragma can replace it.
inline constexpr const char* kLikeFunction = "velinor_like";
// A stored date or price turned into the text the program shows (Like on such fields).
inline constexpr const char* kTextFunction = "velinor_text";

void registerSqlFunctions(sqlite3* db);

}  // namespace velinor::data
