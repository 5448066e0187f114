#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace velinor::tools {

// Tab-separated records carry texts with tabs and line breaks (notes) as
// backslash escapes: \t, \n, \r and \\; every other control character is
// written \xHH, so that nothing stored can act on a terminal.
QString escapeTabField(const QString& text);
// The text an escaped field stands for; throws std::invalid_argument (with a
// Czech message) for an escape other than those.
QString unescapeTabField(const QString& text);

// Input that cannot be read, with the 1-based line it was found on (0: the whole input).
class TabTextError : public std::runtime_error {
  public:
    TabTextError(qsizetype line, const QString& message)
        : std::runtime_error(message.toStdString()), line_(line), message_(message) {}
    qsizetype line() const { return line_; }
    const QString& message() const { return message_; }

  private:
    qsizetype line_;
    QString message_;
};

// Tab-separated text: a line of field names, then one line per record, its
// values unescaped. Every record has as many values as there are names.
struct TabTable {
    QStringList names;
    std::vector<QStringList> records;  // record k stands on line k + 2
};

// Reads tab-separated text in UTF-8 (a byte-order mark is skipped), or in the
// named encoding ("cp1250", "ISO-8859-2", any Qt knows). Lines end in LF or
// CR LF; empty lines at the end are ignored. Throws TabTextError for an
// unknown encoding, bytes that are not text in it, a missing header line and
// a line with the wrong number of values.
TabTable readTabText(const QByteArray& bytes, const QString& encoding = {});

}  // namespace velinor::tools
