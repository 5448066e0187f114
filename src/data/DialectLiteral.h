#pragma once

#include <QDate>
#include <QString>

namespace velinor::data {

// The only way user text enters a query text: written as the inside of a
// dialect string literal, every double quote doubled. The fixed fragments
// around it hold the opening and closing quotes, so no input can end the
// literal early. Like wildcards the user typed keep their meaning.
inline QString literalBody(const QString& userText) {
    return QString(userText).replace(u'"', QStringLiteral("\"\""));
}

// A date as the inside of a dialect date literal (#m/d/yyyy#): month, day and
// the whole year, without leading zeros (a two-digit year would read back
// wrong from 2030 on).
inline QString dateLiteralBody(QDate date) {
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

}  // namespace velinor::data
