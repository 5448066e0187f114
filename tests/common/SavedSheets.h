#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QtDebug>

// Saved lists read back: a workbook through openpyxl (read_xlsx.py), a CSV
// file parsed here as a Czech spreadsheet program reads it.
namespace velinor::test {

// The workbook as read_xlsx.py prints it: properties, layout, every cell's
// type, value, number format and boldness; empty when it cannot be read.
inline QJsonObject readWorkbook(const QString& path) {
    QProcess reader;
    reader.start(QStringLiteral(VELINOR_SYSTEM_PYTHON), {QStringLiteral(READ_XLSX), path});
    reader.waitForFinished(60000);
    const QByteArray out = reader.readAllStandardOutput();
    if (reader.exitCode() != 0) qWarning() << reader.readAllStandardError();
    return QJsonDocument::fromJson(out).object();
}

// Semicolons, quoted fields with doubled quotes, records ended by CRLF.
inline QList<QStringList> parseCsv(const QString& text) {
    QList<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u';') {
            fields << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            fields << field;
            records << fields;
            fields.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !fields.isEmpty()) records << (fields << field);
    return records;
}

}  // namespace velinor::test
