// The lists' query texts, joined from their fragments exactly as the windows
// will join them, with user text entering only through literalBody().

#include <QCollator>
#include <QtTest>
#include <numeric>

#include "TestDatabase.h"
#include "addresses/AddressQueries.h"
#include "companies/CompanyQueries.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/DialectLiteral.h"
#include "data/RecordSource.h"
#include "diary/DiaryQueries.h"
#include "notebook/NotebookQueries.h"
#include "orders/OrderQueries.h"
#include "records/CompanyRules.h"

using namespace velinor::data;
namespace companies = velinor::companies::queries;
namespace orders = velinor::orders::queries;
namespace addresses = velinor::addresses::queries;
namespace diary = velinor::diary::queries;
namespace notebook = velinor::notebook::queries;
using velinor::test::TestDatabase;

// All tests share one database, filled once in initTestCase(). They only read from it, so their
// order does not matter, but a record added there changes the counts expected in several of them.
class ListQueriesTest : public QObject {
    Q_OBJECT
    TestDatabase db_;
    // Holds the program's "today" in place from initTestCase() to cleanupTestCase(); a pointer, so
    // that both moments can be chosen.
    std::unique_ptr<ScopedToday> today_;

    int count(const QString& query) const { return int(db_.rows(query).size()); }
    // rows() joins the fields of a record with "|", so the part before the first one is the first
    // field of the query.
    QStringList firstColumn(const QString& query) const {
        QStringList out;
        for (const QString& row : db_.rows(query)) out << row.section(u'|', 0, 0);
        return out;
    }

  private slots:
    void initTestCase() {
        // The diary entries below lie around this day: one before it, one on it, one after it.
        today_ = std::make_unique<ScopedToday>(QDate(2026, 12, 12));
        // Names that put the query texts to the test: both kinds of quotes, the star and the
        // bracket that mean something in Like, and Č and Ch for the Czech order.
        for (const char* name : {"Firma \"Elektro\"", "O'Brien", "A*B", "[x", "Čedok", "Chata"})
            db_.append("Podnik", {{"Podnik", name},
                                  {"Ulice", "Hlavní"},
                                  {"Město", "Praha"},
                                  {"Kontakt", "Jan"},
                                  {"E-mail", QString(name).left(2) + "@x.cz"}});
        db_.append("Zakázky", {{"Předmět_revize", "Revize"},
                               {"Datum", QDate(2003, 11, 24)},
                               {"Podnik", "Firma \"Elektro\""},
                               {"Ulice", "Nová"},
                               {"Město", "Brno"},
                               {"Cena", "10"},
                               {"Předchozí", QDate(2001, 1, 1)}});
        // The order without a street, town or previous date: searches by those fields must pass
        // over missing values. Its date lies after the fixed today, while the first order's lies
        // well before it.
        db_.append("Zakázky", {{"Předmět_revize", "Kontrola"},
                               {"Datum", QDate(2027, 1, 1)},
                               {"Podnik", "O'Brien"},
                               {"Cena", "20,5"}});
        db_.append("Adresář", {{"Příjmení", "Nováková"}, {"Jméno", "Eva"}, {"E-mail", "e@x.cz"}});
        db_.append("Adresář", {{"Příjmení", "Černý"}, {"Jméno", "Petr"}});
        // Two entries undone and one done; of the undone ones, one is for today and one for
        // tomorrow, so that the filters by state and by date give different counts.
        db_.append("Diář", {{"Vyřízeno", "NE"},
                            {"Datum", QDate(2026, 12, 12)},
                            {"Čas", "10:00"},
                            {"Předmět", "Revize"}});
        db_.append("Diář", {{"Vyřízeno", "ANO"},
                            {"Datum", QDate(2026, 12, 1)},
                            {"Čas", "09:00"},
                            {"Předmět", "Hotovo"}});
        db_.append("Diář", {{"Vyřízeno", "NE"},
                            {"Datum", QDate(2026, 12, 13)},
                            {"Čas", "09:00"},
                            {"Předmět", "Zítra"}});
        db_.append("Zápisník", {{"Předmět", "Nákup"}, {"Poznámka", "kabely"}});
        db_.append("Zápisník", {{"Předmět", "Auto"}});
    }

