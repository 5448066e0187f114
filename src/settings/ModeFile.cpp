#include "ModeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace velinor::settings {

namespace {
// Far more than a mode's line, blanks before it included.
constexpr qint64 kLongestModeFile = 4096;

QString modePath(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("rezim.dat"));
}
}  // namespace

std::optional<QString> firstField(const QByteArray& bytes) {
    const QString content = QString::fromLatin1(bytes);
    qsizetype i = 0;
    while (i < content.size() && (content[i] == u' ' || content[i] == u'\t' ||
                                  content[i] == u'\r' || content[i] == u'\n'))
        ++i;
    if (i == content.size()) return std::nullopt;
    if (content[i] == u'"') {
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
    const QString path = modePath(folder);
    const QFileInfo info(path);
    if (!info.exists()) return std::nullopt;
    // A pipe would wait for ever for a writer, a device or a huge file would
    // fill the memory: anything but a plain file of a mode's size is damaged.
    if (!info.isFile() || info.size() > kLongestModeFile) return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return firstField(file.read(kLongestModeFile));
}

ModeSetting readMode(const QString& folder) {
    const auto field = readModeFile(folder);
    return field ? modeFromText(*field) : ModeSetting{};
}

bool writeModeFile(const QString& folder, OperatingMode mode) {
    QSaveFile file(modePath(folder));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("\"" + modeText(mode).toLatin1() + "\"\r\n");
    return file.commit();
}

}  // namespace velinor::settings
