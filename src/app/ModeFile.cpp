/*
 * Reads and writes the mode kept in rezim.dat and turns a mode text into the main window's
 * caption. Reading passes the whole file to the field parser, and a missing or blank file comes
 * back as no value rather than as an error. Text is Latin-1 in both directions.
 */
#include "ModeFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace velinor::app {

namespace {
QString modePath(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("rezim.dat"));
}
}  // namespace

// An empty quoted field gives an empty string, not nullopt; only content made up entirely of
// blanks and line breaks gives nullopt.
std::optional<QString> firstField(const QByteArray& bytes) {
    const QString content = QString::fromLatin1(bytes);
    qsizetype i = 0;
    while (i < content.size() && (content[i] == u' ' || content[i] == u'\t' ||
                                  content[i] == u'\r' || content[i] == u'\n'))
        ++i;
    if (i == content.size()) return std::nullopt;
    if (content[i] == u'"') {
        // For "1" in quotes, i is 0 and close is 2, so mid(1, 1) gives 1. Without a closing quote
        // the length is -1, which takes everything to the end, line breaks included.
        const qsizetype close = content.indexOf(u'"', i + 1);
        return content.mid(i + 1, close < 0 ? -1 : close - i - 1);
    }
    qsizetype end = i;
    while (end < content.size() && content[end] != u',' && content[end] != u'\r' &&
           content[end] != u'\n')
        ++end;
    return content.mid(i, end - i);
}

std::optional<QString> readModeFile(const QString& folder) {
    QFile file(modePath(folder));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return firstField(file.readAll());
}

bool writeModeFile(const QString& folder, const QString& mode) {
    QSaveFile file(modePath(folder));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("\"" + mode.toLatin1() + "\"\r\n");
    // Nothing replaces the old file until commit(), which also returns false if the write before
    // it failed.
    return file.commit();
}

std::optional<QString> captionForMode(const QString& modeText) {
    bool ok = false;
    const double value = QString(modeText).trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok) return std::nullopt;
    return value != 0 ? QStringLiteral("Velinor  ( režim pro revizní techniky )")
                      : QStringLiteral("Velinor  ( režim pro všeobecné použití )");
}

}  // namespace velinor::app
