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
// Whether a stored value is no text or a text in UTF-8 (another tool may have
// written other bytes), and the text of given bytes (hexadecimal) as they are.
inline constexpr const char* kUtf8Function = "velinor_utf8";
inline constexpr const char* kBytesFunction = "velinor_bytes";

void registerSqlFunctions(sqlite3* db);

}  // namespace velinor::data
