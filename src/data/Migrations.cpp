#include "Migrations.h"

#include "Database.h"

namespace velinor::data {

const std::vector<MigrationStep>& migrationSteps() {
    static const std::vector<MigrationStep> steps = {
        // The databases of before the numbers (the program of December 2026
        // and its forerunners) differ in what they were given since their
        // first release: each gets what it lacks of that program's schema.
        {1, [](const Database& db) { return db.unnumberedUpgradeSql(); }},
    };
    return steps;
}

int currentSchemaVersion() {
    return migrationSteps().back().version;
}

}  // namespace velinor::data
