// The query dialect as the windows write it, run against a small fixture.

#include <QtTest>

#include "TestDatabase.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/RecordSource.h"

using namespace velinor::data;
using velinor::test::TestDatabase;

namespace {
// Nine fields, ID last, with a CR LF before FROM, so the parser has to take a line break as blank
// space. resultFieldsAreNamedWithoutTable relies on this order: index 0 is Předmět_revize and
// index 8 is ID.
const QString kOrders = QStringLiteral(
    "SELECT Zakázky.Předmět_revize, Zakázky.Datum, Zakázky.Podnik, Zakázky.Ulice, Zakázky.Město, "
    "Zakázky.Cena, Zakázky.Předchozí, Zakázky.Poznámka, Zakázky.ID\r\nFROM Zakázky");
// One field and no condition, so a case can append WHERE or ORDER BY to it and list the matching
// orders by their subjects.
const QString kSubjects = QStringLiteral("SELECT Zakázky.Předmět_revize FROM Zakázky");
const QString kCompanies = QStringLiteral("SELECT Podnik.Podnik FROM Podnik");
}  // namespace

// The fixture is filled once in initTestCase and afterwards only read, so the tests share it and
// don't depend on each other's order. Most cases are pairs of a _data method, which lists queries
// with what they should give, and a method of the same name that runs once for each row. Expected
// lists and counts are worked out from the fixture's rows: one more order or diary entry changes
// several of them.
class DialectTest : public QObject {
    Q_OBJECT
    TestDatabase db_;
    // Holds Date() at a fixed day for the whole run. It is a pointer because the day is set in
    // initTestCase and given up in cleanupTestCase.
    std::unique_ptr<ScopedToday> today_;

  private slots:
    void initTestCase() {
        // Set to the date of the order \"Revize 2\" and of two diary entries, so the cases on
        // Date() and on the diary meet a record exactly on their boundary.
        today_ = std::make_unique<ScopedToday>(QDate(2026, 12, 12));
        // Prices go in as text with a decimal comma, as in 250,5. An invalid QDate() leaves the
        // field empty, and rows() then gives an empty string for it.
        const auto order = [&](const char* subject, QDate date, const char* company,
                               const char* price, QDate previous) {
            db_.append(QStringLiteral("Zakázky"), {{"Předmět_revize", subject},
                                                   {"Datum", date},
                                                   {"Podnik", company},
                                                   {"Cena", price},
                                                   {"Předchozí", previous}});
        };
        // The orders get the IDs 1 to 6 in this sequence, which the condition on Zakázky.ID in
        // longConditionsRun_data counts on. Their dates are out of sequence, so sorting by date
        // has to move them.
        order("Revize hromosvodu", QDate(2003, 11, 24), "Elektro Novák", "1500",
              QDate(1996, 5, 10));
        order("Kontrola rozvaděče", QDate(2001, 3, 5), "ČEZ", "250,5", QDate());
        order("chata u lesa", QDate(2000, 1, 1), "Cihelna", "99,99", QDate(1999, 12, 31));
        order("Hala 7", QDate(2029, 12, 31), "Elektro Novák", "0", QDate(2020, 1, 1));
        order("Revize 2", QDate(2026, 12, 12), "Cihelna", "1000", QDate());
        // The subject carries the characters that have a meaning in a pattern, [ ] and *, along
        // with % and _, which must have none. The Like cases on brackets and wildcards look for
        // this record.
        order("Sklad [A] *50%_off*", QDate(2026, 12, 11), "ČEZ", "12,3", QDate());

        // Fourteen names in mixed order with no E-mail. The case on Czech order picks them out by
        // that empty field, so a further company without an address would turn up in its list.
        for (const char* name : {"Zet", "Šachy", "Chata", "alfa", "Čedok", "Hora", "Řeka", "Rak",
                                 "Sova", "Žal", "Cihla", "Ivan", "Ábel", "Abeceda"})
            db_.append(QStringLiteral("Podnik"), {{"Podnik", name}});
        // Has no E-mail either, so the case on Czech order has to leave it out by name.
        db_.append(QStringLiteral("Podnik"), {{"Podnik", "Bez mailu"}});
        db_.append(QStringLiteral("Podnik"),
                   {{"Podnik", "Firma \"Elektro\" s.r.o."}, {"E-mail", "b@x.cz"}});
        db_.append(QStringLiteral("Podnik"), {{"Podnik", "O'Brien"}, {"E-mail", "a@x.cz"}});

        const auto entry = [&](const char* done, QDate date, const char* time,
                               const char* subject) {
            db_.append(QStringLiteral("Diář"),
                       {{"Vyřízeno", done}, {"Datum", date}, {"Čas", time}, {"Předmět", subject}});
        };
        // The afternoon entry goes in before the morning one of the same day, so a sort by date
        // alone would not be enough to give the expected ráno, odpoledne.
        entry("NE", QDate(2026, 12, 12), "14:00", "odpoledne");
        entry("NE", QDate(2026, 12, 12), "08:30", "ráno");
        entry("ANO", QDate(2026, 12, 1), "09:00", "hotovo");
        entry("NE", QDate(2027, 1, 5), "10:00", "příští rok");
        entry("NE", QDate(1999, 12, 31), "10:00", "staré");
    }

