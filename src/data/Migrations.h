#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velinor::data {

class Database;

// The schema grows by numbered steps. A database keeps the number of the
// last step it took (a file in its header's user version, a server as the
// answer of a function of its own); opening one runs the steps it lacks, each once, in
// order, each in a transaction of its own that also writes its number.
struct MigrationStep {
    int version;
    // The statements of the step for this database, read inside its
    // transaction (after the lock): what they are may depend on what the
    // database holds.
    std::function<std::vector<std::string>(const Database&)> sql;
};

// The program's steps, the last one's number being the version it writes:
// the first numbers the databases of before, each later one gives what the
// kinds of record declare since its version.
std::vector<MigrationStep> migrationSteps();
int currentSchemaVersion();

// On a server, the function that answers the number: it outlives an
// emptying of the tables and goes with a dump of the database.
inline constexpr const char* kServerVersionFunction = "velinor_verze_schématu";

}  // namespace velinor::data
