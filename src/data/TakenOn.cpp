#include "Schema.h"
#include "SchemaParts.h"

// Zakázky.Převzato: the date of the next order of the same company and
// subject, the one that took the order's next revision on; empty for the
// latest. The database keeps it whoever writes (the program, the query tool,
// another copy of the program on the server), so that the revisions coming
// due are one range of an index rather than a search for a later order per
// candidate. Company and subject compare letter for letter: a name picked
// from a list is the same name.
//
// One write changes the field of at most the record itself and the records
// of the date just before its old and its new date in its old and its new
// group; every update below writes only a value that differs.

namespace velinor::data {

using namespace schema_parts;

std::string schema_parts::exactTextSql(bool server, const std::string& operand) {
    return server ? "(rtrim(" + operand + ") COLLATE \"C\")" : operand + " COLLATE BINARY";
}

namespace {

const std::string kTable = "\"Zakázky\"";

std::string sameGroup(bool server, const std::string& row, const std::string& company,
                      const std::string& subject) {
    return exactTextSql(server, row + ".\"Podnik\"") + " = " + exactTextSql(server, company) +
           " AND " + exactTextSql(server, row + ".\"Předmět_revize\"") + " = " +
           exactTextSql(server, subject);
}

// ---- the file: triggers of plain SQL ----

// The first date after `of`'s in its group.
std::string fileNextDate(const std::string& of) {
    return "(SELECT min(y.\"Datum\") FROM " + kTable + " AS y WHERE " +
           sameGroup(false, "y", of + ".\"Podnik\"", of + ".\"Předmět_revize\"") +
           " AND y.\"Datum\" > " + of + ".\"Datum\")";
}

std::string fileRefreshOwn() {
    return "UPDATE " + kTable + " SET \"Převzato\" = " + fileNextDate("NEW") +
           " WHERE \"ID\" = NEW.\"ID\" AND \"Převzato\" IS NOT " + fileNextDate("NEW") + ";\n";
}

// The records of `row`'s group on the date just before `row`'s.
std::string fileRefreshBefore(const std::string& row) {
    const std::string group =
        sameGroup(false, kTable, row + ".\"Podnik\"", row + ".\"Předmět_revize\"");
    return "UPDATE " + kTable + " SET \"Převzato\" = " + fileNextDate(kTable) + " WHERE " + group +
           " AND \"Datum\" = (SELECT max(y.\"Datum\") FROM " + kTable + " AS y WHERE " +
           sameGroup(false, "y", row + ".\"Podnik\"", row + ".\"Předmět_revize\"") +
           " AND y.\"Datum\" < " + row + ".\"Datum\") AND \"Převzato\" IS NOT " +
           fileNextDate(kTable) + ";\n";
}

std::vector<std::string> fileTriggers() {
    const std::string changed =
        "OLD.\"Datum\" IS NOT NEW.\"Datum\" OR OLD.\"Podnik\" IS NOT NEW.\"Podnik\" COLLATE BINARY "
        "OR OLD.\"Předmět_revize\" IS NOT NEW.\"Předmět_revize\" COLLATE BINARY";
    return {
        "CREATE TRIGGER IF NOT EXISTS \"Zakázky_převzetí_vložení\" AFTER INSERT ON " + kTable +
            " BEGIN\n" + fileRefreshOwn() + fileRefreshBefore("NEW") + "END",
        "CREATE TRIGGER IF NOT EXISTS \"Zakázky_převzetí_změna\" AFTER UPDATE OF \"Datum\", "
        "\"Podnik\", \"Předmět_revize\" ON " +
            kTable + " WHEN " + changed + " BEGIN\n" + fileRefreshOwn() + fileRefreshBefore("NEW") +
            fileRefreshBefore("OLD") + "END",
        "CREATE TRIGGER IF NOT EXISTS \"Zakázky_převzetí_smazání\" AFTER DELETE ON " + kTable +
            " BEGIN\n" + fileRefreshBefore("OLD") + "END",
    };
}

// ---- the server: set-based triggers, writers of one group one after another ----

// Two writers of one company's and subject's orders must see each other's:
// the trigger of the later one runs only after the first has ended. A
// group's lock is a row of Zakázky_skupiny (keyed by a hash of the exact
// company and subject), locked to the transaction's end: rows hold their
// locks themselves, so a bulk change of any number of groups cannot run out
// of the server's lock table, and writers of other groups never wait.
const std::string kGroups = "\"" + std::string(kServerGroupLocks) + '"';

std::string serverGroupLocksSql() {
    return "CREATE TABLE IF NOT EXISTS " + kGroups + " (\"Skupina\" bigint PRIMARY KEY)";
}

// The lookups are a few index searches whatever the table held when their
// plans were made: a new database's empty table would otherwise keep a scan
// of the whole table planned for the session, and an import into it slow
// down with every order it adds.
const std::string kIndexedLookups = "SET enable_seqscan = off";

// A group's number: the same for the same exact texts, none without either.
std::string groupOf(const std::string& company, const std::string& subject) {
    return "\"Zakázky_skupina\"(" + company + ", " + subject + ")";
}

// Each kind of statement the triggers follow: the transition tables it has,
// and the changed records in them — key, exact company and subject, date,
// and whether it is the record as it is now (whose own value is set) or as
// it was (whose group loses it).
struct WatchedStatement {
    const char* operation;
    const char* referencing;
    std::string changed;
};

std::string transitionRows(const char* table, bool own) {
    return std::string("SELECT \"ID\" AS id, ") + exactTextSql(true, "\"Podnik\"") + " AS p, " +
           exactTextSql(true, "\"Předmět_revize\"") + " AS s, \"Datum\" AS d, " +
           (own ? "true" : "false") + " AS own FROM " + table;
}

const std::vector<WatchedStatement>& watchedStatements() {
    static const std::vector<WatchedStatement> statements = {
        {"INSERT", "NEW TABLE AS nove", transitionRows("nove", true)},
        // An update of anything else (a price, Převzato itself) changes nothing here.
        {"UPDATE", "OLD TABLE AS stare NEW TABLE AS nove",
         "(" + transitionRows("nove", true) + " EXCEPT " + transitionRows("stare", true) +
             ") UNION ALL (" + transitionRows("stare", false) + " EXCEPT " +
             transitionRows("nove", false) + ")"},
        {"DELETE", "OLD TABLE AS stare", transitionRows("stare", false)},
    };
    return statements;
}

std::string sameExactGroup(const std::string& row, const std::string& of) {
    return exactTextSql(true, row + ".\"Podnik\"") + " = " + of + ".p AND " +
           exactTextSql(true, row + ".\"Předmět_revize\"") + " = " + of + ".s";
}

std::string serverKeepFunction(const WatchedStatement& statement) {
    const std::string a = "(" + statement.changed + ")";
    const std::string later = "(SELECT min(y.\"Datum\") FROM " + kTable + " AS y WHERE " +
                              sameExactGroup("y", "x") + " AND y.\"Datum\" > x.d)";
    return std::string("CREATE OR REPLACE FUNCTION \"Zakázky_převzetí_") + statement.operation +
           "\"() RETURNS trigger LANGUAGE plpgsql " + kIndexedLookups +
           " AS $$\n"
           "DECLARE groups bigint[];\n"
           "BEGIN\n"
           "  SELECT array_agg(DISTINCT " +
           groupOf("x.p", "x.s") + ") INTO groups FROM " + a +
           " AS x;\n"
           // No order changed (array_agg of none is no value).
           "  IF groups IS NULL THEN RETURN NULL; END IF;\n"
           "  PERFORM \"Zakázky_zamknout\"(groups);\n"
           // Each record as it is now: the first date after its own.
           "  UPDATE " +
           kTable + " AS z SET \"Převzato\" = n.later FROM (SELECT x.id, " + later +
           " AS later FROM " + a + " AS x WHERE x.own) AS n WHERE z.\"ID\" = n.id AND " +
           "z.\"Převzato\" IS DISTINCT FROM n.later;\n"
           // The records of the date just before each changed one's, in its
           // group as it was and as it is.
           "  UPDATE " +
           kTable + " AS z SET \"Převzato\" = b.later FROM (SELECT DISTINCT x.p, x.s, x.d, " +
           later + " AS later FROM (SELECT e.p, e.s, (SELECT max(y.\"Datum\") FROM " + kTable +
           " AS y WHERE " + sameExactGroup("y", "e") + " AND y.\"Datum\" < e.d) AS d FROM " + a +
           " AS e) AS x WHERE x.d IS NOT NULL) AS b WHERE " + sameExactGroup("z", "b") +
           " AND z.\"Datum\" = b.d AND z.\"Převzato\" IS DISTINCT FROM b.later;\n"
           "  RETURN NULL;\n"
           "END $$";
}

std::vector<std::string> serverTriggers() {
    // The table of the group locks comes with the triggers that use it.
    std::vector<std::string> sql = {
        serverGroupLocksSql(),
        "CREATE OR REPLACE FUNCTION " + groupOf("p text", "s text") +
            " RETURNS bigint LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT "
            "hashtextextended(" +
            exactTextSql(true, "p") + " || E'\\x01' || " + exactTextSql(true, "s") + ", 0) $$",
        // In one order, so that two writers of several groups cannot each
        // hold one the other waits for.
        "CREATE OR REPLACE FUNCTION \"Zakázky_zamknout\"(groups bigint[]) RETURNS void LANGUAGE "
        "plpgsql " +
            kIndexedLookups +
            " AS $$\n"
            "BEGIN\n"
            "  IF groups IS NULL THEN RETURN; END IF;\n"
            "  INSERT INTO " +
            kGroups +
            " SELECT DISTINCT g FROM unnest(groups) AS g WHERE g IS NOT NULL ORDER BY 1 "
            "ON CONFLICT DO NOTHING;\n"
            "  PERFORM 1 FROM " +
            kGroups +
            " WHERE \"Skupina\" = ANY (groups) ORDER BY \"Skupina\" FOR UPDATE;\n"
            "END $$"};
    for (const WatchedStatement& statement : watchedStatements()) {
        const std::string op = statement.operation;
        sql.push_back(serverKeepFunction(statement));
        sql.push_back("CREATE OR REPLACE TRIGGER \"Zakázky_převzetí_" + op + "\" AFTER " + op +
                      " ON " + kTable + " REFERENCING " + statement.referencing +
                      " FOR EACH STATEMENT EXECUTE FUNCTION \"Zakázky_převzetí_" + op + "\"()");
    }
    return sql;
}

}  // namespace

std::vector<std::string> schema_parts::takenOnTriggersSql(bool server) {
    return server ? serverTriggers() : fileTriggers();
}

std::vector<std::string> schema_parts::dropTakenOnTriggersSql(bool server) {
    // The table first: DROP TRIGGER IF EXISTS locks the trigger before its
    // table, and two copies dropping at once would each hold what the other
    // waits for.
    if (server) {
        std::vector<std::string> sql = {"LOCK TABLE " + kTable + " IN ACCESS EXCLUSIVE MODE"};
        for (const WatchedStatement& statement : watchedStatements())
            sql.push_back("DROP TRIGGER IF EXISTS \"Zakázky_převzetí_" +
                          std::string(statement.operation) + "\" ON " + kTable);
        return sql;
    }
    return {"DROP TRIGGER IF EXISTS \"Zakázky_převzetí_vložení\"",
            "DROP TRIGGER IF EXISTS \"Zakázky_převzetí_změna\"",
            "DROP TRIGGER IF EXISTS \"Zakázky_převzetí_smazání\""};
}

std::vector<std::string> upgradeServerSchemaSql() {
    // The first server version: one row trigger and one lock for all writers.
    std::vector<std::string> sql = {
        "DROP TRIGGER IF EXISTS \"Zakázky_převzetí\" ON " + kTable,
        "DROP FUNCTION IF EXISTS \"Zakázky_převzetí\"()",
        "DROP FUNCTION IF EXISTS \"Zakázky_převzetí_před\"(text, text, date)"};
    for (std::string& trigger : serverTriggers()) sql.push_back(std::move(trigger));
    for (std::string& check : serverLengthChecksSql(1)) sql.push_back(std::move(check));
    return sql;
}

std::string lockGroupsSql(int companyParameter, int subjectParameter) {
    const auto parameter = [](int number) { return "$" + std::to_string(number) + "::text"; };
    const std::string company = companyParameter ? parameter(companyParameter) : "z.\"Podnik\"";
    const std::string subject =
        subjectParameter ? parameter(subjectParameter) : "z.\"Předmět_revize\"";
    return "SELECT \"Zakázky_zamknout\"(ARRAY(SELECT " +
           groupOf("z.\"Podnik\"", "z.\"Předmět_revize\"") + " FROM " + kTable +
           " AS z WHERE z.\"ID\" = ANY ($1::int8[]) UNION SELECT " + groupOf(company, subject) +
           " FROM " + kTable + " AS z WHERE z.\"ID\" = ANY ($1::int8[])))";
}

std::string schema_parts::recomputeTakenOnSql(bool server) {
    // Per group in date order, the first date after the record's own; dates
    // are whole days (in the file Julian day numbers).
    const std::string partition =
        exactTextSql(server, "\"Podnik\"") + ", " + exactTextSql(server, "\"Předmět_revize\"");
    const std::string following = server ? "'1 day'" : "1";
    const std::string differs = server ? " IS DISTINCT FROM " : " IS NOT ";
    return "UPDATE " + kTable +
           " SET \"Převzato\" = n.later FROM (SELECT \"ID\" AS id, CASE WHEN "
           "\"Podnik\" IS NOT NULL AND \"Předmět_revize\" IS NOT NULL THEN min(\"Datum\") OVER "
           "(PARTITION BY " +
           partition + " ORDER BY \"Datum\" RANGE BETWEEN " + following +
           " FOLLOWING AND UNBOUNDED FOLLOWING) END AS later FROM " + kTable + ") AS n WHERE " +
           kTable + ".\"ID\" = n.id AND " + kTable + ".\"Převzato\"" + differs + "n.later";
}

}  // namespace velinor::data
