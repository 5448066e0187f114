/*
 * Turns a dialect query into pieces of SQL for the database's engine: result columns, a WHERE, an
 * ORDER BY and the values to bind. The parser descends through the tokens from OR to AND, NOT,
 * predicate and primary, and each level hands its SQL up as an Operand. Strings, numbers and dates
 * do not enter the SQL text; they go to params, a parameter stands for them, and they are
 * converted in their slot once the field beside them is known. What differs between engines is
 * asked of db.dialect(). The table must be set before any field is resolved.
 */
#include "DialectTranslator.h"

#include <QRegularExpression>
#include <cstring>

#include "Clock.h"
#include "DataError.h"
#include "DialectLexer.h"

namespace velinor::data {

namespace {

// One side of a comparison while it is being written out.
struct Operand {
    std::string sql;
    bool isField = false;
    FieldKind fieldKind = FieldKind::Text;
    int fieldPlaces = 0;  // a decimal field's
    int param = -1;       // index into params when the operand is a single literal
    // The token is kept because conversion waits until the field's kind is known; until then the
    // slot in params holds only a default reading of it.
    DialectToken literal;
    bool isToday = false;
    bool bracketed = false;  // the SQL already stands in brackets
};

class Translator {
  public:
    // The whole text is tokenized before any parsing, so an unterminated string is reported ahead
    // of every mistake in the grammar.
    Translator(const QString& text, const Database& db) : tokens_(tokenizeDialect(text)), db_(db) {
        // The result keeps this pointer, so db has to outlive its use.
        out_.db = &db;
    }

    TranslatedQuery run() {
        if (peek().kind == DialectToken::Name && !peek().isKeyword(u"SELECT")) {
            parseBareTable();
        } else {
            parseSelect();
        }
        if (peek().isSymbol(u";")) ++i_;
        // One semicolon may end the query; anything left over is refused instead of ignored, such
        // as a WHERE after a bare table name.
        if (peek().kind != DialectToken::End) unexpected();
        // Records that sort alike keep the order they were entered in, and
        // without a sort all do, as the old engine gave them. The order is then
        // fully determined, so a result can be read again by key or in a walk
        // and come out the same.
        out_.orderSql +=
            (out_.orderSql.empty() ? " ORDER BY " : ", ") + db_.dialect().keySql(*out_.table);
        return std::move(out_);
    }

  private:
    struct RawRef {
        QString qualifier;
        QString name;
        bool star = false;
        int position = 0;
    };

    const DialectToken& peek(int ahead = 0) const {
        // Looking past the end gives the End token again, so callers need no bounds check. This
        // holds because the token list is never empty.
        const size_t k = std::min(i_ + size_t(ahead), tokens_.size() - 1);
        return tokens_[k];
    }
    const DialectToken& next() {
        const DialectToken& t = peek();
        // Stays on End. The other places that advance i_ have first matched a token that is not
        // End, so i_ remains a valid index.
        if (i_ < tokens_.size() - 1) ++i_;
        return t;
    }

    [[noreturn]] void error(const QString& what, int position) const {
        throw DataError(
            QStringLiteral("Chyba v dotazu na pozici %1: %2").arg(position + 1).arg(what));
    }
    [[noreturn]] void unexpected() const {
        const DialectToken& t = peek();
        if (t.kind == DialectToken::End) error(QStringLiteral("dotaz je neúplný"), t.position);
        error(QStringLiteral("nečekané „%1“").arg(t.text), t.position);
    }
    void expectKeyword(QStringView word) {
        if (!peek().isKeyword(word)) unexpected();
        ++i_;
    }
    void expectSymbol(QStringView symbol) {
        if (!peek().isSymbol(symbol)) unexpected();
        ++i_;
    }

    // Keywords cannot name a table, field or alias unless bracketed: [Order] is a name, Order is
    // not.
    static bool isReserved(const DialectToken& t) {
        static const char* words[] = {"SELECT", "FROM", "WHERE", "ORDER", "BY",
                                      "AND",    "OR",   "NOT",   "LIKE",  "BETWEEN",
                                      "IS",     "NULL", "ASC",   "DESC",  "AS"};
        for (const char* w : words)
            if (t.isKeyword(QString::fromLatin1(w))) return true;
        return false;
    }
    bool isNameToken(const DialectToken& t) const {
        return t.kind == DialectToken::BracketedName ||
               (t.kind == DialectToken::Name && !isReserved(t));
    }

