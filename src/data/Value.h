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

// UTF-8 bytes as text. An initial byte-order mark stays the character it is
// (QString::fromUtf8 would drop it, and a stored value would lose it).
QString textOfUtf8(const char* bytes, qsizetype size);

// What a field of a table holds; the schema's declared types map onto these.
enum class FieldKind { Text, Date, Money, Integer };

// One field value as the program sees it: no value, a text, a date, a price or a number.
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
    Value(qint64 number) : v_(number) {}
    Value(int number) : v_(qint64(number)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isText() const { return std::holds_alternative<QString>(v_); }
    bool isDate() const { return std::holds_alternative<QDate>(v_); }
    bool isMoney() const { return std::holds_alternative<Money>(v_); }
    bool isInteger() const { return std::holds_alternative<qint64>(v_); }

    // The value's own content; empty/zero when it holds something else.
    QString text() const { return isText() ? std::get<QString>(v_) : QString(); }
    QDate date() const { return isDate() ? std::get<QDate>(v_) : QDate(); }
    Money money() const { return isMoney() ? std::get<Money>(v_) : Money{}; }
    qint64 integer() const { return isInteger() ? std::get<qint64>(v_) : 0; }

    // The value turned into text in the program's Czech regional form, as labels,
    // grids and printouts show it: dates d.M.yyyy, prices with a decimal comma and
    // no trailing zeros ("1234,5"), no value as the empty text.
    QString toText() const;

    friend bool operator==(const Value&, const Value&) = default;

  private:
    std::variant<std::monostate, QString, QDate, Money, qint64> v_;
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
}  // namespace regional

// A field's value as the file stores it: dates as Julian day numbers, prices
// as whole haléře.
Value storedValue(qint64 number, FieldKind kind);

// Converts a value assigned to a field of the given kind, as the engine would on
// assignment; a value that cannot be converted throws DataError.
Value convertForField(const Value& value, FieldKind kind, const QString& fieldName);

}  // namespace velinor::data
