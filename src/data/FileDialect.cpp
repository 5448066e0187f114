#include "Database.h"
#include "SqlFunctions.h"

namespace velinor::data {

namespace {
std::string kindName(FieldKind kind, int places) {
    switch (kind) {
        case FieldKind::Date:
            return "date";
        case FieldKind::Money:
            return "money";
        case FieldKind::Decimal:
            return "decimal" + std::to_string(places);
        default:
            return "number";
    }
}

// The file's SQL: SQLite with the program's functions and collation.
class FileDialect final : public SqlDialect {
  public:
    std::string parameterSql(int number) const override;
    std::string comparedTextSql(const std::string& operand) const override;
    std::string keySql(const TableInfo& table) const override;
    std::string sameStoredSql(const std::string& column, FieldKind kind,
                              const std::string& parameter) const override;
    std::string orderTermSql(const std::string& operand, FieldKind kind,
                             bool descending) const override;
    std::string likeSql(const std::string& value, FieldKind kind, const std::string& pattern,
                        int places) const override;
};

std::string FileDialect::parameterSql(int number) const {
    return '?' + std::to_string(number);
}

// The file's texts are stored without a collation of their own, so that
// any SQLite reads them; the program compares and sorts them in Czech by
// saying so in every statement (the sort orders' indexes are in CZECH too).
std::string FileDialect::comparedTextSql(const std::string& operand) const {
    return '(' + operand + " COLLATE " + kCzechCollation + ')';
}

std::string FileDialect::keySql(const TableInfo& table) const {
    return quoteIdentifier(table.name) + ".rowid";
}

std::string FileDialect::sameStoredSql(const std::string& column, FieldKind kind,
                                       const std::string& parameter) const {
    const std::string stored = kind == FieldKind::Text ? column + " COLLATE BINARY" : column;
    return stored + " IS " + parameter;
}

std::string FileDialect::orderTermSql(const std::string& operand, FieldKind kind,
                                      bool descending) const {
    const std::string term = kind == FieldKind::Text ? comparedTextSql(operand) : operand;
    // SQLite sorts no value first, and last when descending: as the program always did.
    return descending ? term + " DESC" : term;
}

std::string FileDialect::likeSql(const std::string& value, FieldKind kind,
                                 const std::string& pattern, int places) const {
    std::string shown = value;
    if (kind != FieldKind::Text)
        shown = std::string(kTextFunction) + '(' + value + ", '" + kindName(kind, places) + "')";
    return std::string(kLikeFunction) + '(' + shown + ", " + pattern + ')';
}
}  // namespace

const SqlDialect& fileDialect() {
    static const FileDialect dialect;
    return dialect;
}

}  // namespace velinor::data
