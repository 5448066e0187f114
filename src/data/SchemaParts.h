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
// What a numbered step after the first gives a database: the tables, fields
// and indexes the kinds declare since that version, with what goes with
// them (a file's views, a server's change notices).
std::vector<std::string> stepSql(bool server, int version);

}  // namespace velinor::data::schema_parts
