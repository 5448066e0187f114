// Czech order, the Like matcher and the regional form of values.

#include <QtTest>

#include "data/CzechCollator.h"
#include "data/DataError.h"
#include "data/LikePattern.h"
#include "data/Value.h"

using namespace velinor::data;

// Stands in the halere column for "no amount", because a table column of plain qint64 cannot hold
// an empty optional. parsing() tests for it before comparing, so the number itself is never
// expected as a price.
constexpr qint64 kRefused = std::numeric_limits<qint64>::min();

// QtTest runs the private slots as tests. A slot with a matching _data slot runs once for each row
// of that table, and QFETCH reads the columns by the names given to addColumn, so name and type
// must agree in both places.
class CzechTextTest : public QObject {
    Q_OBJECT

    static int compare(const QString& a, const QString& b) {
        // Both strings go in as UTF-8, so an accented letter takes more than one byte. Callers
        // rely only on the sign of the result, or on its being zero.
        return CzechCollator::instance().compare(a.toStdString(), b.toStdString());
    }

  private slots:
    void order_data() {
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("higher");
        // In Czech "ch" is a letter of its own between h and i. Comparing character by character
        // would put "chata" first, since c comes before h.
        QTest::newRow("ch after h") << "hrad"
                                    << "chata";
        QTest::newRow("ch before i") << "chata"
                                     << "ihned";
        // The second letters would give the opposite answer: a comes before u, so "čaj" could only
        // come first if č were taken as a plain c. The ř, š and ž rows are built the same way.
        QTest::newRow("č after c") << "cukr"
                                   << "čaj";
        QTest::newRow("ř after r") << "rychle"
                                   << "řeka";
        QTest::newRow("š after s") << "sýr"
                                   << "šaty";
        QTest::newRow("ž after z") << "zub"
                                   << "žába";
        // The base letters are equal throughout, so the accent is left to decide.
        QTest::newRow("accents only break ties") << "kora"
                                                 << "kóra";
        // Here r against s in the third place decides, although ó alone would sort after o.
        // Accents must therefore wait until the base letters of the whole word have been compared.
        QTest::newRow("accent does not beat a later letter") << "kóra"
                                                             << "kost";
        QTest::newRow("shorter first") << "Nová"
                                       << "Nováková";
    }

    // Checks both directions, so a comparison that gives the same sign whichever way round it is
    // asked fails too.
    void order() {
        QFETCH(QString, lower);
        QFETCH(QString, higher);
        QVERIFY(compare(lower, higher) < 0);
        QVERIFY(compare(higher, lower) > 0);
    }

