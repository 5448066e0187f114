#pragma once

#include <QDate>
#include <QString>
#include <compare>
#include <optional>
#include <variant>

namespace velinor::data {

// A price held exactly, in haléře, so that sums of many prices never drift.
// Prices have at most 15 whole digits.
inline constexpr qint64 kMaxHalere = 99'999'999'999'999'999;
struct Money {
    qint64 halere = 0;
    friend auto operator<=>(const Money&, const Money&) = default;
};

// A measured value held exactly as typed, to its field's decimal places: 0,1
// is 1 tenth, never a binary fraction near it. At most 15 digits in all.
inline constexpr int kMaxDecimalPlaces = 6;
inline constexpr int kDecimalDigits = 15;
struct Decimal {
    qint64 units = 0;  // in the last decimal place
    int places = 0;
    friend bool operator==(const Decimal&, const Decimal&) = default;
    // As numbers, whatever the places of either.
    friend std::partial_ordering operator<=>(const Decimal& a, const Decimal& b);
};

// UTF-8 bytes as text. An initial byte-order mark stays the character it is
// (QString::fromUtf8 would drop it, and a stored value would lose it).
QString textOfUtf8(const char* bytes, qsizetype size);

// What a field of a table holds; the schema's declared types map onto these.
enum class FieldKind { Text, Date, Money, Integer, Decimal };

// One field value as the program sees it: no value, a text, a date, a price,
// a whole number or a decimal one.
class Value {
  public:
    Value() = default;
    Value(const QString& text) : v_(text) {}
    Value(const char* text) : v_(QString::fromUtf8(text)) {}
    // An invalid date is no value.
    Value(QDate date) {
        if (date.isValid()) v_ = date;
    }
    Value(Money money) : v_(money) {}
    Value(Decimal decimal) : v_(decimal) {}
    Value(qint64 number) : v_(number) {}
    Value(int number) : v_(qint64(number)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isText() const { return std::holds_alternative<QString>(v_); }
    bool isDate() const { return std::holds_alternative<QDate>(v_); }
    bool isMoney() const { return std::holds_alternative<Money>(v_); }
    bool isInteger() const { return std::holds_alternative<qint64>(v_); }
    bool isDecimal() const { return std::holds_alternative<Decimal>(v_); }

    // The value's own content; empty/zero when it holds something else.
    QString text() const { return isText() ? std::get<QString>(v_) : QString(); }
    QDate date() const { return isDate() ? std::get<QDate>(v_) : QDate(); }
    Money money() const { return isMoney() ? std::get<Money>(v_) : Money{}; }
    qint64 integer() const { return isInteger() ? std::get<qint64>(v_) : 0; }
    Decimal decimal() const { return isDecimal() ? std::get<Decimal>(v_) : Decimal{}; }

    // The value turned into text in the program's Czech regional form, as labels,
    // grids and printouts show it: dates d.M.yyyy, prices with a decimal comma and
    // no trailing zeros ("1234,5"), decimals to their places ("0,40"), no value
    // as the empty text.
    QString toText() const;

    friend bool operator==(const Value&, const Value&) = default;

  private:
    std::variant<std::monostate, QString, QDate, Money, qint64, Decimal> v_;
};

// The regional form of the program: Czech whatever the machine's locale.
namespace regional {
QString formatDate(QDate date);                       // d.M.yyyy
std::optional<QDate> parseDate(const QString& text);  // d.M.yyyy, leading zeros allowed
QString formatMoney(Money money);                     // "1234,5", "-3", "0,05"
QString formatMoneyFixed(Money money);                // "1 234,50": grouped, two decimals
// Digits with at most one decimal comma, an optional leading minus and blanks as
// group separators; rounded to the haléř (half away from zero).
std::optional<Money> parseMoney(const QString& text);
QString formatDecimal(Decimal decimal);  // "0,40", "-12,5": every place shown
// A number as people type it: a decimal comma or point, an optional leading
// minus, blanks between groups; to at most `places` decimal places (more
// are refused, not rounded away: a measured value is as it was read).
std::optional<Decimal> parseDecimal(const QString& text, int places);
}  // namespace regional

// A field's value as the file stores it: dates as Julian day numbers, prices
// as whole haléře, decimals in their last place.
Value storedValue(qint64 number, FieldKind kind, int places = 0);

// Converts a value assigned to a field of the given kind, as the engine would on
// assignment; a value that cannot be converted throws DataError.
Value convertForField(const Value& value, FieldKind kind, const QString& fieldName, int places = 0);

}  // namespace velinor::data
