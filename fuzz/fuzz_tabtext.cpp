// Tab-separated input of the query tool's append, in the encodings it offers.
//
// The first byte picks the encoding, the rest is the text. TabTextError is the
// expected answer to unreadable input; whatever is read must hold together:
// every record as wide as the header, and every value surviving the escape
// that the tool writes it back with.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>

#include "tools/TabText.h"

namespace {

using namespace velinor::tools;

void fail(const char* what, const QString& text) {
    std::fprintf(stderr, "TabText: %s: \"%s\"\n", what, text.toUtf8().constData());
    __builtin_trap();
}

void checkEscape(const QString& text) {
    const QString escaped = escapeTabField(text);
    if (escaped.contains(u'\t') || escaped.contains(u'\n') || escaped.contains(u'\r'))
        fail("an escaped value still holds a tab or a line break", text);
    if (unescapeTabField(escaped) != text) fail("escape and unescape do not round-trip", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const encodings[] = {"", "cp1250", "ISO-8859-2", "UTF-16LE"};
    const QString encoding = QString::fromLatin1(encodings[data[0] % 4]);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    // Any text at all, not only what the reader lets through.
    checkEscape(QString::fromUtf8(bytes));
    (void)unescapeTabField(QString::fromUtf8(bytes));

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
    return 0;
}
