#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <string>
#include <vector>

namespace velinor::data {

struct TableInfo;

// The bin ("Koš"): every record deleted through Database::deleteKeys is kept
// there, by the delete's own transaction, for kBinDays days: its table, its
// key, the record as it was (a JSON object of its fields by name: texts as
// texts, dates as "yyyy-MM-dd", prices in haléře, numbers as numbers, so that
// both engines and a copy between them read it alike; a file's text that is
// no UTF-8, which another tool may have written, as {"bajty": "hexadecimal"}),
// who deleted it and when ("yyyy-MM-dd HH:mm:ss", the program's clock).
inline constexpr const char* kBinTable = "Koš";
inline constexpr int kBinDays = 30;

// The statements that make the bin, also in an older database.
std::vector<std::string> binSchemaSql(bool server);
// The start of a statement that writes entries to the bin, their columns in
// this order: (table, key, record, deleted by, deleted at).
std::string binInsertSql();
// The record's JSON (binInsertSql) of a row of `table`, whose columns the
// expression names unqualified; a row deleted with the record it belongs to
// says that record's table (kBelongsTo), so that it comes back with it.
std::string binRecordSql(bool server, const TableInfo& table, const QString& belongsTo = {});
inline constexpr const char* kBelongsTo = "patří_k";
// When, as the bin keeps it.
QString binTime(const QDateTime& at);
QDateTime binTimeOf(const QString& text);
// The first moment an entry is still kept on `today`.
QString binKeptFrom(QDate today);

}  // namespace velinor::data
