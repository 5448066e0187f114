#pragma once

#include <QString>
#include <vector>

namespace velinor::data {

// Tokens of the query dialect the windows write.
struct DialectToken {
    enum Kind { End, Name, BracketedName, String, Date, Number, Symbol } kind = End;
    QString text;  // name without brackets, string without quotes, date between #, symbol
    int position = 0;

    bool isSymbol(QStringView s) const { return kind == Symbol && text == s; }
    // A bare name that is the given keyword, in any letter case.
    bool isKeyword(QStringView word) const {
        return kind == Name && text.compare(word, Qt::CaseInsensitive) == 0;
    }
};

// Splits a query text into tokens; blanks, tabs, CR and LF separate them.
// Throws DataError on an unterminated string, name or date.
std::vector<DialectToken> tokenizeDialect(const QString& text);

}  // namespace velinor::data