    void setTable(const DialectToken& t) {
        if (!isNameToken(t)) unexpected();
        out_.table = db_.findTable(t.text);
        if (!out_.table) error(QStringLiteral("tabulka „%1“ neexistuje").arg(t.text), t.position);
    }

    void addAllColumns() {
        for (size_t c = 0; c < out_.table->columns.size(); ++c)
            out_.columns.push_back({out_.table->columns[c].name, int(c),
                                    out_.table->columns[c].kind, out_.table->columns[c].places});
    }

    void parseBareTable() {
        setTable(next());
        addAllColumns();
    }

    RawRef parseRef() {
        RawRef ref;
        ref.position = peek().position;
        if (peek().isSymbol(u"*")) {
            ++i_;
            ref.star = true;
            return ref;
        }
        if (!isNameToken(peek())) unexpected();
        ref.name = next().text;
        if (peek().isSymbol(u".") || peek().isSymbol(u"!")) {
            ++i_;
            // What was read as the field turns out to be the table. After table.* the name still
            // holds the table, so callers must look at star first.
            ref.qualifier = ref.name;
            if (peek().isSymbol(u"*")) {
                ++i_;
                ref.star = true;
                return ref;
            }
            if (!isNameToken(peek())) unexpected();
            ref.name = next().text;
        }
        return ref;
    }

    int resolve(const RawRef& ref) const {
        // A query has one table, so a qualifier can only repeat its name, in any letter case.
        if (!ref.qualifier.isEmpty() &&
            ref.qualifier.compare(out_.table->name, Qt::CaseInsensitive) != 0)
            error(QStringLiteral("tabulka „%1“ není v dotazu").arg(ref.qualifier), ref.position);
        const int column = out_.table->findColumn(ref.name);
        if (column < 0)
            error(
                QStringLiteral("pole „%1“ v tabulce %2 neexistuje").arg(ref.name, out_.table->name),
                ref.position);
        return column;
    }

    void parseSelect() {
        expectKeyword(u"SELECT");
        // The list comes before the table is known, so its fields are only noted here and resolved
        // after FROM.
        std::vector<RawRef> refs;
        std::vector<QString> aliases;
        for (;;) {
            refs.push_back(parseRef());
            QString alias;
            if (peek().isKeyword(u"AS")) {
                ++i_;
                if (!isNameToken(peek())) unexpected();
                alias = next().text;
            }
            aliases.push_back(alias);
            if (!peek().isSymbol(u",")) break;
            ++i_;
        }
        expectKeyword(u"FROM");
        setTable(next());
        for (size_t k = 0; k < refs.size(); ++k) {
            if (refs[k].star) {
                if (!refs[k].qualifier.isEmpty()) resolveQualifierOnly(refs[k]);
                addAllColumns();
                continue;
            }
            const int column = resolve(refs[k]);
            // The result column is called by its alias, else by the name as typed in the query,
            // not as the table spells it.
            out_.columns.push_back({aliases[k].isEmpty() ? refs[k].name : aliases[k], column,
                                    out_.table->columns[size_t(column)].kind,
                                    out_.table->columns[size_t(column)].places});
        }
        if (peek().isKeyword(u"WHERE")) {
            ++i_;
            out_.whereSql = " WHERE " + parseOr().sql;
        }
        if (peek().isKeyword(u"ORDER")) {
            ++i_;
            expectKeyword(u"BY");
            parseOrderList();
        }
    }

    void resolveQualifierOnly(const RawRef& ref) const {
        if (ref.qualifier.compare(out_.table->name, Qt::CaseInsensitive) != 0)
            error(QStringLiteral("tabulka „%1“ není v dotazu").arg(ref.qualifier), ref.position);
    }

    void parseOrderList() {
        std::string sql;
        for (;;) {
            const RawRef ref = parseRef();
            if (ref.star) error(QStringLiteral("řazení podle „*“"), ref.position);
            // An unqualified name is looked up among the result columns first: after SELECT A AS
            // B, ORDER BY B sorts by A even if the table has a field B, while a name with its
            // table in front goes straight to the field. Of several matches the last one counts.
            int column = -1;
            // A name of the select list may stand for its field.
            if (ref.qualifier.isEmpty())
                for (const auto& c : out_.columns)
                    if (c.name.compare(ref.name, Qt::CaseInsensitive) == 0) column = c.tableColumn;
            if (column < 0) column = resolve(ref);
            bool descending = false;
            if (peek().isKeyword(u"DESC")) {
                ++i_;
                descending = true;
            } else if (peek().isKeyword(u"ASC")) {
                ++i_;
            }
            sql += (sql.empty() ? " ORDER BY " : ", ") +
                   db_.dialect().orderTermSql(out_.columnSql(column),
                                              out_.table->columns[size_t(column)].kind, descending);
            if (!peek().isSymbol(u",")) break;
            ++i_;
        }
        out_.orderSql = sql;
    }

