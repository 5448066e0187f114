#pragma once

#include <QString>
#include <string>

#include "Value.h"

namespace velinor::data {

struct TableInfo;

// How one engine's SQL writes what the query dialect says: parameters, the
// row key, text comparisons, sort terms and Like. The translator and the
// statements the program writes itself use it; above the engines nothing
// knows which engine it is.
class SqlDialect {
  public:
    virtual ~SqlDialect() = default;
    virtual std::string parameterSql(int number) const = 0;  // 1-based
    // The row key of a table, qualified.
    virtual std::string keySql(const TableInfo& table) const = 0;
    // A text operand of a comparison, so that the comparison follows the
    // program's rule (trailing blanks do not count).
    virtual std::string comparedTextSql(const std::string& operand) const { return operand; }
    // Whether a stored column still holds exactly what a parameter gives: no
    // value the same as no value, texts letter for letter.
    virtual std::string sameStoredSql(const std::string& column, FieldKind kind,
                                      const std::string& parameter) const = 0;
    // One term of ORDER BY, ascending or descending; no value sorts first.
    virtual std::string orderTermSql(const std::string& operand, FieldKind kind,
                                     bool descending) const = 0;
    // The dialect's Like of a value (a field of that kind, a decimal of
    // those places) against a pattern.
    virtual std::string likeSql(const std::string& value, FieldKind kind,
                                const std::string& pattern, int places) const = 0;
    // A pattern given as a literal, as the statement binds it.
    virtual Value likePattern(const QString& pattern) const { return pattern; }
    // Whether a pattern may also come from a field.
    virtual bool likeTakesFieldPatterns() const { return true; }
};

// The file's (SQLite) and the server's (PostgreSQL).
const SqlDialect& fileDialect();
const SqlDialect& serverDialect();

}  // namespace velinor::data
