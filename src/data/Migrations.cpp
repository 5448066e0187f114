#include "Migrations.h"

#include <algorithm>

#include "Database.h"
#include "Schema.h"

namespace velinor::data {

std::vector<MigrationStep> migrationSteps() {
    std::vector<MigrationStep> steps = {
        // The databases of before the numbers (the program of December 2026
        // and its forerunners) differ in what they were given since their
        // first release: each gets what it lacks of that program's schema.
        {1, [](const Database& db) { return db.unnumberedUpgradeSql(); }},
    };
    // Each later version gives what the kinds declare since it.
    for (int version = 2; version <= currentSchemaVersion(); ++version)
        steps.push_back(
            {version, [version](const Database& db) { return db.schema().stepSql(version); }});
    return steps;
}

int currentSchemaVersion() {
    int version = 1;
    for (const SchemaTable& table : schemaTables()) {
        version = std::max(version, table.since);
        for (const SchemaColumn& column : table.columns) version = std::max(version, column.since);
    }
    for (const SchemaIndex& index : schemaIndexes()) version = std::max(version, index.since);
    return version;
}

}  // namespace velinor::data
