/*
 * Turns texts into tab-separated fields and back, and reads whole tables of such fields.
 * readTabText() has the bytes decoded and cut into lines, takes the first as the field names, then
 * splits each later line at its tabs and unescapes the cells. Failures inside the decoding and the
 * unescaping come out as TabTextError, with a line number where one is known.
 */
#include "TabText.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>

namespace velinor::tools {

QString escapeTabField(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // The backslash itself is doubled, so a text that holds a backslash and a "t" comes back
        // as those two characters and not as a tab.
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c.category() == QChar::Other_Control)  // ESC, DEL, C1 and the rest
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            out += c;
    }
    return out;
}

QString unescapeTabField(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\') {
            out += c;
            continue;
        }
        // Checked before the next character is read, which would lie past the end.
        if (i + 1 == text.size())
            throw std::invalid_argument(
                "zpětné lomítko na konci hodnoty (samotné zpětné lomítko se píše \\\\)");
        const QChar n = text[++i];
        if (n == u't') {
            out += u'\t';
        } else if (n == u'n') {
            out += u'\n';
        } else if (n == u'r') {
            out += u'\r';
        } else if (n == u'\\') {
            out += u'\\';
        } else if (n == u'x') {
            // Near the end of the text mid() returns fewer than two characters, which the size
            // test below catches before hex[1] is read.
            const QString hex = text.mid(i + 1, 2);
            const auto isHex = [](QChar h) {
                return (h >= u'0' && h <= u'9') || (h >= u'a' && h <= u'f') ||
                       (h >= u'A' && h <= u'F');
            };
            // The digits are tested one by one because toUInt() alone would let whitespace
            // through, as in "\x 1".
            if (hex.size() != 2 || !isHex(hex[0]) || !isHex(hex[1]))
                throw std::invalid_argument("za \\x nenásledují dvě šestnáctkové číslice");
            out += QChar(char16_t(hex.toUInt(nullptr, 16)));
            // Steps over the two digits; the loop's own step then leaves the escape.
            i += 2;
        } else {
            throw std::invalid_argument(
                QStringLiteral("neznámá sekvence \\%1 (znají se \\t, \\n, \\r, \\\\ a \\xHH)")
                    .arg(n)
                    .toStdString());
        }
    }
    return out;
}

namespace {

// The input's lines as text. In an encoding that writes a line feed as the
// one byte 0x0A (UTF-8 and the single-byte ones), each line is decoded on its
// own, so that bad bytes are told with their line.
QStringList decodedLines(const QByteArray& input, const QString& encoding) {
    const QByteArray name = encoding.isEmpty() ? QByteArray("UTF-8") : encoding.toLatin1();
    QStringDecoder probe(name.constData());
    if (!probe.isValid())
        throw TabTextError(0, QStringLiteral("neznámé kódování „%1“").arg(encoding));
    const auto badBytes = [&](qsizetype line) {
        return TabTextError(
            line, encoding.isEmpty()
                      ? QStringLiteral("text není v kódování UTF-8 (jiné kódování lze zadat "
                                       "volbou --encoding, např. --encoding cp1250)")
                      : QStringLiteral("text není v kódování %1").arg(encoding));
    };
    QStringList lines;
    // Encoding a line feed shows whether the bytes may be split at 0x0A. UTF-16 writes it as two
    // bytes, and a 0x0A there can also be half of another character, so such input is decoded
    // whole.
    QStringEncoder lineFeed(name.constData());
    if (QByteArray(lineFeed.encode(u"\n")) == "\n") {
        // Only the input's own byte-order mark is skipped; one that begins a
        // later line is text.
        QByteArray bytes = input;
        if (probe.name() == QByteArrayView("UTF-8") && bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        const QList<QByteArray> raw = bytes.split('\n');
        for (qsizetype n = 0; n < raw.size(); ++n) {
            // Stateless makes a character cut off at the line's end an error instead of a state
            // kept for more input; ConvertInitialBom keeps a mark at the start of a line as text.
            QStringDecoder decoder(name.constData(), QStringDecoder::Flag::Stateless |
                                                         QStringDecoder::Flag::ConvertInitialBom);
            QString line = decoder.decode(raw[n]);
            if (decoder.hasError()) throw badBytes(n + 1);
            lines << line;
        }
    } else {
        QStringDecoder decoder(name.constData());
        const QString text = decoder.decode(input);
        // Decoded in one piece, the input gives no line to blame, hence 0.
        if (decoder.hasError()) throw badBytes(0);
        lines = text.split(u'\n');
    }
    // The carriage returns go first, so that a last line of only CR counts as empty. The empty
    // piece that split() leaves after a final line feed is dropped here too.
    for (QString& line : lines)
        if (line.endsWith(u'\r')) line.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace

TabTable readTabText(const QByteArray& bytes, const QString& encoding) {
    QStringList lines = decodedLines(bytes, encoding);
    if (lines.isEmpty()) throw TabTextError(1, QStringLiteral("chybí řádek s názvy polí"));
    TabTable table;
    table.names = lines.takeFirst().split(u'\t');
    table.records.reserve(size_t(lines.size()));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QStringList cells = lines[n].split(u'\t');
        // An empty line between records splits into one empty cell, so it is refused unless the
        // table has a single field.
        if (cells.size() != table.names.size())
            throw TabTextError(
                n + 2,
                QStringLiteral("%1 hodnot místo %2").arg(cells.size()).arg(table.names.size()));
        // Unescaping comes after the split: a tab written as \t belongs to its value and must not
        // separate cells.
        for (QString& cell : cells) {
            try {
                cell = unescapeTabField(cell);
            } catch (const std::invalid_argument& e) {
                // The unescaping knows nothing of lines, so its message is thrown again with the
                // number added.
                throw TabTextError(n + 2, QString::fromUtf8(e.what()));
            }
        }
        table.records.push_back(std::move(cells));
    }
    return table;
}

}  // namespace velinor::tools