    void cleanupTestCase() { today_.reset(); }

    // The first field of each result is enough to show the order, since the values in it were
    // chosen to tell the records apart.
    void baseQueriesWithTheirSorts() {
        // Signs come before letters, so "[x" is first; Čedok stands before Firma, and Chata after
        // it because Ch follows H.
        QCOMPARE(firstColumn(companies::baseQuery + companies::sortClause),
                 (QStringList{"[x", "A*B", "Čedok", "Firma \"Elektro\"", "Chata", "O'Brien"}));
        // The order of 2003 before the one of 2027; by subject, Kontrola would be first.
        QCOMPARE(firstColumn(orders::baseQuery + orders::sortClause),
                 (QStringList{"Revize", "Kontrola"}));
        // Only the order dated 2003 is behind the fixed today.
        QCOMPARE(firstColumn(orders::missedDates + orders::sortClause), QStringList{"Revize"});
        QCOMPARE(firstColumn(addresses::baseQuery + addresses::sortClause),
                 (QStringList{"Černý", "Nováková"}));
        // The first field here is the done mark: the entry of 1 December is "ANO", those of the
        // 12th and 13th are "NE".
        QCOMPARE(firstColumn(diary::baseQuery + diary::sortClause),
                 (QStringList{"ANO", "NE", "NE"}));
        QCOMPARE(firstColumn(notebook::baseQuery + notebook::sortClause),
                 (QStringList{"Auto", "Nákup"}));
        QCOMPARE(firstColumn(orders::companyNames).size(), 6);
    }

    void diaryFilters() {
        const QString base = diary::baseQuery;
        QCOMPARE(count(base + diary::undone + diary::sortClause), 2);
        // Undone up to today: "12/12/26" as the filter writes it.
        const QStringList upToToday = db_.rows(base + diary::undoneUntilFront + "12/12/26" +
                                               diary::undoneUntilBack + diary::sortClause);
        // The done entry of 1 December fails on its state and the undone one of the 13th on its
        // date, which leaves today's "Revize".
        QCOMPARE(upToToday.size(), 1);
        QVERIFY(upToToday[0].contains("Revize"));
    }

    void dateSearches() {
        // A variable may share its name with the namespace: before "::" the compiler looks only
        // for namespaces and types, so orders::baseQuery still means the namespace's.
        const QString orders = orders::baseQuery;
        // Dates between # signs are month, day, year, and "03" is read as 2003. Both bounds are
        // the same day, so a hit proves that Between includes its ends.
        QCOMPARE(count(orders + " WHERE (((Zakázky.datum) Between #" + "11/24/03" + "# And #" +
                       "11/24/03" + "#))" + " ORDER BY Zakázky.Datum"),
                 1);
        // The other order has no previous date, and a missing value falls in no range.
        QCOMPARE(count(orders + " WHERE (((Zakázky.Předchozí) Between #" + "1/1/01" + "# And #" +
                       "1/1/01" + "#))" + " ORDER BY Zakázky.Předchozí"),
                 1);
        // "12/1/26" is 1 December. The range up to the 12th takes in two entries and leaves out
        // the one of the 13th.
        QCOMPARE(count(diary::baseQuery + " WHERE (((Diář.datum) Between #" + "12/1/26" +
                       "# And #" + "12/12/26" + "#))" + diary::sortClause),
                 2);
    }

    // Each list's header sort: the current base text, " Order By " and the
    // clicked column's field, [E-mail] in brackets.
    void headerSortsOnEveryColumn_data() {
        QTest::addColumn<QString>("base");
        // All six companies are in Praha, so the condition keeps every row and the sort has
        // something to order after a search too.
        const QString condition = QStringLiteral("  WHERE (((Podnik.Město) Like \"*a*\"))");
        QTest::newRow("companies, after a search") << companies::baseQuery + condition;
        QTest::newRow("orders") << orders::baseQuery;
        // This base and the undone diary carry conditions of their own; the sort is appended after
        // them in the same way.
        QTest::newRow("missed dates") << orders::missedDates;
        QTest::newRow("address book") << addresses::baseQuery;
        QTest::newRow("diary undone") << diary::baseQuery + diary::undone;
        QTest::newRow("notebook") << notebook::baseQuery;
    }

