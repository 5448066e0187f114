/*
 * Converts field values between their stored numbers, the program's typed form and Czech text. The
 * regional functions format and parse dates, prices and decimals, with splitNumber doing the first
 * reading of both number kinds. storedValue turns a number from the file into a Value of the
 * field's kind, and convertForField goes the other way for an assigned value, parsing texts and
 * throwing DataError when nothing fits. Prices and decimals stay in whole units throughout, so no
 * step passes through floating point.
 */
#include "Value.h"

#include <QRegularExpression>
#include <cstring>

#include "DataError.h"

namespace velinor::data {

QString textOfUtf8(const char* bytes, qsizetype size) {
    QString text = QString::fromUtf8(bytes, size);
    constexpr char kMark[] = "\xEF\xBB\xBF";
    // The mark is put back only when decoding dropped it; the startsWith test keeps it from
    // appearing twice.
    if (size >= 3 && std::memcmp(bytes, kMark, 3) == 0 && !text.startsWith(QChar(0xFEFF)))
        text.prepend(QChar(0xFEFF));
    return text;
}

QString Value::toText() const {
    if (isText()) return text();
    if (isDate()) return regional::formatDate(date());
    if (isMoney()) return regional::formatMoney(money());
    if (isInteger()) return QString::number(integer());
    if (isDecimal()) return regional::formatDecimal(decimal());
    return {};
}

namespace regional {

QString formatDate(QDate date) {
    return date.isValid() ? date.toString(u"d.M.yyyy") : QString();
}

std::optional<QDate> parseDate(const QString& text) {
    // Plain digits only, the year with four of them: every date read here
    // is written back the same way (years 1 to 9999).
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{4})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    // The pattern only limits the digits, so 31.2.2024 gets this far and is refused as an invalid
    // date.
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(),
                     match.captured(1).toInt());
    if (!date.isValid() || date.year() < 1) return std::nullopt;
    return date;
}

namespace {
QString integerDigits(quint64 value, bool grouped) {
    QString digits = QString::number(value);
    if (!grouped) return digits;
    // Works from the right, so positions still to come do not shift: 1234567 gets a blank at 4,
    // then at 1, giving 1 234 567. Stopping before 0 avoids a leading blank.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, u' ');
    return digits;
}
}  // namespace

// Whole crowns (grouped or not) and the two haléř digits, with the sign in front.
static QString formatMoneyParts(Money money, bool grouped, bool trimFraction) {
    const bool negative = money.halere < 0;
    // Negating as unsigned gives the right magnitude even for the lowest qint64, whose positive
    // counterpart does not fit.
    const quint64 magnitude = negative ? quint64(0) - quint64(money.halere) : quint64(money.halere);
    QString text =
        (negative ? QStringLiteral("-") : QString()) + integerDigits(magnitude / 100, grouped);
    // Padding keeps the leading zero of small amounts: 1205 haléře give 12 and 05, not 12 and 5.
    QString fraction = QString::number(magnitude % 100).rightJustified(2, u'0');
    if (trimFraction) {
        while (fraction.endsWith(u'0')) fraction.chop(1);
        // With all zeros trimmed the comma goes too: 1200 haléře become 12, while 1250 become
        // 12,5.
        if (fraction.isEmpty()) return text;
    }
    return text + u',' + fraction;
}

QString formatMoney(Money money) {
    return formatMoneyParts(money, false, true);
}

QString formatMoneyFixed(Money money) {
    return formatMoneyParts(money, true, false);
}

