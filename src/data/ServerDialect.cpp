#include "Database.h"
#include "LikeRegex.h"

namespace velinor::data {

namespace {
// The server's SQL: PostgreSQL, texts in the program's ICU collation.
class ServerDialect final : public SqlDialect {
  public:
    std::string parameterSql(int number) const override;
    std::string keySql(const TableInfo& table) const override;
    std::string comparedTextSql(const std::string& operand) const override;
    std::string sameStoredSql(const std::string& column, FieldKind kind,
                              const std::string& parameter) const override;
    std::string orderTermSql(const std::string& operand, FieldKind kind,
                             bool descending) const override;
    std::string likeSql(const std::string& value, FieldKind kind, const std::string& pattern,
                        int places) const override;
    Value likePattern(const QString& pattern) const override;
    bool likeTakesFieldPatterns() const override { return false; }
};

std::string ServerDialect::parameterSql(int number) const {
    return '$' + std::to_string(number);
}

std::string ServerDialect::keySql(const TableInfo& table) const {
    const int key = table.keyColumn();
    return quoteIdentifier(table.name) + '.' +
           quoteIdentifier(key >= 0 ? table.columns[size_t(key)].name : QStringLiteral("ID"));
}

std::string ServerDialect::comparedTextSql(const std::string& operand) const {
    // The collation ignores letter case but not trailing blanks; the file's does both.
    return "rtrim(" + operand + ')';
}

std::string ServerDialect::sameStoredSql(const std::string& column, FieldKind kind,
                                         const std::string& parameter) const {
    const std::string stored = kind == FieldKind::Text ? "(" + column + " COLLATE \"C\")" : column;
    return stored + " IS NOT DISTINCT FROM " + parameter;
}

std::string ServerDialect::orderTermSql(const std::string& operand, FieldKind kind,
                                        bool descending) const {
    const std::string term = kind == FieldKind::Text ? "rtrim(" + operand + ')' : operand;
    // As in the file: no value first, and last when descending.
    return term + (descending ? " DESC NULLS LAST" : " NULLS FIRST");
}

std::string ServerDialect::likeSql(const std::string& value, FieldKind kind,
                                   const std::string& pattern, int) const {
    // The value as the program shows it, matched by the pattern's regular
    // expression (see LikeRegex), which does its own case folding.
    std::string shown;
    switch (kind) {
        case FieldKind::Text:
            shown = value;
            break;
        case FieldKind::Date:
            shown = "to_char(" + value + ", 'FMDD.FMMM.YYYY')";
            break;
        case FieldKind::Money:
            shown = "replace(trim_scale(" + value + ")::text, '.', ',')";
            break;
        case FieldKind::Integer:
            shown = value + "::text";
            break;
        case FieldKind::Decimal:
            // numeric(15, places) shows every place, as the program does.
            shown = "replace(" + value + "::text, '.', ',')";
            break;
    }
    return '(' + shown + " COLLATE \"C\" ~ " + pattern + ')';
}

Value ServerDialect::likePattern(const QString& pattern) const {
    return likeRegex(pattern);
}
}  // namespace

const SqlDialect& serverDialect() {
    static const ServerDialect dialect;
    return dialect;
}

}  // namespace velinor::data