    // The sorted rows hold the same records, ordered by the clicked field:
    // no value first, texts in Czech order without regard to case.
    void headerSortsOnEveryColumn() {
        QFETCH(QString, base);
        // Left in the order of the base query. The expected order is worked out from it here in
        // the test, then compared with what the database gives for the same field.
        RecordSource source;
        source.setDatabase(velinor::data::Database::open(db_.address()));
        source.setRecordSource(base);
        source.Refresh();
        Recordset& unsorted = source.recordset();
        QCollator czech(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        czech.setCaseSensitivity(Qt::CaseInsensitive);
        // A strict ordering, as std::stable_sort needs: a missing value is less than a present
        // one, and two missing ones are equal, so neither is less. The type of the first value
        // decides how the pair is compared.
        const auto before = [&](const Value& a, const Value& b) {
            if (a.isNull() || b.isNull()) return a.isNull() && !b.isNull();
            if (a.isDate()) return a.date() < b.date();
            if (a.isMoney()) return a.money() < b.money();
            if (a.isInteger()) return a.integer() < b.integer();
            return czech.compare(a.text(), b.text()) < 0;
        };
        for (int c = 0; c < unsorted.fieldCount(); ++c) {
            // Row numbers are sorted, not the records: the recordset stays as it is and serves for
            // the next column too.
            std::vector<int> rows(size_t(unsorted.RecordCount()));
            std::iota(rows.begin(), rows.end(), 0);
            std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
                return before(unsorted.valueAt(a, c), unsorted.valueAt(b, c));
            });
            QStringList expected;
            for (int row : rows) expected << unsorted.valueAt(row, c).toText();
            QString field = unsorted.fieldName(c);
            // Without the brackets the hyphen would be read as a minus between two names.
            if (field == "E-mail") field = "[E-mail]";
            // A second source on its own connection, because the first still supplies the values
            // for the remaining columns.
            RecordSource sorted;
            sorted.setDatabase(velinor::data::Database::open(db_.address()));
            sorted.setRecordSource(base + " Order By " + field);
            sorted.Refresh();
            QStringList got;
            for (int row = 0; row < sorted.recordset().RecordCount(); ++row)
                got << sorted.recordset().valueAt(row, c).toText();
            // Compares the texts of the sorted column, which is where a wrong place would show.
            QCOMPARE(got, expected);
        }
    }

    void userTextCannotChangeTheStatement_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("double quote") << "\"" << QStringList{"Firma \"Elektro\""};
        QTest::newRow("single quote") << "'" << QStringList{"O'Brien"};
        // Put into the query as it is, this would end the text and add a condition of its own.
        // Finding nothing shows that it was searched for as a name.
        QTest::newRow("closing the literal") << "\")) OR ((\"\"=\"" << QStringList{};
        QTest::newRow("statement separator") << "x\"; DELETE FROM Podnik; --" << QStringList{};
        QTest::newRow("line break") << "\r\nFROM Zakázky" << QStringList{};
        // A star inside the stars of the pattern matches any text, so all six companies come back,
        // in Czech order.
        QTest::newRow("star keeps its meaning")
            << "*" << QStringList{"[x", "A*B", "Čedok", "Firma \"Elektro\"", "Chata", "O'Brien"};
        // Brackets make the star an ordinary character, and one name contains it.
        QTest::newRow("bracketed star is literal") << "[*]" << QStringList{"A*B"};
        // No closing bracket follows, so it does not start a set of characters and finds the name
        // that contains it.
        QTest::newRow("unmatched bracket is a character") << "[" << QStringList{"[x"};
        // Čedok is not found: Č is a different letter, not a C with something after it.
        QTest::newRow("letter case ignored, ch a letter") << "CH" << QStringList{"Chata"};
    }

    void userTextCannotChangeTheStatement() {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        // The company picker and the company search by name.
        QCOMPARE(firstColumn(orders::pickerFront + literalBody(typed) + orders::pickerBack +
                             orders::pickerSortClause),
                 found);
        // The same typed text goes through a second query built in another way; both have to find
        // the same companies in the same order.
        QCOMPARE(firstColumn(companies::baseQuery + "  WHERE (((Podnik." + "Podnik" + ") Like \"*" +
                             literalBody(typed) + "*\"))" + " Order By Podnik.Podnik"),
                 found);
        // Checked after every typed text, the one with DELETE included.
        QCOMPARE(count(companies::baseQuery), 6);  // nothing was deleted
    }

    void exactNameChecksWithQuotes() {
        const QString name = "Firma \"Elektro\"";
        // The whole name has to be equal here, without stars, so the quotes inside it must reach
        // the comparison unchanged. One company bears the name and, below, one order uses it.
        QCOMPARE(count(velinor::records::CompanyRules::kNameFront + literalBody(name) +
                       velinor::records::CompanyRules::kNameBack),
                 1);
        QCOMPARE(count(velinor::records::CompanyRules::kUsageFront + literalBody(name) +
                       velinor::records::CompanyRules::kUsageBack),
                 1);
        QCOMPARE(count(velinor::records::CompanyRules::kUsageFront + literalBody("O'Brien") +
                       velinor::records::CompanyRules::kUsageBack),
                 1);
        // Typed in small letters and still found: equality ignores case as the searches do. The
        // row gives the name as it was saved.
        const QStringList company =
            db_.rows(orders::companyFront + literalBody("o'brien") + orders::companyBack);
        QCOMPARE(company.size(), 1);
        QVERIFY(company[0].startsWith("O'Brien|Hlavní|Praha|Jan|"));
    }

    void fieldSearches_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("found");
        // Only the typed text passes through literalBody(); the field's name is part of the
        // program and goes in as it stands, for the condition and for the sort.
        const auto orders = [](const char* field, const char* typed) {
            return orders::baseQuery + "  WHERE (((Zakázky." + field + ") Like \"*" +
                   literalBody(typed) + "*\"))" + " Order By Zakázky." + field;
        };
        QTest::newRow("orders by subject") << orders("Předmět_revize", "rev") << 1;
        QTest::newRow("orders by company") << orders("Podnik", "\"") << 1;
        QTest::newRow("orders by town") << orders("Město", "brn") << 1;
        // One order has the street "Nová", which has no "x"; the other has no street at all, and a
        // missing value matches no pattern.
        QTest::newRow("orders by street") << orders("Ulice", "x") << 0;
        // Every company has "a" in its street, town and contact.
        for (const char* field : {"Ulice", "Město", "Kontakt"})
            QTest::newRow(field) << companies::baseQuery + "  WHERE (((Podnik." + field +
                                        ") Like \"*" + literalBody("a") + "*\"))" +
                                        " Order By Podnik." + field
                                 << 6;
        // Capitals with a háček find "Černý", so the case of Czech letters is ignored as well.
        QTest::newRow("address book by surname")
            << addresses::baseQuery + " WHERE (([Adresář]![Příjmení] Like \"*" +
                   literalBody("ČER") + "*\"))" + addresses::sortClause
            << 1;
        // Of Revize, Hotovo and Zítra just Hotovo contains an "o".
        QTest::newRow("diary by subject")
            << diary::baseQuery + " WHERE (([Diář]![Předmět] Like \"*" + literalBody("o") +
                   "*\"))" + diary::sortClause
            << 1;
        // Both Nákup and Auto contain a "u", in the middle of the word.
        QTest::newRow("notebook by subject")
            << notebook::baseQuery + " WHERE (([Zápisník]![Předmět] Like \"*" + literalBody("u") +
                   "*\"))" + notebook::sortClause
            << 2;
    }

    void fieldSearches() {
        QFETCH(QString, query);
        QFETCH(int, found);
        QCOMPARE(count(query), found);
    }
};

// Queries need no windows, so the test runs with a core application and without a display.
QTEST_GUILESS_MAIN(ListQueriesTest)
#include "tst_listqueries.moc"