    // Conditions ------------------------------------------------------------

    Operand parseOr() { return parseChain("OR", &Translator::parseAnd); }
    // AND binds tighter than OR because parseOr() takes whole AND chains as its operands: a OR b
    // AND c becomes (a OR (b AND c)).
    Operand parseAnd() { return parseChain("AND", &Translator::parseNot); }

    // Operands joined by one keyword. However long the chain, the statement
    // nests its parts only as deep as a balanced tree of them (SQLite's parser
    // and expression depth stay small), and writing it costs linear time.
    Operand parseChain(const char* keyword, Operand (Translator::*operand)()) {
        Operand first = (this->*operand)();
        // A single operand passes through untouched, so a field or literal in brackets is still
        // known as one to the comparison around it.
        if (!peek().isKeyword(QString::fromLatin1(keyword))) return first;
        std::vector<std::string> parts;
        parts.push_back(std::move(first.sql));
        while (peek().isKeyword(QString::fromLatin1(keyword))) {
            ++i_;
            parts.push_back((this->*operand)().sql);
        }
        // Every join adds the keyword, two blanks and two brackets, and n parts have n - 1 joins,
        // so one reservation covers the whole text.
        size_t length = 0;
        for (const std::string& part : parts) length += part.size() + std::strlen(keyword) + 4;
        Operand joined;
        joined.sql.reserve(length);
        joinBalanced(joined.sql, parts, 0, parts.size(), std::string(" ") + keyword + ' ');
        joined.bracketed = true;
        return joined;
    }

    static void joinBalanced(std::string& out, const std::vector<std::string>& parts, size_t from,
                             size_t to, const std::string& glue) {
        if (to - from == 1) {
            out += parts[from];
            return;
        }
        // Four parts give ((a OR b) OR (c OR d)), three give (a OR (b OR c)). A thousand parts
        // nest about ten deep, and so does this recursion.
        const size_t middle = from + (to - from) / 2;
        out += '(';
        joinBalanced(out, parts, from, middle, glue);
        out += glue;
        joinBalanced(out, parts, middle, to, glue);
        out += ')';
    }

    // NOT NOT x is x, so a run of NOTs is read without recursion.
    Operand parseNot() {
        bool negated = false;
        // NOT before LIKE or BETWEEN belongs to the predicate and is not taken here. NOT NOT NOT x
        // leaves negated true and writes a single NOT.
        while (peek().isKeyword(u"NOT") && !peek(1).isKeyword(u"LIKE") &&
               !peek(1).isKeyword(u"BETWEEN")) {
            ++i_;
            negated = !negated;
        }
        Operand operand = parsePredicate();
        return negated ? combined("NOT " + operand.sql) : operand;
    }

    // A finished condition leaves in brackets, so it can be set after NOT or into a chain without
    // regard to the engine's precedence.
    static Operand combined(const std::string& sql) {
        Operand o;
        o.sql = '(' + sql + ')';
        o.bracketed = true;
        return o;
    }

