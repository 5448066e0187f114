#include "Database.h"
#include "Schema.h"

// On a server every table tells the connections that listen (the open
// programs) of each committed statement that wrote it: its table, its kind
// and, for a few records, their keys. The server sends a notice only at
// commit, and not at all for a rollback, so a list never shows what was not
// stored; an idle program is sent nothing while nothing changes.

namespace velinor::data {

namespace {
constexpr const char* kFunction = "\"velinor_oznámit\"";
// More keys than this make a notice that names none (its size is limited).
constexpr int kNamedKeys = 100;

std::string keysOf(const char* rows) {
    return "SELECT count(*), string_agg(k, ',') INTO counted, keys FROM (SELECT to_jsonb(r) ->> "
           "'ID' AS k FROM " +
           std::string(rows) + " AS r LIMIT " + std::to_string(kNamedKeys + 1) + ") AS s;\n";
}

struct NoticedStatement {
    const char* operation;
    const char* referencing;
};
constexpr NoticedStatement kStatements[] = {
    {"INSERT", "NEW TABLE AS nove"},
    {"UPDATE", "NEW TABLE AS nove"},
    {"DELETE", "OLD TABLE AS stare"},
};

std::string triggerName(const std::string& table, const char* operation) {
    return quoteIdentifier(QString::fromStdString(table) + QStringLiteral("_oznámení_") +
                           QString::fromLatin1(operation));
}
}  // namespace

std::vector<std::string> changeNoticesSql(int version) {
    std::vector<std::string> sql = {"CREATE OR REPLACE FUNCTION " + std::string(kFunction) +
                                    "() RETURNS trigger LANGUAGE plpgsql AS $f$\n"
                                    "DECLARE counted bigint; keys text;\n"
                                    "BEGIN\n"
                                    "IF TG_OP = 'DELETE' THEN\n" +
                                    keysOf("stare") + "ELSE\n" + keysOf("nove") +
                                    "END IF;\n"
                                    "IF counted = 0 THEN RETURN NULL; END IF;\n"
                                    "IF counted > " +
                                    std::to_string(kNamedKeys) +
                                    " THEN keys := ''; END IF;\n"
                                    "PERFORM pg_notify('" +
                                    std::string(kChangeChannel) +
                                    "', TG_TABLE_NAME || E'\\t' || TG_OP || E'\\t' || keys);\n"
                                    "RETURN NULL;\n"
                                    "END $f$"};
    for (const SchemaTable& table : schemaTablesAsOf(version))
        for (std::string& trigger : changeNoticeTriggersSql(table.name))
            sql.push_back(std::move(trigger));
    return sql;
}

std::vector<std::string> changeNoticeTriggersSql(const std::string& table) {
    std::vector<std::string> sql;
    for (const NoticedStatement& statement : kStatements)
        sql.push_back("CREATE OR REPLACE TRIGGER " + triggerName(table, statement.operation) +
                      " AFTER " + statement.operation + " ON " +
                      quoteIdentifier(QString::fromStdString(table)) + " REFERENCING " +
                      statement.referencing + " FOR EACH STATEMENT EXECUTE FUNCTION " + kFunction +
                      "()");
    return sql;
}

std::string hasChangeNoticesSql() {
    return "SELECT to_regprocedure('" + std::string(kFunction) + "()') IS NOT NULL";
}

}  // namespace velinor::data
