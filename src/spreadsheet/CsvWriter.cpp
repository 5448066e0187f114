#include <QFile>
#include <cerrno>

#include "SheetText.h"
#include "Writers.h"
#include "data/DataError.h"
#include "data/OutOfSpace.h"

namespace velinor::spreadsheet::detail {

namespace {

// A value a spreadsheet would take for a formula ("=…", "+…", "-…", "@…")
// is kept a text by a leading apostrophe, so that opening a list never runs
// what someone typed into a note.
bool looksLikeFormula(const QString& text) {
    return !text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front());
}

QString field(const data::Value& value) {
    if (value.isMoney()) return text::moneyForSheet(value.money());
    if (!value.isText()) return value.toText();
    QString text = value.text();
    if (looksLikeFormula(text)) text.prepend(u'\'');
    // Quoted when it holds a separator, a quote or a line break, or a blank
    // at an end that a reader would trim.
    if (text.contains(u';') || text.contains(u'"') || text.contains(u'\n') ||
        text.contains(u'\r') || text.startsWith(u' ') || text.endsWith(u' ')) {
        text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return u'"' + text + u'"';
    }
    return text;
}

}  // namespace

WriteEnd writeCsv(const QString& temporary, const SheetSource& sheet) {
    QFile file(temporary);
    const auto failed = [&] {
        throw data::DataError(
            QStringLiteral("Soubor CSV nelze zapsat."),
            data::isOutOfSpace(errno) ? QStringLiteral("disk je plný") : file.errorString());
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) failed();
    QByteArray buffer = QByteArrayLiteral("\xEF\xBB\xBF");
    const auto endLine = [&] {
        buffer += "\r\n";
        if (buffer.size() >= 1 << 16) {
            errno = 0;
            if (file.write(buffer) != buffer.size()) failed();
            buffer.clear();
        }
    };
    const int columns = int(sheet.columns.size());
    for (int c = 0; c < columns; ++c) {
        if (c > 0) buffer += ';';
        buffer += field(sheet.columns[size_t(c)].caption).toUtf8();
    }
    endLine();
    for (int row = 0; row < sheet.rowCount; ++row) {
        if (!goOn(sheet, row)) return WriteEnd::Stopped;
        for (int c = 0; c < columns; ++c) {
            if (c > 0) buffer += ';';
            buffer += field(sheet.value(row, c)).toUtf8();
        }
        endLine();
    }
    errno = 0;
    if (file.write(buffer) != buffer.size() || !file.flush()) failed();
    file.close();
    if (file.error() != QFileDevice::NoError) failed();
    return WriteEnd::Written;
}

}  // namespace velinor::spreadsheet::detail