    Operand parsePredicate() {
        Operand left = parsePrimary();
        const DialectToken& t = peek();
        static const QString comparisons[] = {QStringLiteral("="),  QStringLiteral("<"),
                                              QStringLiteral(">"),  QStringLiteral("<="),
                                              QStringLiteral(">="), QStringLiteral("<>")};
        for (const QString& op : comparisons) {
            if (t.isSymbol(op)) {
                ++i_;
                Operand right = parsePrimary();
                unify(left, right);
                comparedAsText({&left, &right});
                return combined(left.sql + ' ' + op.toStdString() + ' ' + right.sql);
            }
        }
        bool negated = false;
        if (t.isKeyword(u"NOT") && (peek(1).isKeyword(u"LIKE") || peek(1).isKeyword(u"BETWEEN"))) {
            ++i_;
            negated = true;
        }
        if (peek().isKeyword(u"LIKE")) {
            ++i_;
            const int position = peek().position;
            Operand pattern = parsePrimary();
            // A literal pattern is rewritten in its slot for the engine's Like, from the text as
            // typed. A pattern that is a field has no slot to rewrite, so it passes only where the
            // engine takes such patterns; a plain NULL passes with any engine.
            if (pattern.param >= 0)
                out_.params[size_t(pattern.param)] =
                    db_.dialect().likePattern(pattern.literal.text);
            else if (pattern.sql != "NULL" && !db_.dialect().likeTakesFieldPatterns())
                error(QStringLiteral("vzor za Like musí být text v uvozovkách"), position);
            const FieldKind kind = left.isField ? left.fieldKind : FieldKind::Text;
            out_.matchesText = true;
            return combined(std::string(negated ? "NOT " : "") +
                            db_.dialect().likeSql(left.sql, kind, pattern.sql,
                                                  left.isField ? left.fieldPlaces : 0));
        }
        if (peek().isKeyword(u"BETWEEN")) {
            ++i_;
            // The bounds are primaries, so the AND between them is taken here and not by
            // parseAnd(): in x BETWEEN 1 AND 2 AND y, only the second AND joins conditions.
            Operand low = parsePrimary();
            expectKeyword(u"AND");
            Operand high = parsePrimary();
            unify(left, low);
            unify(left, high);
            comparedAsText({&left, &low, &high});
            return combined(left.sql + (negated ? " NOT" : "") + " BETWEEN " + low.sql + " AND " +
                            high.sql);
        }
        if (negated) unexpected();
        if (peek().isKeyword(u"IS")) {
            ++i_;
            bool isNot = false;
            if (peek().isKeyword(u"NOT")) {
                ++i_;
                isNot = true;
            }
            expectKeyword(u"NULL");
            return combined(left.sql + (isNot ? " IS NOT NULL" : " IS NULL"));
        }
        return left;
    }

    Operand parsePrimary() {
        const DialectToken& t = peek();
        if (t.isSymbol(u"(")) {
            // Deeper brackets than any sensible condition needs are refused
            // before they can exhaust the stack.
            if (++depth_ > kMaxNesting)
                error(
                    QStringLiteral("podmínka je vnořena hlouběji než %1 závorek").arg(kMaxNesting),
                    t.position);
            ++i_;
            Operand inner = parseOr();
            expectSymbol(u")");
            // Counts the brackets open at this moment, not all of them, so many groups side by
            // side do not reach the limit.
            --depth_;
            // A bracketed field or literal keeps what it is, for the comparison
            // around it; brackets around brackets add nothing.
            if (!inner.isField && inner.param < 0 && !inner.bracketed) {
                inner.sql = '(' + inner.sql + ')';
                inner.bracketed = true;
            }
            return inner;
        }
        if (t.kind == DialectToken::String || t.kind == DialectToken::Date ||
            t.kind == DialectToken::Number)
            return literal(next());
        if (t.isKeyword(u"NULL")) {
            ++i_;
            Operand o;
            o.sql = "NULL";
            return o;
        }
        // Only DATE with a bracket behind it is the function; DATE alone may still be a field's
        // name.
        if (t.isKeyword(u"DATE") && peek(1).isSymbol(u"(")) {
            const DialectToken today = next();
            expectSymbol(u"(");
            expectSymbol(u")");
            // literal() first fills the slot with the word itself, and the day replaces it below.
            // isToday keeps coerce() from reading that word as a value.
            Operand o = literal(today);
            o.isToday = true;
            out_.params[size_t(o.param)] = Clock::today();
            return o;
        }
        if (isNameToken(t)) {
            const int column = resolve(parseRef());
            Operand o;
            o.sql = out_.columnSql(column);
            o.isField = true;
            o.fieldKind = out_.table->columns[size_t(column)].kind;
            o.fieldPlaces = out_.table->columns[size_t(column)].places;
            return o;
        }
        unexpected();
    }

    Operand literal(const DialectToken& token) {
        Operand o;
        o.literal = token;
        // The index of the slot about to be added. parameterSql() is given numbers from 1, so the
        // first literal has param 0 and parameter 1.
        o.param = int(out_.params.size());
        out_.params.push_back(defaultValue(token));
        o.sql = db_.dialect().parameterSql(o.param + 1);
        return o;
    }

    // What is bound when no comparison with a field converts the literal, as between two literals.
    // 12 is bound as an integer; a number with a decimal point or too big for 64 bits stays text.
    Value defaultValue(const DialectToken& token) const {
        if (token.kind == DialectToken::Date) return dateOf(token);
        if (token.kind == DialectToken::Number) {
            bool ok = false;
            const qint64 number = token.text.toLongLong(&ok);
            if (ok) return number;
        }
        return token.text;
    }

    QDate dateOf(const DialectToken& token) const {
        if (auto date = parseDialectDate(token.text)) return *date;
        error(QStringLiteral("neplatné datum #%1#").arg(token.text), token.position);
    }

