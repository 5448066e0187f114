#include "CompanyRename.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "CompanyRules.h"
#include "data/Bin.h"
#include "data/DataError.h"
#include "data/Database.h"
#include "data/DialectLiteral.h"
#include "data/DialectTranslator.h"
#include "data/Transaction.h"
#include "data/TranslatedQuery.h"
#include "kinds/Companies.h"
#include "kinds/Orders.h"

namespace velinor::records {

namespace company = kinds::companies;
namespace order = kinds::orders;
using data::Value;

namespace {
[[noreturn]] void refuse(const QString& why) {
    throw data::DataError(why, why, data::DataError::Problem::Refused);
}

const data::TableInfo& tableOf(const data::Database& db, const QString& name) {
    const data::TableInfo* table = db.findTable(name);
    if (!table) throw data::DataError(QStringLiteral("Tabulka %1 v databázi není.").arg(name));
    return *table;
}

// Said before anything is written (a name too long for the server's index).
void checkStorable(const data::Database& db, const data::TableInfo& table, const QString& column,
                   const QString& name) {
    if (const QString why = db.refusalToStore(table, table.findColumn(column), Value(name));
        !why.isEmpty())
        refuse(data::asSentence(why + QStringLiteral("; nic nebylo změněno")));
}
}  // namespace

RenamedCompany renameCompany(const std::shared_ptr<data::Database>& database, qint64 companyKey,
                             const QString& readName, const QString& newName) {
    data::Database& db = *database;
    const data::SqlDialect& sql = db.dialect();
    if (newName.isEmpty()) refuse(QStringLiteral("Nebyl zadán název podniku!"));
    const data::TableInfo& companies = tableOf(db, company::kTable);
    const data::TableInfo& orders = tableOf(db, order::kTable);
    checkStorable(db, companies, company::kName, newName);
    checkStorable(db, orders, order::kCompany, newName);

    data::Transaction transaction(db);
    // The company as stored now, held until the end.
    data::Statement stored =
        db.prepare("SELECT " + data::quoteIdentifier(company::kName) + " FROM " +
                   data::quoteIdentifier(companies.name) + " WHERE " + sql.keySql(companies) +
                   " = " + sql.parameterSql(1) + db.lockRowSql());
    stored.bind(1, Value(companyKey));
    if (!stored.step()) throw data::RecordConflict(data::RecordConflict::Kind::AlreadyDeleted);
    const std::string_view storedName = stored.columnText(0);
    if (QString::fromUtf8(storedName.data(), qsizetype(storedName.size())) != readName)
        throw data::RecordConflict(data::RecordConflict::Kind::Changed);
    stored.reset();
    if (newName == readName) return {};

    CompanyRules rules(database);
    // Another company of that name, unless the name is this one's written
    // otherwise ("Msto" corrected to "MSTO").
    if (!CompanyRules::sameName(readName, newName) && rules.exists(newName))
        refuse(QStringLiteral("Stejný název podniku již existuje!"));

    // The orders that name the company, found as the program finds them.
    const data::TranslatedQuery naming = data::translateDialect(
        QStringLiteral("SELECT Zakázky.ID FROM Zakázky WHERE Zakázky.Podnik = \"") +
            data::literalBody(readName) + u'"',
        db);
    std::vector<qint64> keys;
    data::Statement found = db.prepare(naming.keySql());
    found.bindAll(naming.params);
    while (found.step()) keys.push_back(found.columnInt64(0));
    found.reset();
    const int companyColumn = orders.findColumn(order::kCompany);
    // What the orders' triggers lock (their groups of company and subject),
    // taken before the rows, in the order every writer takes it.
    db.lockForChange(orders, keys, {{companyColumn, Value(newName)}});
    // Exactly the orders locked and noted: one another user adds meanwhile
    // names the company by the old name and is his to correct.
    db.setColumnOfKeys(orders, keys, companyColumn, Value(newName));

    data::Statement renameRecord =
        db.prepare("UPDATE " + data::quoteIdentifier(companies.name) + " SET " +
                   data::quoteIdentifier(company::kName) + " = " + sql.parameterSql(1) + " WHERE " +
                   sql.keySql(companies) + " = " + sql.parameterSql(2));
    renameRecord.bind(1, Value(newName));
    renameRecord.bind(2, Value(companyKey));
    renameRecord.step();

    // The bin's orders of the company go back to it under its new name.
    if (db.hasBin()) {
        const std::string bin = data::quoteIdentifier(QString::fromUtf8(data::kBinTable));
        data::Statement entries = db.prepare("SELECT \"ID\", \"Záznam\" FROM " + bin +
                                             " WHERE \"Tabulka\" = " + sql.parameterSql(1));
        entries.bind(1, Value(orders.name));
        std::vector<std::pair<qint64, QByteArray>> rewritten;
        while (entries.step()) {
            const std::string_view text = entries.columnText(1);
            QJsonObject record =
                QJsonDocument::fromJson(QByteArray(text.data(), qsizetype(text.size()))).object();
            if (!CompanyRules::sameName(record.value(order::kCompany).toString(), readName))
                continue;
            record.insert(order::kCompany, newName);
            rewritten.emplace_back(entries.columnInt64(0),
                                   QJsonDocument(record).toJson(QJsonDocument::Compact));
        }
        entries.reset();
        data::Statement update =
            db.prepare("UPDATE " + bin + " SET \"Záznam\" = " + sql.parameterSql(1) +
                       " WHERE \"ID\" = " + sql.parameterSql(2));
        for (const auto& [entry, record] : rewritten) {
            update.bind(1, Value(QString::fromUtf8(record)));
            update.bind(2, Value(entry));
            update.step();
            update.reset();
        }
    }
    db.noteChange({companies.name, data::ChangeKind::Changed, {companyKey}, nullptr});
    db.noteChange({orders.name, data::ChangeKind::Changed, keys, nullptr});
    transaction.commit();
    return {int(keys.size())};
}

}  // namespace velinor::records
