#include "Value.h"

#include <QRegularExpression>
#include <cstring>

#include "DataError.h"

namespace velinor::data {

QString textOfUtf8(const char* bytes, qsizetype size) {
    QString text = QString::fromUtf8(bytes, size);
    constexpr char kMark[] = "\xEF\xBB\xBF";
    if (size >= 3 && std::memcmp(bytes, kMark, 3) == 0 && !text.startsWith(QChar(0xFEFF)))
        text.prepend(QChar(0xFEFF));
    return text;
}

QString Value::toText() const {
    if (isText()) return text();
    if (isDate()) return regional::formatDate(date());
    if (isMoney()) return regional::formatMoney(money());
    if (isInteger()) return QString::number(integer());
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
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(),
                     match.captured(1).toInt());
    if (!date.isValid() || date.year() < 1) return std::nullopt;
    return date;
}

namespace {
QString integerDigits(quint64 value, bool grouped) {
    QString digits = QString::number(value);
    if (!grouped) return digits;
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, u' ');
    return digits;
}
}  // namespace

// Whole crowns (grouped or not) and the two haléř digits, with the sign in front.
static QString formatMoneyParts(Money money, bool grouped, bool trimFraction) {
    const bool negative = money.halere < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(money.halere) : quint64(money.halere);
    QString text =
        (negative ? QStringLiteral("-") : QString()) + integerDigits(magnitude / 100, grouped);
    QString fraction = QString::number(magnitude % 100).rightJustified(2, u'0');
    if (trimFraction) {
        while (fraction.endsWith(u'0')) fraction.chop(1);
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

std::optional<Money> parseMoney(const QString& input) {
    QString text = input.trimmed();
    bool negative = false;
    if (text.startsWith(u'-')) {
        negative = true;
        text = text.mid(1).trimmed();
    }
    QString whole, fraction;
    bool seenComma = false;
    for (const QChar c : text) {
        if (c == u' ' || c == QChar(0x00A0)) {
            if (seenComma) return std::nullopt;
            continue;
        }
        if (c == u',') {
            if (seenComma) return std::nullopt;
            seenComma = true;
            continue;
        }
        if (c < u'0' || c > u'9') return std::nullopt;
        (seenComma ? fraction : whole) += c;
    }
    if (whole.isEmpty() && fraction.isEmpty()) return std::nullopt;
    // 15 whole digits keep every haléř exact in 64 bits.
    while (whole.size() > 1 && whole.startsWith(u'0')) whole.remove(0, 1);
    if (whole.size() > 15) return std::nullopt;
    qint64 halere = whole.isEmpty() ? 0 : whole.toLongLong() * 100;
    const QString cents = (fraction + QStringLiteral("00")).left(2);
    halere += cents.toLongLong();
    if (fraction.size() > 2 && fraction[2] >= u'5') halere += 1;
    // Rounding may carry into a sixteenth digit; such a price could not be read back.
    if (halere > kMaxHalere) return std::nullopt;
    return Money{negative ? -halere : halere};
}

}  // namespace regional

Value storedValue(qint64 number, FieldKind kind) {
    switch (kind) {
        case FieldKind::Date:
            return QDate::fromJulianDay(number);
        case FieldKind::Money:
            return Money{number};
        case FieldKind::Integer:
            return number;
        case FieldKind::Text:
            break;
    }
    return QString::number(number);
}

Value convertForField(const Value& value, FieldKind kind, const QString& fieldName) {
    auto refuse = [&] {
        throw DataError(
            QStringLiteral("Hodnotu „%1“ nelze uložit do pole %2.").arg(value.toText(), fieldName));
    };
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
                if (value.text().trimmed().isEmpty()) return Value();
                if (auto date = regional::parseDate(value.text())) return *date;
            }
            refuse();
            break;
        case FieldKind::Money:
            if (value.isMoney()) return value;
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
                const qint64 number = value.text().trimmed().toLongLong(&ok);
                if (ok) return number;
            }
            refuse();
            break;
    }
    return {};
}

}  // namespace velinor::data
