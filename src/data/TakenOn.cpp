#include "Schema.h"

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

std::string exactTextSql(bool server, const std::string& operand) {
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

// ---- the server: one function, writers one after another ----

// The functions' lookups are the same few index searches whatever the
// values; without this a record with no company (a comparison with no value,
// planned as empty) keeps the server planning them anew for every record.
const std::string kGenericPlans = "SET plan_cache_mode = force_generic_plan";

std::vector<std::string> serverTriggers() {
    const auto group = [](const std::string& row, const char* company, const char* subject) {
        return sameGroup(true, row, company, subject);
    };
    const std::string before =
        "CREATE OR REPLACE FUNCTION \"Zakázky_převzetí_před\"(p text, s text, d date) RETURNS void "
        "LANGUAGE plpgsql " +
        kGenericPlans +
        " AS $$\n"
        "DECLARE earlier date; later date;\n"
        "BEGIN\n"
        "  SELECT max(y.\"Datum\") INTO earlier FROM " +
        kTable + " AS y WHERE " + group("y", "p", "s") +
        " AND y.\"Datum\" < d;\n"
        "  IF earlier IS NULL THEN RETURN; END IF;\n"
        "  SELECT min(y.\"Datum\") INTO later FROM " +
        kTable + " AS y WHERE " + group("y", "p", "s") +
        " AND y.\"Datum\" > earlier;\n"
        "  UPDATE " +
        kTable + " AS y SET \"Převzato\" = later WHERE " + group("y", "p", "s") +
        " AND y.\"Datum\" = earlier AND y.\"Převzato\" IS DISTINCT FROM later;\n"
        "END $$";
    const std::string keep =
        "CREATE OR REPLACE FUNCTION \"Zakázky_převzetí\"() RETURNS trigger LANGUAGE plpgsql " +
        kGenericPlans +
        " AS $$\n"
        "DECLARE later date;\n"
        "BEGIN\n"
        "  IF TG_OP = 'UPDATE' AND OLD.\"Datum\" IS NOT DISTINCT FROM NEW.\"Datum\" AND " +
        exactTextSql(true, "OLD.\"Podnik\"") + " IS NOT DISTINCT FROM " +
        exactTextSql(true, "NEW.\"Podnik\"") + " AND " +
        exactTextSql(true, "OLD.\"Předmět_revize\"") + " IS NOT DISTINCT FROM " +
        exactTextSql(true, "NEW.\"Předmět_revize\"") +
        " THEN RETURN NULL; END IF;\n"
        // Two writers must see each other's orders: the first to change a
        // company's and subject's orders keeps the others waiting until it
        // ends. One lock for all: a lock per company and subject would run
        // out of the server's lock table in a bulk delete.
        "  PERFORM pg_advisory_xact_lock(hashtextextended('Velinor Zakázky.Převzato', 0));\n"
        "  IF TG_OP <> 'DELETE' THEN\n"
        "    SELECT min(y.\"Datum\") INTO later FROM " +
        kTable + " AS y WHERE " + group("y", "NEW.\"Podnik\"", "NEW.\"Předmět_revize\"") +
        " AND y.\"Datum\" > NEW.\"Datum\";\n"
        "    UPDATE " +
        kTable +
        " SET \"Převzato\" = later WHERE \"ID\" = NEW.\"ID\" AND \"Převzato\" IS DISTINCT FROM "
        "later;\n"
        "    PERFORM \"Zakázky_převzetí_před\"(NEW.\"Podnik\", NEW.\"Předmět_revize\", "
        "NEW.\"Datum\");\n"
        "  END IF;\n"
        "  IF TG_OP <> 'INSERT' THEN\n"
        "    PERFORM \"Zakázky_převzetí_před\"(OLD.\"Podnik\", OLD.\"Předmět_revize\", "
        "OLD.\"Datum\");\n"
        "  END IF;\n"
        "  RETURN NULL;\n"
        "END $$";
    return {before, keep,
            "CREATE OR REPLACE TRIGGER \"Zakázky_převzetí\" AFTER INSERT OR DELETE OR UPDATE OF "
            "\"Datum\", \"Podnik\", \"Předmět_revize\" ON " +
                kTable + " FOR EACH ROW EXECUTE FUNCTION \"Zakázky_převzetí\"()"};
}

}  // namespace

std::vector<std::string> takenOnTriggersSql(bool server) {
    return server ? serverTriggers() : fileTriggers();
}

std::vector<std::string> dropTakenOnTriggersSql(bool server) {
    if (server) return {"DROP TRIGGER IF EXISTS \"Zakázky_převzetí\" ON " + kTable};
    return {"DROP TRIGGER IF EXISTS \"Zakázky_převzetí_vložení\"",
            "DROP TRIGGER IF EXISTS \"Zakázky_převzetí_změna\"",
            "DROP TRIGGER IF EXISTS \"Zakázky_převzetí_smazání\""};
}

std::string recomputeTakenOnSql(bool server) {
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
