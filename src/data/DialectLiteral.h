#pragma once

#include <QString>

namespace velinor::data {

// The only way user text enters a query text: written as the inside of a
// dialect string literal, every double quote doubled. The fixed fragments
// around it hold the opening and closing quotes, so no input can end the
// literal early. Like wildcards the user typed keep their meaning.
inline QString literalBody(const QString& userText) {
    return QString(userText).replace(u'"', QStringLiteral("\"\""));
}

}  // namespace velinor::data
