/*
 * Teaches one SQLite connection the program's text collation and the functions its SQL calls by
 * name: Like, stored numbers turned into shown text, a UTF-8 check and text built from
 * hexadecimal. Registration belongs to the connection, so it has to run before any statement
 * naming them is prepared; the SqliteDatabase constructor does it right after opening. The
 * callbacks keep no state of their own; a compiled Like pattern rests with SQLite between rows.
 */
#include "SqlFunctions.h"

#include <sqlite3.h>

#include <string_view>

#include "CzechCollator.h"
#include "DataError.h"
#include "LikePattern.h"
#include "Value.h"

namespace velinor::data {

namespace {
// The text is asked for before its length: the first call may convert the value, and the length
// then counts the converted bytes. The view points into SQLite's memory and must not outlive the
// callback.
std::string_view textOf(sqlite3_value* v) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return text ? std::string_view(text, size_t(sqlite3_value_bytes(v))) : std::string_view();
}

void likeFunction(sqlite3_context* context, int, sqlite3_value** args) {
    // No value on either side gives NULL, so neither Like nor NOT Like picks such a row.
    if (sqlite3_value_type(args[0]) == SQLITE_NULL || sqlite3_value_type(args[1]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    // The pattern is a bound parameter, constant for the statement: compile it once.
    auto* pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(context, 1));
    if (!pattern) {
        pattern = new LikePattern(textOf(args[1]));
        // From here SQLite owns the pattern and frees it through the lambda, possibly within this
        // very call.
        sqlite3_set_auxdata(context, 1, pattern,
                            [](void* p) { delete static_cast<LikePattern*>(p); });
        // SQLite may have dropped the auxiliary data at once; read it back.
        pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(context, 1));
        if (!pattern) {
            const LikePattern once(textOf(args[1]));
            return sqlite3_result_int(context, once.matches(textOf(args[0])) ? 1 : 0);
        }
    }
    sqlite3_result_int(context, pattern->matches(textOf(args[0])) ? 1 : 0);
}

void utf8Function(sqlite3_context* context, int, sqlite3_value** args) {
    const int type = sqlite3_value_type(args[0]);
    // Numbers, and no value at all, count as good; blobs are checked like texts.
    if (type != SQLITE_TEXT && type != SQLITE_BLOB) return sqlite3_result_int(context, 1);
    const auto* bytes = static_cast<const char*>(sqlite3_value_blob(args[0]));
    sqlite3_result_int(context,
                       QByteArrayView(bytes, sqlite3_value_bytes(args[0])).isValidUtf8() ? 1 : 0);
}

void bytesFunction(sqlite3_context* context, int, sqlite3_value** args) {
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) return sqlite3_result_null(context);
    const std::string_view hex = textOf(args[0]);
    // "C48D" becomes the two bytes C4 8D, the letter č; the bytes are not checked for valid UTF-8.
    const QByteArray bytes = QByteArray::fromHex(QByteArray(hex.data(), qsizetype(hex.size())));
    sqlite3_result_text(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

void textFunction(sqlite3_context* context, int, sqlite3_value** args) {
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) return sqlite3_result_null(context);
    const std::string_view kind = textOf(args[1]);
    Value value;
    // Undoes what SqliteStatement::bind stores: day 2451545 is 1 January 2000, and 12345 as
    // "decimal2" is 123.45. The places are the kind's last character, so one digit at most.
    if (kind == "date")
        value = QDate::fromJulianDay(sqlite3_value_int64(args[0]));
    else if (kind == "money")
        value = Money{sqlite3_value_int64(args[0])};
    else if (kind.starts_with("decimal"))  // "decimal2": in hundredths
        value = Decimal{sqlite3_value_int64(args[0]), kind.back() - '0'};
    else
        value = qint64(sqlite3_value_int64(args[0]));
    const QByteArray text = value.toText().toUtf8();
    // SQLite must copy the bytes, as the array dies on return.
    sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}
}  // namespace

void registerSqlFunctions(sqlite3* db) {
    // Deterministic lets SQLite reuse a result for equal arguments and allows the functions in
    // indexes; innocuous allows them in views even where the schema is not trusted.
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // The first refusal ends the chain, so the message read below is still its own.
    if (sqlite3_create_collation_v2(db, kCzechCollation, SQLITE_UTF8, nullptr,
                                    CzechCollator::compareForSqlite, nullptr) != SQLITE_OK ||
        sqlite3_create_function_v2(db, kLikeFunction, 2, flags, nullptr, likeFunction, nullptr,
                                   nullptr, nullptr) != SQLITE_OK ||
        sqlite3_create_function_v2(db, kTextFunction, 2, flags, nullptr, textFunction, nullptr,
                                   nullptr, nullptr) != SQLITE_OK ||
        sqlite3_create_function_v2(db, kUtf8Function, 1, flags, nullptr, utf8Function, nullptr,
                                   nullptr, nullptr) != SQLITE_OK ||
        sqlite3_create_function_v2(db, kBytesFunction, 1, flags, nullptr, bytesFunction, nullptr,
                                   nullptr, nullptr) != SQLITE_OK)
        throw DataError(QStringLiteral("Databázový stroj nelze připravit: %1")
                            .arg(QString::fromUtf8(sqlite3_errmsg(db))));
}

}  // namespace velinor::data