namespace {
// A number as people type it: an optional leading minus, blanks between the
// groups of its whole part, one decimal mark of `marks`; its digits before
// and after the mark, or nothing when it is no such number.
struct TypedNumber {
    bool negative = false;
    QString whole, fraction;
};
// The marks given decide what separates the fraction: prices accept the comma alone, decimals the
// point as well.
std::optional<TypedNumber> splitNumber(const QString& input, QStringView marks) {
    QString text = input.trimmed();
    TypedNumber typed;
    if (text.startsWith(u'-')) {
        typed.negative = true;
        text = text.mid(1).trimmed();
    }
    bool seenMark = false;
    for (const QChar c : text) {
        if (c == u' ' || c == QChar(0x00A0)) {
            // Blanks may only group the whole part: 1 234,5 is read, 1,2 3 is refused.
            if (seenMark) return std::nullopt;
            continue;
        }
        if (marks.contains(c)) {
            if (seenMark) return std::nullopt;
            seenMark = true;
            continue;
        }
        if (c < u'0' || c > u'9') return std::nullopt;
        (seenMark ? typed.fraction : typed.whole) += c;
    }
    // One side of the mark may be empty, as in ,5 or 5, but a lone minus or mark is no number.
    if (typed.whole.isEmpty() && typed.fraction.isEmpty()) return std::nullopt;
    return typed;
}
}  // namespace

std::optional<Money> parseMoney(const QString& input) {
    const auto typed = splitNumber(input, u",");
    if (!typed) return std::nullopt;
    auto [negative, whole, fraction] = *typed;
    // 15 whole digits keep every haléř exact in 64 bits.
    while (whole.size() > 1 && whole.startsWith(u'0')) whole.remove(0, 1);
    // Leading zeros are gone by now, so they do not count towards the limit.
    if (whole.size() > 15) return std::nullopt;
    qint64 halere = whole.isEmpty() ? 0 : whole.toLongLong() * 100;
    // Padding before cutting gives two digits for any length: 5 becomes 50, an empty fraction 00.
    const QString cents = (fraction + QStringLiteral("00")).left(2);
    halere += cents.toLongLong();
    // The third digit alone decides the rounding. For 0,995 the cents are 99 and the 5 adds one,
    // giving 100 haléře. The sign is applied afterwards, so -0,995 rounds away from zero too.
    if (fraction.size() > 2 && fraction[2] >= u'5') halere += 1;
    // Rounding may carry into a sixteenth digit; such a price could not be read back.
    if (halere > kMaxHalere) return std::nullopt;
    return Money{negative ? -halere : halere};
}

QString formatDecimal(Decimal decimal) {
    const bool negative = decimal.units < 0;
    const quint64 magnitude =
        negative ? quint64(0) - quint64(decimal.units) : quint64(decimal.units);
    // One digit more than the places guarantees a digit before the comma: 5 units at 2 places
    // become 005, then 0,05.
    QString digits = QString::number(magnitude).rightJustified(decimal.places + 1, u'0');
    if (decimal.places > 0) digits.insert(digits.size() - decimal.places, u',');
    return negative ? u'-' + digits : digits;
}

std::optional<Decimal> parseDecimal(const QString& input, int places) {
    const auto typed = splitNumber(input, u",.");
    if (!typed) return std::nullopt;
    auto [negative, whole, fraction] = *typed;
    // Zeros after the last place say nothing more: 0,10 into one place is 0,1.
    while (fraction.size() > places && fraction.endsWith(u'0')) fraction.chop(1);
    // Digits left after the trimming carry a value: into one place 0,10 passes, 0,12 does not.
    if (fraction.size() > places) return std::nullopt;
    while (whole.size() > 1 && whole.startsWith(u'0')) whole.remove(0, 1);
    // The places count in full, even when fewer were typed, because the units are padded to them:
    // with 2 places at most 13 whole digits fit.
    if (whole.size() + places > kDecimalDigits) return std::nullopt;
    // Joining the digits gives the units directly: 1,5 into 3 places is 1 and 500, so 1500.
    const QString digits = whole + fraction.leftJustified(places, u'0');
    const qint64 units = digits.toLongLong();
    return Decimal{negative ? -units : units, places};
}

}  // namespace regional

