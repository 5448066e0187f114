// Tab-separated input of the query tool's append, in the encodings it offers.
//
// The first byte picks the encoding, the rest is the text. TabTextError is the
// expected answer to unreadable input; whatever is read must hold together:
// every record as wide as the header, every value surviving the escape that
// the tool writes it back with, and UTF-8 read exactly as the format is told
// in TabText.h (compared with a plain reading of the whole text).

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "tools/TabText.h"

namespace {

using namespace velinor::tools;

void fail(const char* what, const QString& text) {
    std::fprintf(stderr, "TabText: %s: \"%s\"\n", what, text.toUtf8().constData());
    __builtin_trap();
}

void checkEscape(const QString& text) {
    const QString escaped = escapeTabField(text);
    for (const QChar c : escaped)
        if (c.category() == QChar::Other_Control)
            fail("an escaped value still holds a control character", text);
    if (unescapeTabField(escaped) != text) fail("escape and unescape do not round-trip", text);
}

// UTF-8 as TabText.h describes it: one byte-order mark at the very start is
// skipped, lines end in LF or CR LF, empty lines at the end do not count, the
// first line names the fields and the others are records of escaped values.
// Only called for input the reader accepted, so the bytes are valid UTF-8.
std::optional<TabTable> expectedUtf8(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    // Whatever follows is text, a second mark included.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QStringList lines = QString(decoder.decode(bytes)).split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r')) line.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) return std::nullopt;
    TabTable table;
    table.names = lines.takeFirst().split(u'\t');
    for (const QString& line : lines) {
        QStringList values = line.split(u'\t');
        if (values.size() != table.names.size()) return std::nullopt;
        for (QString& value : values) value = unescapeTabField(value);
        table.records.push_back(values);
    }
    return table;
}

void printTable(const char* label, const TabTable& table) {
    std::fprintf(stderr, "%s:\n", label);
    const auto line = [](const QStringList& values) {
        QString shown;
        for (const QString& value : values) {
            shown += u'[';
            for (QChar c : value)
                shown += c.unicode() < 0x20 || c.unicode() >= 0x7F
                             ? QStringLiteral("\\u%1").arg(uint(c.unicode()), 4, 16, QChar(u'0'))
                             : QString(c);
            shown += u']';
        }
        std::fprintf(stderr, "  %s\n", shown.toLatin1().constData());
    };
    line(table.names);
    for (const QStringList& record : table.records) line(record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const encodings[] = {"", "cp1250", "ISO-8859-2", "UTF-16LE"};
    const QString encoding = QString::fromLatin1(encodings[data[0] % 4]);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    // Any text at all, not only what the reader lets through; an escape it
    // does not know is refused, never taken as something else.
    checkEscape(QString::fromUtf8(bytes));
    try {
        (void)unescapeTabField(QString::fromUtf8(bytes));
    } catch (const std::invalid_argument&) {
    }

    TabTable table;
    try {
        table = readTabText(bytes, encoding);
    } catch (const TabTextError& e) {
        if (e.line() < 0) fail("an error on a negative line", e.message());
        return 0;
    }
    if (table.names.isEmpty()) fail("a table without names", encoding);
    for (const QString& name : table.names) checkEscape(name);
    for (const QStringList& record : table.records) {
        if (record.size() != table.names.size()) fail("a record of another width", encoding);
        for (const QString& value : record) checkEscape(value);
    }

    if (encoding.isEmpty()) {
        const std::optional<TabTable> expected = expectedUtf8(bytes);
        if (!expected || expected->names != table.names || expected->records != table.records) {
            printTable("read", table);
            if (expected)
                printTable("expected", *expected);
            else
                std::fprintf(stderr, "expected: an error\n");
            fail("UTF-8 read otherwise than the format says", QString());
        }
    }
    return 0;
}
