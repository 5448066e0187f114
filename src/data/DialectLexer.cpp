/*
 * Cuts query text into tokens in one pass from left to right, choosing the kind of each by its
 * first character. Quotes, brackets and # marks are dropped and only their inside is kept, so the
 * parser tells a string from a name by its kind, not its text. The list closes with an End token,
 * which the parser relies on as its stop.
 */
#include "DialectLexer.h"

#include "DataError.h"

namespace velinor::data {

namespace {
bool startsName(QChar c) {
    return c.isLetter() || c == u'_';
}
// Marks count so that a letter written as a base plus a combining accent stays in one name. Digits
// may follow but not begin: 2024x gives the number 2024 and the name x.
bool continuesName(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c.isMark();
}

// Positions count from 0 inside, from 1 in messages.
[[noreturn]] void syntaxError(const QString& what, int position) {
    throw DataError(QStringLiteral("Chyba v dotazu na pozici %1: %2").arg(position + 1).arg(what));
}
}  // namespace

std::vector<DialectToken> tokenizeDialect(const QString& text) {
    std::vector<DialectToken> tokens;
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const int start = i;
        DialectToken token;
        token.position = start;
        if (startsName(c)) {
            while (i < n && continuesName(text[i])) ++i;
            token.kind = DialectToken::Name;
            token.text = text.mid(start, i - start);
        } else if (c == u'[') {
            // There is no escape here: the first ] ends the name.
            const int close = int(text.indexOf(u']', i + 1));
            if (close < 0)
                syntaxError(QStringLiteral("neukončený název v hranatých závorkách"), start);
            token.kind = DialectToken::BracketedName;
            token.text = text.mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (c == u'"' || c == u'\'') {
            // A quote inside is written twice.
            const QChar quote = c;
            QString value;
            ++i;
            for (;;) {
                if (i >= n) syntaxError(QStringLiteral("neukončený řetězec"), start);
                if (text[i] == quote) {
                    // Only the quote that opened the string counts: in "a""b" the pair gives one
                    // quote, in 'a"b' the double quote is plain text.
                    if (i + 1 < n && text[i + 1] == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            token.kind = DialectToken::String;
            token.text = value;
        } else if (c == u'#') {
            const int close = int(text.indexOf(u'#', i + 1));
            if (close < 0) syntaxError(QStringLiteral("neukončené datum"), start);
            token.kind = DialectToken::Date;
            token.text = text.mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (c.isDigit()) {
            while (i < n && text[i].isDigit()) ++i;
            // The point belongs to the number only with a digit after it: 1.5 is one token, 1. is
            // a number and a symbol. Numbers have no sign, so -5 is refused at the minus.
            if (i + 1 < n && text[i] == u'.' && text[i + 1].isDigit()) {
                ++i;
                while (i < n && text[i].isDigit()) ++i;
            }
            token.kind = DialectToken::Number;
            token.text = text.mid(start, i - start);
        } else {
            static const QString twoCharSymbols[] = {QStringLiteral("<="), QStringLiteral(">="),
                                                     QStringLiteral("<>")};
            token.kind = DialectToken::Symbol;
            for (const QString& s : twoCharSymbols)
                if (QStringView(text).mid(i, 2) == s) token.text = s;
            // Two characters win over one, so <= does not come out as < and =.
            if (token.text.isEmpty()) {
                if (!QStringLiteral(".!,()=<>*;").contains(c))
                    syntaxError(QStringLiteral("neočekávaný znak „%1“").arg(c), start);
                token.text = c;
            }
            i += int(token.text.size());
        }
        tokens.push_back(std::move(token));
    }
    DialectToken end;
    end.position = n;
    tokens.push_back(end);
    return tokens;
}

}  // namespace velinor::data
