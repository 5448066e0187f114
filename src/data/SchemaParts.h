#pragma once

#include <functional>
#include <string>
#include <vector>

// The schema's statements for either engine, for the files that write the
// schema (Schema.cpp, TakenOn.cpp); everyone else asks an engine's
// EngineSchema.
namespace velinor::data::schema_parts {

std::vector<std::string> addedFieldsSql(
    bool server,
    const std::function<bool(const std::string& table, const std::string& column)>& missing);
// A text as it is, letter for letter (on a server without trailing blanks),
// as the exact indexes hold it: a comparison written so uses them.
std::string exactTextSql(bool server, const std::string& operand);
std::vector<std::string> takenOnTriggersSql(bool server);
std::vector<std::string> dropTakenOnTriggersSql(bool server);
std::string recomputeTakenOnSql(bool server);

}  // namespace velinor::data::schema_parts