    // A comparison with a text field follows the program's rule for texts
    // (the engine may have to write its operands so).
    void comparedAsText(std::initializer_list<Operand*> operands) const {
        bool text = false;
        // One text field among the operands is enough to rewrite all the fields and literals; NULL
        // and nested conditions are left as they are.
        for (const Operand* o : operands) text |= o->isField && o->fieldKind == FieldKind::Text;
        if (!text) return;
        for (Operand* o : operands)
            if (o->isField || o->param >= 0) o->sql = db_.dialect().comparedTextSql(o->sql);
    }

    // A literal compared with a field takes the field's kind.
    void unify(Operand& a, Operand& b) {
        // The literal may stand on either side, so 5 < Field is converted like Field > 5. Two
        // fields or two literals stay as they are.
        if (a.isField && b.param >= 0) coerce(b, a.fieldKind, a.fieldPlaces);
        if (b.isField && a.param >= 0) coerce(a, b.fieldKind, b.fieldPlaces);
    }

    // Changes only the value in params; the operand's SQL stays valid because the parameter's
    // number does not change.
    void coerce(Operand& literal, FieldKind kind, int places) {
        // The slot already holds the day as a date, which is what a Date field needs; for any
        // other kind it becomes the date's regional text.
        if (literal.isToday) {
            if (kind != FieldKind::Date)
                out_.params[size_t(literal.param)] = regional::formatDate(Clock::today());
            return;
        }
        const DialectToken& t = literal.literal;
        Value& slot = out_.params[size_t(literal.param)];
        std::optional<Value> converted;
        switch (kind) {
            case FieldKind::Text:
                // A text field is compared with the literal as typed, so 007 stays 007; a date
                // literal becomes its regional text.
                converted = t.kind == DialectToken::Date ? Value(regional::formatDate(dateOf(t)))
                                                         : Value(t.text);
                break;
            case FieldKind::Date:
                // A date between # marks is read as month/day/year, a string by the regional rule;
                // a number is refused.
                if (t.kind == DialectToken::Date)
                    converted = dateOf(t);
                else if (t.kind == DialectToken::String)
                    if (auto d = regional::parseDate(t.text)) converted = *d;
                break;
            case FieldKind::Money: {
                std::optional<Money> money;
                // The dialect writes a decimal point but parseMoney() is given a comma: 12.5 goes
                // in as 12,5. A string is taken as regional already and goes in unchanged.
                if (t.kind == DialectToken::Number)
                    money = regional::parseMoney(QString(t.text).replace(u'.', u','));
                else if (t.kind == DialectToken::String)
                    money = regional::parseMoney(t.text);
                if (money) converted = Value(*money);
                break;
            }
            case FieldKind::Integer: {
                bool ok = false;
                // A quoted "12" passes as well as 12; 1.5 fails toLongLong() and is refused below.
                const qint64 number = t.text.toLongLong(&ok);
                if (ok && t.kind != DialectToken::Date) converted = Value(number);
                break;
            }
            case FieldKind::Decimal:
                // Exact to the field's places: a measured value compared as read.
                if (t.kind == DialectToken::Number || t.kind == DialectToken::String)
                    if (auto decimal = regional::parseDecimal(t.text, places))
                        converted = Value(*decimal);
                break;
        }
        if (!converted)
            error(QStringLiteral("hodnotu „%1“ nelze porovnat s polem tohoto typu").arg(t.text),
                  t.position);
        slot = *converted;
    }

    static constexpr int kMaxNesting = 200;

    std::vector<DialectToken> tokens_;
    size_t i_ = 0;
    int depth_ = 0;
    const Database& db_;
    TranslatedQuery out_;
};

}  // namespace

std::optional<QDate> parseDialectDate(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{1,4})\\s*$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    // The month comes first: 3/4/2024 is the fourth of March.
    const int month = match.captured(1).toInt();
    const int day = match.captured(2).toInt();
    int year = match.captured(3).toInt();
    // Only a year written with one or two digits gets a century: 29 becomes 2029, 30 becomes 1930,
    // but 0029 stays the year 29.
    if (match.captured(3).size() <= 2) year += year < 30 ? 2000 : 1900;
    // QDate rejects what the pattern lets through, such as 2/30/2024 or a month 13.
    const QDate date(year, month, day);
    if (!date.isValid()) return std::nullopt;
    return date;
}

// Each call has its own tokens and position. An unreadable text or an unknown table or field ends
// in a DataError, not in a partial result.
TranslatedQuery translateDialect(const QString& text, const Database& db) {
    return Translator(text, db).run();
}

}  // namespace velinor::data