    void cleanupTestCase() { today_.reset(); }

    // Each expected string is one record, its fields joined by |, in the form the values are shown
    // in: 250,5 for a price, 10.5.1996 for a date.
    void rows_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("orders sorted by date, CR LF inside")
            << kSubjects + "\r\n ORDER BY Zakázky.Datum"
            << QStringList{"chata u lesa",        "Kontrola rozvaděče", "Revize hromosvodu",
                           "Sklad [A] *50%_off*", "Revize 2",           "Hala 7"};
        // The fixed today is 12 December 2026. Sklad, dated the 11th, is in, and Revize 2, dated
        // the 12th, is out.
        QTest::newRow("dates before Date(): today excluded")
            << kSubjects + " WHERE (([Zakázky]![Datum]<Date())) ORDER BY Zakázky.Datum"
            << QStringList{"chata u lesa", "Kontrola rozvaděče", "Revize hromosvodu",
                           "Sklad [A] *50%_off*"};
        // Both ends fall on a record: #1/1/00# is 1 January 2000, the date of chata u lesa, and
        // #11/24/03# is 24 November 2003, that of Revize hromosvodu. The field is also written
        // datum, in lower case.
        QTest::newRow("Between includes both ends, two-digit years")
            << kSubjects +
                   " WHERE (((Zakázky.datum) Between #1/1/00# And #11/24/03#)) ORDER BY "
                   "Zakázky.Datum"
            << QStringList{"chata u lesa", "Kontrola rozvaděče", "Revize hromosvodu"};
        // This case and the next fix where two-digit years turn: 29 is read as 2029, the year of
        // Hala 7, while 30 is read as 1930.
        QTest::newRow("year 29 is 2029")
            << kSubjects + " WHERE (((Zakázky.Datum) Between #12/31/29# And #12/31/29#))"
            << QStringList{"Hala 7"};
        // The range runs from 1930 to the end of 1999, and the earliest order is of 1 January
        // 2000, so nothing is found.
        QTest::newRow("year 30 is 1930")
            << kSubjects + " WHERE (((Zakázky.Datum) Between #1/1/30# And #12/31/99#))"
            << QStringList{};
        QTest::newRow("previous dates, four-digit year")
            << kSubjects +
                   " WHERE (((Zakázky.Předchozí) Between #5/10/1996# And #12/31/1999#)) ORDER BY "
                   "Zakázky.Předchozí"
            << QStringList{"Revize hromosvodu", "chata u lesa"};
        // Read as 5 March 2001, the date of Kontrola rozvaděče. Taken day first it would be 3 May,
        // and no order has that date.
        QTest::newRow("date equality, month first")
            << kSubjects + " WHERE Zakázky.Datum = #3/5/01#" << QStringList{"Kontrola rozvaděče"};
        QTest::newRow("Like contains, case ignored")
            << kSubjects +
                   "  WHERE (((Zakázky.Předmět_revize) Like \"*REVIZE*\")) Order By "
                   "Zakázky.Předmět_revize"
            << QStringList{"Revize 2", "Revize hromosvodu"};
        // # stands for one digit, so \"Revize #\" finds Revize 2 and not Revize hromosvodu.
        QTest::newRow("Like ? and #")
            << kSubjects + " WHERE Zakázky.Předmět_revize Like \"Revize #\""
            << QStringList{"Revize 2"};
        QTest::newRow("Like ? one character")
            << kSubjects + " WHERE Zakázky.Předmět_revize Like \"Hala ?\"" << QStringList{"Hala 7"};
        // The list leaves out first letters r, k and h in either case: both Revize, Kontrola and
        // Hala go, chata and Sklad stay.
        QTest::newRow("Like list negated")
            << kSubjects + " WHERE Zakázky.Předmět_revize Like \"[!rkh]*\""
            << QStringList{"chata u lesa", "Sklad [A] *50%_off*"};
        QTest::newRow("Like range") << kSubjects + " WHERE Zakázky.Předmět_revize Like \"[a-d]*\""
                                    << QStringList{"chata u lesa"};
        // A wildcard inside brackets stands for itself, so the pattern asks for the characters
        // *50% somewhere in the text.
        QTest::newRow("Like bracketed wildcards are literal")
            << kSubjects + " WHERE Zakázky.Předmět_revize Like \"*[*]50[%]*\""
            << QStringList{"Sklad [A] *50%_off*"};
        // If % were passed on to the engine as its own wildcard, this would find all six orders.
        QTest::newRow("Like % and _ are ordinary")
            << kSubjects + " WHERE Zakázky.Předmět_revize Like \"%\"" << QStringList{};
        QTest::newRow("Like unmatched [ is a character")
            << kSubjects + " WHERE Zakázky.Předmět_revize Like \"*[A*\""
            << QStringList{"Sklad [A] *50%_off*"};
        // [[] is a list holding only the opening bracket, and the ] after A has nothing to close
        // and is ordinary. The pattern therefore looks for [A].
        QTest::newRow("Like with [[] literal")
            << kSubjects + " WHERE Zakázky.Předmět_revize Like \"*[[]A]*\""
            << QStringList{"Sklad [A] *50%_off*"};
        // Sorted as text, 1000 would come before 12,3 and 99,99 would be last.
        QTest::newRow("prices sort as numbers")
            << "SELECT Zakázky.Cena FROM Zakázky ORDER BY Zakázky.Cena"
            << QStringList{"0", "12,3", "99,99", "250,5", "1000", "1500"};
        QTest::newRow("price compared with a number")
            << "SELECT Zakázky.Cena FROM Zakázky WHERE Zakázky.Cena < 100 ORDER BY Zakázky.Cena"
            << QStringList{"0", "12,3", "99,99"};
        // Three orders have no previous date. They come before 1996 as empty strings.
        QTest::newRow("empty values first")
            << "SELECT Zakázky.Předchozí FROM Zakázky ORDER BY Zakázky.Předchozí, Zakázky.ID"
            << QStringList{"", "", "", "10.5.1996", "31.12.1999", "1.1.2020"};
        QTest::newRow("= ignores case and trailing blanks")
            << kSubjects + " WHERE (((Zakázky.Podnik)=\"čez  \")) ORDER BY Zakázky.Datum"
            << QStringList{"Kontrola rozvaděče", "Sklad [A] *50%_off*"};
        QTest::newRow("= counts accents")
            << kSubjects + " WHERE (((Zakázky.Podnik)=\"CEZ\"))" << QStringList{};
        // Ch counts as a letter after h, so Chata follows Hora. Č, Ř, Š and Ž are letters of their
        // own after C, R, S and Z, while Á differs from A only when the rest is equal: Abeceda,
        // Ábel, alfa.
        QTest::newRow("Czech order: ch after h, háčky after their letters")
            << kCompanies +
                   " WHERE Podnik.[E-mail] Is Null And Podnik.Podnik <> \"Bez mailu\" ORDER BY "
                   "Podnik.Podnik"
            << QStringList{"Abeceda", "Ábel", "alfa", "Cihla", "Čedok", "Hora", "Chata",
                           "Ivan",    "Rak",  "Řeka", "Sova",  "Šachy", "Zet",  "Žal"};
        // The sort names the field without its table, unlike the condition before it.
        QTest::newRow("bracketed E-mail, header sort keeps the condition")
            << "SELECT Podnik.Podnik, Podnik.[E-mail] FROM Podnik WHERE Podnik.[E-mail] Like "
               "\"*@*\" Order By [E-mail]"
            << QStringList{"O'Brien|a@x.cz", "Firma \"Elektro\" s.r.o.|b@x.cz"};
        QTest::newRow("names in any letter case, Czech letters included")
            << "select ZAKÁZKY.PŘEDMĚT_REVIZE from zakázky where zakázky.PODNIK = \"cihelna\" "
               "order by zakázky.DATUM"
            << QStringList{"chata u lesa", "Revize 2"};
        // Gives every field in the table's order. The empty one before the ID is a field that the
        // fixture leaves unset.
        QTest::newRow("a table name alone")
            << "Diář"
            << QStringList{"NE|12.12.2026|14:00|odpoledne||1", "NE|12.12.2026|08:30|ráno||2",
                           "ANO|1.12.2026|09:00|hotovo||3", "NE|5.1.2027|10:00|příští rok||4",
                           "NE|31.12.1999|10:00|staré||5"};
        // Of the four entries marked NE, the one of 2027 and the one of 1999 fall outside the
        // range. The two of today are left, and their times decide the order.
        QTest::newRow("diary undone up to today, sorted by date and time")
            << "SELECT Diář.Předmět FROM Diář WHERE (([Diář]![Vyřízeno] Like \"NE\")) And "
               "(((Diář.datum) Between #01/01/00# And #12/12/26#)) ORDER BY Diář.Datum,Diář.Čas"
            << QStringList{"ráno", "odpoledne"};
        // Not applies to its bracket alone: hotovo comes from the negated part and ráno from the
        // time. Were Not to cover the Or as well, ráno would be missing.
        QTest::newRow("Or and Not") << "SELECT Diář.Předmět FROM Diář WHERE Not (Diář.Vyřízeno = "
                                       "\"NE\") Or Diář.Čas = \"08:30\" ORDER BY Diář.ID"
                                    << QStringList{"ráno", "hotovo"};
        QTest::newRow("descending order")
            << "SELECT Diář.Čas FROM Diář WHERE Diář.Datum = #12/12/2026# ORDER BY Diář.Čas DESC"
            << QStringList{"14:00", "08:30"};
    }

    void rows() {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        QCOMPARE(db_.rows(query), expected);
    }

    // Only a part of each message is compared, usually the word the user has to find in the query,
    // so the rest can be reworded freely.
    void errors_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("unknown field") << kCompanies + " ORDER BY Podnik.Jmeno"
                                       << "Jmeno";
        QTest::newRow("unknown table") << "SELECT X.Y FROM Sklad"
                                       << "Sklad";
        QTest::newRow("field of another table") << "SELECT Zakázky.Podnik FROM Podnik"
                                                << "Zakázky";
        // The quote before Elektro ends the string, and the one after it opens another that never
        // closes. The message has to say at which position.
        QTest::newRow("unterminated string: a bare quote in user text")
            << kCompanies + " WHERE (((Podnik.Podnik)=\"Firma \"Elektro\"))"
            << "pozici";
        QTest::newRow("impossible date") << kSubjects + " WHERE Zakázky.Datum = #13/45/03#"
                                         << "13/45/03";
        QTest::newRow("text where a date is compared")
            << kSubjects + " WHERE Zakázky.Datum = \"zítra\""
            << "zítra";
        QTest::newRow("trailing words") << kCompanies + " ORDER BY Podnik.Podnik nonsense"
                                        << "nonsense";
        QTest::newRow("incomplete") << "SELECT Podnik.Podnik FROM"
                                    << "neúplný";
        QTest::newRow("empty") << ""
                               << "neúplný";
        // Built from the inside out: first (ID = 1 And ID = 0), then (ID = 2 Or (ID = 1 And ID =
        // 0)), up to 150 levels. And and Or take turns so that the levels don't form one long
        // chain of the same operator, which longConditionsRun expects to work at any length.
        QString alternating = "ID = 0";
        for (int i = 0; i < 150; ++i)
            alternating =
                QStringLiteral("(ID = %1 %2 %3)").arg(i + 1).arg(i % 2 ? "Or" : "And", alternating);
        // The file engine's parser has a depth limit; the server's has room for these.
        if (!velinor::test::onServer())
            QTest::newRow("conditions nested too deep for the engine")
                << kSubjects + " WHERE " + alternating << "příliš složitý";
        // Expected on both engines, unlike the case above. Since 200 brackets run in
        // longConditionsRun, the limit lies between 200 and 5000.
        QTest::newRow("brackets nested thousands deep")
            << kSubjects + " WHERE " + QString(5000, u'(') + "ID = 1" + QString(5000, u')')
            << "vnořena";
    }

    void errors() {
        QFETCH(QString, query);
        QFETCH(QString, messagePart);
        try {
            db_.rows(query);
            // Reached only if the query did not throw. An exception of another type than DataError
            // is not caught here and fails the test too.
            QFAIL("the query ran");
        } catch (const DataError& e) {
            QVERIFY2(e.message().contains(messagePart), qPrintable(e.message()));
        }
    }

    void resultFieldsAreNamedWithoutTable() {
        RecordSource source;
        // The source needs its database and its query before Refresh, which makes the recordset
        // read below.
        source.setDatabase(velinor::data::Database::open(db_.address()));
        source.setRecordSource(kOrders);
        source.Refresh();
        Recordset& rs = source.recordset();
        QCOMPARE(rs.fieldCount(), 9);
        QCOMPARE(rs.Fields(0).name(), QStringLiteral("Předmět_revize"));
        QCOMPARE(rs.Fields(8).name(), QStringLiteral("ID"));
        // A field is found by name in any letter case, and a price keeps its kind in the result
        // instead of turning into text or a plain number.
        QCOMPARE(rs.Fields(QStringLiteral("cena")).kind(), FieldKind::Money);
    }

    // Long conditions run as the short ones do: chains of any length, runs of
    // NOT, brackets as deep as the limit allows.
    void longConditionsRun_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("found");
        QStringList ors, ands;
        // No order costs 10000 to 14999, so the Or chain finds only the two of ČEZ added at its
        // end. In the And chain i % 7 reaches 6 and no ID is above 6, so the four subjects with an
        // e remain.
        for (int i = 0; i < 5000; ++i) {
            ors << QStringLiteral("Zakázky.Cena = %1").arg(i + 10000);
            ands << QStringLiteral("(Zakázky.Předmět_revize Like \"*e*\" Or Zakázky.ID > %1)")
                        .arg(i % 7);
        }
        ors << "Zakázky.Podnik = \"ČEZ\"";
        QTest::newRow("5001 Or") << ors.join(" Or ") << 2;
        QTest::newRow("5000 And of Or") << ands.join(" And ") << 4;
        // Two orders cost less than 50. An odd number of NOT turns that into the other four, an
        // even number leaves the two, so the pair shows that none is lost or added.
        QTest::newRow("50001 NOT") << QString("NOT ").repeated(50001) + "Zakázky.Cena < 50" << 4;
        QTest::newRow("50000 NOT") << QString("NOT ").repeated(50000) + "Zakázky.Cena < 50" << 2;
        QTest::newRow("200 brackets")
            << QString(200, u'(') + "Zakázky.Cena < 100" + QString(200, u')') << 3;
    }
    void longConditionsRun() {
        QFETCH(QString, condition);
        QFETCH(int, found);
        QCOMPARE(db_.rows(kSubjects + " WHERE " + condition).size(), found);
    }

    void todayFollowsTheClock() {
        const QString query = kSubjects + " WHERE (([Zakázky]![Datum]<Date()))";
        QCOMPARE(db_.rows(query).size(), 4);
        // Moves today past the last order, of 31 December 2029, so the same query text goes from
        // four records to all six. A date worked out once and kept with the query would still give
        // four.
        ScopedToday later(QDate(2030, 1, 1));
        QCOMPARE(db_.rows(query).size(), 6);
    }
};

QTEST_GUILESS_MAIN(DialectTest)
#include "tst_dialect.moc"