    void equality_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("case") << "ČEZ"
                              << "čez" << true;
        // Blanks at the end are ignored when comparing, while the Like matcher counts them, as its
        // own "trailing blanks count" row shows.
        QTest::newRow("trailing blanks") << "Praha  "
                                         << "praha" << true;
        QTest::newRow("leading blanks count") << " Praha"
                                              << "Praha" << false;
        // An accent weighs little in the ordering but still keeps two values from being equal: the
        // result must be non-zero even when nothing else differs.
        QTest::newRow("accents count") << "acción"
                                       << "accion" << false;
        QTest::newRow("háček counts") << "Černý"
                                      << "Cerny" << false;
    }

    void equality() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, equal);
        QCOMPARE(compare(a, b) == 0, equal);
    }

    // A pattern has to cover the whole value, so finding text inside it needs a star on both
    // sides.
    void like_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("matches");
        QTest::newRow("star inside") << "*vod*"
                                     << "Hromosvody" << true;
        QTest::newRow("whole value") << "vod"
                                     << "Hromosvody" << false;
        QTest::newRow("star matches none") << "a*"
                                           << "a" << true;
        // The value holds a false start: "řec" agrees with the pattern for two letters and then
        // fails, so the search has to go on to the later "řeka".
        QTest::newRow("case ignored, Czech") << "*ŘEKA*"
                                             << "Na řece a řeka" << true;
        QTest::newRow("accents count") << "*reka*"
                                       << "řeka" << false;
        // Ř is two bytes in the UTF-8 text handed to the matcher, so a question mark must take a
        // whole character, not a byte.
        QTest::newRow("question one char") << "?ek?"
                                           << "Řeka" << true;
        QTest::newRow("question not none") << "Řeka?"
                                           << "Řeka" << false;
        QTest::newRow("hash digit") << "Hala #"
                                    << "Hala 7" << true;
        QTest::newRow("hash not letter") << "Hala #"
                                         << "Hala X" << false;
        QTest::newRow("list") << "[bc]*"
                              << "Cena" << true;
        QTest::newRow("negated list") << "[!bc]*"
                                      << "Cena" << false;
        // Range ends follow Czech order, where č comes directly after c: [a-č] takes in "čaj" and
        // [a-c] in the next row does not.
        QTest::newRow("range up to č") << "[a-č]*"
                                       << "čaj" << true;
        QTest::newRow("č lies after c") << "[a-c]*"
                                        << "čaj" << false;
        QTest::newRow("range in Czech order excludes ch") << "[h-h]*"
                                                          << "chata" << false;
        // Ranges stand side by side without a separator: a-c, x-z and 0-9, the last of which takes
        // the 5.
        QTest::newRow("several ranges") << "[a-cx-z0-9]"
                                        << "5" << true;
        QTest::newRow("reversed range matches nothing") << "[z-a]"
                                                        << "m" << false;
        QTest::newRow("dash first is itself") << "[-a]"
                                              << "-" << true;
        QTest::newRow("dash last is itself") << "[a-]"
                                             << "-" << true;
        // Empty brackets use up no character of the value, so the pattern amounts to "ab".
        QTest::newRow("empty list matches empty") << "a[]b"
                                                  << "ab" << true;
        // Inside brackets a star, question mark, hash or opening bracket loses its special
        // meaning; this and the following rows take them in turn.
        QTest::newRow("bracketed star") << "*[*]*"
                                        << "A*B" << true;
        QTest::newRow("bracketed star not any") << "[*]"
                                                << "x" << false;
        QTest::newRow("bracketed question") << "[?]"
                                            << "?" << true;
        QTest::newRow("bracketed hash") << "[#]1"
                                        << "#1" << true;
        QTest::newRow("bracketed bracket") << "[[]x"
                                           << "[x" << true;
        QTest::newRow("unmatched bracket literal") << "*[x*"
                                                   << "a[xb" << true;
        QTest::newRow("close bracket alone") << "a]"
                                             << "a]" << true;
        QTest::newRow("bang outside list") << "a!"
                                           << "a!" << true;
        // Percent and underscore are the wildcards of standard SQL LIKE, but here they match only
        // themselves.
        QTest::newRow("percent ordinary") << "%"
                                          << "abc" << false;
        QTest::newRow("underscore ordinary") << "a_c"
                                             << "abc" << false;
        QTest::newRow("trailing blanks count") << "abc"
                                               << "abc " << false;
        // After the first "ab", the nearest later one leaves "yab" over, so the second star must
        // stretch to take "xaby" before the final "ab" fits.
        QTest::newRow("backtracking") << "*ab*ab"
                                      << "abxabyab" << true;
        QTest::newRow("backtracking fails") << "*ab*abz"
                                            << "abxabyab" << false;
        QTest::newRow("only stars") << "**"
                                    << "" << true;
    }

    void like() {
        QFETCH(QString, pattern);
        QFETCH(QString, value);
        QFETCH(bool, matches);
        QCOMPARE(LikePattern(pattern.toStdString()).matches(value.toStdString()), matches);
    }

    // toText drops trailing zeros and does not group thousands, while formatMoneyFixed keeps two
    // places and groups them. Amounts are whole haléře, so 123450 is 1234,5.
    void regionalForm() {
        QCOMPARE(Value(QDate(2001, 3, 5)).toText(), QStringLiteral("5.3.2001"));
        QCOMPARE(Value(Money{123450}).toText(), QStringLiteral("1234,5"));
        QCOMPARE(Value(Money{100000}).toText(), QStringLiteral("1000"));
        // The whole part is zero here, so the sign has to be written separately from it or it
        // would be lost.
        QCOMPARE(Value(Money{-5}).toText(), QStringLiteral("-0,05"));
        QCOMPARE(regional::formatMoneyFixed(Money{125050}), QStringLiteral("1 250,50"));
        QCOMPARE(regional::formatMoneyFixed(Money{123456789}), QStringLiteral("1 234 567,89"));
        QCOMPARE(Value().toText(), QString());
    }

    void parsing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("halere");  // kRefused: not a price
        QTest::newRow("whole") << "250" << qint64(25000);
        QTest::newRow("decimal comma") << "250,5" << qint64(25050);
        QTest::newRow("groups") << "1 250,50" << qint64(125050);
        // Half a haléř is rounded up to one. Prices are rounded, unlike the decimals below, which
        // are refused when they have too many places.
        QTest::newRow("rounded to haléř") << "0,005" << qint64(1);
        QTest::newRow("comma first") << ",5" << qint64(50);
        QTest::newRow("negative") << "-3" << qint64(-300);
        QTest::newRow("decimal point refused") << "12.50" << kRefused;
        QTest::newRow("two commas refused") << "1,2,3" << kRefused;
        QTest::newRow("letters refused") << "12 Kč" << kRefused;
        QTest::newRow("empty refused") << "" << kRefused;
        // In haléře this would be 999999999999999900, which still fits a qint64, so the expected
        // limit is tighter than the range of the type.
        QTest::newRow("too large refused") << "9999999999999999" << kRefused;
    }

    void parsing() {
        QFETCH(QString, text);
        QFETCH(qint64, halere);
        const auto money = regional::parseMoney(text);
        if (halere == kRefused)
            QVERIFY(!money);
        else
            QCOMPARE(money->halere, halere);
    }

    // A measured value as typed: the decimal comma or point, to the field's
    // places exactly; more places than the field has are refused, not rounded.
    void decimals_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("shown");  // empty: refused
        QTest::newRow("comma") << "0,4" << 2 << "0,40";
        QTest::newRow("point, the keypad's") << "0.4" << 2 << "0,40";
        QTest::newRow("a tenth stays a tenth") << "0,1" << 3 << "0,100";
        QTest::newRow("whole") << "230" << 1 << "230,0";
        QTest::newRow("no places") << "12" << 0 << "12";
        QTest::newRow("groups") << "1 250,5" << 1 << "1250,5";
        QTest::newRow("negative") << "-0,05" << 2 << "-0,05";
        QTest::newRow("mark first") << ",5" << 2 << "0,50";
        // The extra places hold only zeros, so dropping them loses nothing; "0,125" in the next
        // row would lose its 5.
        QTest::newRow("trailing zeros beyond the places") << "0,400" << 1 << "0,4";
        QTest::newRow("more places refused") << "0,125" << 2 << "";
        QTest::newRow("two marks refused") << "1,2.3" << 2 << "";
        QTest::newRow("a unit refused") << "0,4 MΩ" << 2 << "";
        // Fourteen digits and two places make sixteen, one more than the fifteen a field holds in
        // all.
        QTest::newRow("too many digits refused") << "12345678901234" << 2 << "";
        QTest::newRow("empty refused") << "" << 2 << "";
    }
    void decimals() {
        QFETCH(QString, text);
        QFETCH(int, places);
        QFETCH(QString, shown);
        const auto decimal = regional::parseDecimal(text, places);
        QCOMPARE(decimal ? Value(*decimal).toText() : QString(), shown);
        // The shown form must read back to the same decimal, so a value opened and saved untouched
        // does not change.
        if (decimal) QCOMPARE(regional::parseDecimal(shown, places), decimal);
    }

    // Compared as numbers whatever their places; a sum of tenths stays exact;
    // a value that does not fit is said in Czech, naming the field.
    void decimalsCompareAndRefuse() {
        // The first member counts units and the second the decimal places: 5 with one place and 50
        // with two are both 0,5.
        QVERIFY((Decimal{5, 1} <=> Decimal{50, 2}) == 0);
        QVERIFY((Decimal{-1, 0} <=> Decimal{5, 2}) < 0);
        QVERIFY((Decimal{125, 3} <=> Decimal{12, 2}) > 0);
        Decimal total{0, 1};
        // Adding bare units is right only because both sides have one place: 100000 times 1 unit
        // gives 100000 units, shown as 10000,0.
        for (int i = 0; i < 100000; ++i) total.units += regional::parseDecimal("0,1", 1)->units;
        QCOMPARE(Value(total).toText(), QStringLiteral("10000,0"));
        QCOMPARE(convertForField(Value("0.4"), FieldKind::Decimal, "Odpor", 2),
                 Value(Decimal{40, 2}));
        try {
            convertForField(Value("0,125"), FieldKind::Decimal, "Odpor", 2);
            QFAIL("a value of more places was taken");
        } catch (const DataError& e) {
            QCOMPARE(e.message(), QStringLiteral("Hodnotu „0,125“ nelze uložit do pole Odpor: má "
                                                 "víc desetinných míst nebo číslic, než pole "
                                                 "drží (desetinných míst 2, číslic celkem nejvýše "
                                                 "15)."));
        }
        // Text that is not a number at all ends in the same error type as one with too many
        // places.
        QVERIFY_THROWS_EXCEPTION(DataError,
                                 convertForField(Value("nula"), FieldKind::Decimal, "Odpor", 2));
    }

    // Day, month and four-digit year, with leading zeros optional. A day the month does not have
    // is refused, not carried over into the next month.
    void dates() {
        QCOMPARE(regional::parseDate("5.3.2001"), QDate(2001, 3, 5));
        QCOMPARE(regional::parseDate("05.03.2001"), QDate(2001, 3, 5));
        QVERIFY(!regional::parseDate("31.2.2001"));
        QVERIFY(!regional::parseDate("5.3.01"));
        QVERIFY(!regional::parseDate("2001-03-05"));
    }

    // Many prices summed stay exact to the haléř.
    void sumsDoNotDrift() {
        // Each "0,1" is 10 haléře, so the sum is exactly 1000000; binary fractions of a crown
        // would drift, as 0.1 has no exact form there.
        Money total;
        for (int i = 0; i < 100000; ++i) total.halere += regional::parseMoney("0,1")->halere;
        QCOMPARE(Value(total).toText(), QStringLiteral("10000"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(CzechTextTest)
#include "tst_czechtext.moc"