std::partial_ordering operator<=>(const Decimal& a, const Decimal& b) {
    // Both to the finer places; 15 digits and 6 places stay within 64 bits.
    qint64 x = a.units, y = b.units;
    // At most one of the two loops runs. Comparing 1,5 with 1,45 scales 15 to 150, which is then
    // compared with 145.
    for (int p = a.places; p < b.places; ++p) x *= 10;
    for (int p = b.places; p < a.places; ++p) y *= 10;
    return x <=> y;
}

Value storedValue(qint64 number, FieldKind kind, int places) {
    switch (kind) {
        case FieldKind::Decimal:
            return Decimal{number, places};
        case FieldKind::Date:
            // A day number outside the range of QDate gives an invalid date, which Value turns
            // into no value.
            return QDate::fromJulianDay(number);
        case FieldKind::Money:
            return Money{number};
        case FieldKind::Integer:
            return number;
        case FieldKind::Text:
            break;
    }
    // A number found in a text field is shown by its digits.
    return QString::number(number);
}

Value convertForField(const Value& value, FieldKind kind, const QString& fieldName, int places) {
    // Always throws, so the breaks after its calls are never reached.
    auto refuse = [&] {
        throw DataError(
            QStringLiteral("Hodnotu „%1“ nelze uložit do pole %2.").arg(value.toText(), fieldName));
    };
    // No value passes for every kind; whether a field may be empty is not decided here.
    if (value.isNull()) return value;
    switch (kind) {
        case FieldKind::Text: {
            // Zero-length texts are stored as no value, as the engine's fields had them.
            const QString text = value.toText();
            return text.isEmpty() ? Value() : Value(text);
        }
        case FieldKind::Date:
            if (value.isDate()) return value;
            if (value.isText()) {
                // A blank text clears the field, while one that is no date falls through to the
                // refusal.
                if (value.text().trimmed().isEmpty()) return Value();
                if (auto date = regional::parseDate(value.text())) return *date;
            }
            refuse();
            break;
        case FieldKind::Money:
            if (value.isMoney()) return value;
            // A whole number means crowns, so 5 is stored as 500 haléře.
            if (value.isInteger()) return Money{value.integer() * 100};
            if (value.isText()) {
                if (value.text().trimmed().isEmpty()) return Value();
                if (auto money = regional::parseMoney(value.text())) return *money;
            }
            refuse();
            break;
        case FieldKind::Integer:
            if (value.isInteger()) return value;
            if (value.isText()) {
                bool ok = false;
                // An empty text does not convert, so it is refused here rather than taken as no
                // value.
                const qint64 number = value.text().trimmed().toLongLong(&ok);
                if (ok) return number;
            }
            refuse();
            break;
        case FieldKind::Decimal: {
            // Whatever it is, as its text: a number of other places too.
            if (value.isDecimal() && value.decimal().places == places) return value;
            // An integer 12 goes through the text 12 and becomes 120 units at one place. A date
            // has two points in its text and is refused.
            const QString text = value.toText();
            if (text.trimmed().isEmpty()) return Value();
            if (auto decimal = regional::parseDecimal(text, places)) return *decimal;
            // A number all the same: said why it does not fit.
            static const QRegularExpression number(
                QStringLiteral("^\\s*-?\\s*([0-9][0-9 \\x{00A0}]*)?([,.][0-9]+)?\\s*$"));
            // Both parts of the pattern are optional, so a lone minus would match it; the digit
            // test rules that out.
            if (text.contains(QRegularExpression(QStringLiteral("[0-9]"))) &&
                number.match(text).hasMatch())
                throw DataError(
                    QStringLiteral("Hodnotu „%1“ nelze uložit do pole %2: má víc desetinných "
                                   "míst nebo číslic, než pole drží (desetinných míst %3, "
                                   "číslic celkem nejvýše %4).")
                        .arg(text, fieldName)
                        .arg(places)
                        .arg(kDecimalDigits));
            refuse();
            break;
        }
    }
    return {};
}

}  // namespace velinor::data
