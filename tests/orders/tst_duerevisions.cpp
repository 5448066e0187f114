// Revisions coming due: the next revision offered from the order's dates, the
// selection of what falls due, its count for the reminder against a direct
// query, and an older database given the new field; on either engine.

#include <QtTest>

#include "TestDatabase.h"
#include "data/Clock.h"
#include "data/Database.h"
#include "data/Migrations.h"
#include "data/RecordSource.h"
#include "data/Schema.h"
#include "orders/DueRevisions.h"
#include "orders/OrderQueries.h"

using namespace velinor;
using velinor::test::TestDatabase;

namespace {
const QDate kToday(2026, 12, 13);

// An order of a case: company, subject, its date and its next revision.
struct Order {
    QString company;
    QString subject;
    QDate date;
    QDate next;  // invalid: none
};
using Orders = std::vector<Order>;

void appendOrders(TestDatabase& db, const Orders& orders) {
    for (const Order& o : orders) {
        test::FieldValues fields{
            {"Podnik", o.company}, {"Předmět_revize", o.subject}, {"Datum", o.date}};
        if (o.next.isValid()) fields.push_back({"Příští_revize", o.next});
        db.append("Zakázky", fields);
    }
}

QStringList shownOrders(const TestDatabase& db, const QString& text) {
    data::RecordSource source;
    source.setDatabase(velinor::data::Database::open(db.address()));
    source.setRecordSource(text);
    source.Refresh();
    data::Recordset& rs = source.recordset();
    QStringList shown;
    for (int row = 0; row < rs.RecordCount(); ++row)
        shown << rs.valueAt(row, rs.fieldIndex("Podnik")).text() + u'/' +
                     rs.valueAt(row, rs.fieldIndex("Předmět_revize")).text() + u'/' +
                     rs.valueAt(row, rs.fieldIndex("Příští_revize")).toText();
    return shown;
}
}  // namespace

Q_DECLARE_METATYPE(std::optional<QDate>)
Q_DECLARE_METATYPE(Orders)

class DueRevisionsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { data::Database::setDurableCommits(false); }

    void offeredNextRevision_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<std::optional<QDate>>("previous");
        QTest::addColumn<std::optional<QDate>>("offered");
        using D = std::optional<QDate>;
        QTest::newRow("no previous revision") << QDate(2026, 5, 4) << D() << D();
        QTest::newRow("previous after this one")
            << QDate(2026, 5, 4) << D(QDate(2026, 6, 1)) << D();
        QTest::newRow("the same day") << QDate(2026, 5, 4) << D(QDate(2026, 5, 4)) << D();
        QTest::newRow("three years")
            << QDate(2026, 5, 4) << D(QDate(2023, 5, 4)) << D(QDate(2029, 5, 4));
        QTest::newRow("a leap day, years later")
            << QDate(2023, 2, 28) << D(QDate(2020, 2, 29)) << D(QDate(2026, 2, 28));
        // A year and a day is no whole number of months: it counts in days.
        QTest::newRow("onto a leap day")
            << QDate(2024, 2, 29) << D(QDate(2023, 2, 28)) << D(QDate(2025, 3, 1));
        QTest::newRow("a month from a month's end")
            << QDate(2024, 2, 29) << D(QDate(2024, 1, 31)) << D(QDate(2024, 3, 29));
        QTest::newRow("over a year's end")
            << QDate(2027, 1, 15) << D(QDate(2026, 12, 15)) << D(QDate(2027, 2, 15));
        QTest::newRow("not whole months: days")
            << QDate(2026, 3, 10) << D(QDate(2026, 3, 1)) << D(QDate(2026, 3, 19));
    }
    void offeredNextRevision() {
        QFETCH(QDate, date);
        QFETCH(std::optional<QDate>, previous);
        QFETCH(std::optional<QDate>, offered);
        QCOMPARE(orders::offeredNextRevision(date, previous), offered);
    }

    // What falls due: the next revision within the days ahead or passed, of
    // an order no later order of the same company and subject has taken on;
    // soonest first.
    void theSelection_data() {
        QTest::addColumn<Orders>("orders");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("passed, soon, later, none")
            << Orders{{"Alfa", "Hromosvod", QDate(2023, 1, 5), QDate(2026, 1, 5)},
                      {"Beta", "Hromosvod", QDate(2023, 12, 20), QDate(2026, 12, 20)},
                      {"Gama", "Hromosvod", QDate(2024, 6, 1), QDate(2027, 6, 1)},
                      {"Delta", "Hromosvod", QDate(2025, 1, 1), QDate()}}
            << QStringList{"Alfa/Hromosvod/5.1.2026", "Beta/Hromosvod/20.12.2026"};
        QTest::newRow("the horizon's edges")
            << Orders{{"Alfa", "Rozvaděč", QDate(2025, 1, 1), QDate(2027, 1, 12)},
                      {"Beta", "Rozvaděč", QDate(2025, 1, 1), QDate(2027, 1, 13)},
                      {"Gama", "Rozvaděč", QDate(2025, 1, 1), kToday},
                      {"Delta", "Rozvaděč", QDate(2025, 1, 1), QDate(2027, 1, 14)}}
            << QStringList{"Gama/Rozvaděč/13.12.2026", "Alfa/Rozvaděč/12.1.2027",
                           "Beta/Rozvaděč/13.1.2027"};
        QTest::newRow("taken on by a later order")
            << Orders{{"Alfa", "Hromosvod", QDate(2023, 1, 5), QDate(2026, 1, 5)},
                      {"Alfa", "Hromosvod", QDate(2026, 1, 7), QDate(2029, 1, 7)},
                      // another subject, another company: not taken on
                      {"Alfa", "Rozvaděč", QDate(2023, 1, 5), QDate(2026, 1, 5)},
                      {"Beta", "Hromosvod", QDate(2023, 1, 5), QDate(2026, 1, 5)},
                      // an earlier order of the same pair takes nothing on
                      {"Beta", "Hromosvod", QDate(2020, 1, 5), QDate(2023, 1, 5)}}
            << QStringList{"Alfa/Rozvaděč/5.1.2026", "Beta/Hromosvod/5.1.2026"};
        QTest::newRow("a later order without a next revision still takes it on")
            << Orders{{"Alfa", "Hromosvod", QDate(2023, 1, 5), QDate(2026, 1, 5)},
                      {"Alfa", "Hromosvod", QDate(2026, 1, 7), QDate()}}
            << QStringList{};
    }
    void theSelection() {
        QFETCH(Orders, orders);
        QFETCH(QStringList, shown);
        data::ScopedToday today(kToday);
        TestDatabase db;
        appendOrders(db, orders);
        QCOMPARE(
            shownOrders(db, orders::dueRevisionsText(kToday, 31) + orders::queries::dueSortClause),
            shown);
    }

    // The reminder's two numbers against a direct query of the engine.
    void theReminderCounts() {
        data::ScopedToday today(kToday);
        TestDatabase db;
        Orders fixture;
        for (int i = 0; i < 60; ++i)
            // 30 pairs of company and subject, the second order of each the later.
            fixture.push_back({QStringLiteral("Firma %1").arg(i % 15),
                               QStringLiteral("Revize %1").arg(i % 2),
                               QDate(2023, 1, 1).addDays(i * 13),
                               i % 7 == 0 ? QDate() : kToday.addDays((i % 20) * 4 - 40)});
        appendOrders(db, fixture);
        const auto direct = [&](int lastDay) {
            const QString date = db.dateSql(QString::number(kToday.addDays(lastDay).toJulianDay()));
            const QString text = db.address().isServer() ? "rtrim(%1.\"%2\")" : "%1.\"%2\"";
            const auto same = [&](const char* field) {
                return text.arg("l", QString::fromUtf8(field)) + " = " +
                       text.arg("z", QString::fromUtf8(field));
            };
            return db
                .value("SELECT count(*) FROM \"Zakázky\" z WHERE z.\"Příští_revize\" <= " + date +
                       " AND NOT EXISTS (SELECT 1 FROM \"Zakázky\" l WHERE l.\"Datum\" > "
                       "z.\"Datum\" AND " +
                       same("Podnik") + " AND " + same("Předmět_revize") + ")")
                .toInt();
        };
        const orders::DueCounts counts = orders::countDueRevisions(db.address(), kToday, 30);
        QCOMPARE(counts.overdue, direct(-1));
        QCOMPARE(counts.soon, direct(30) - direct(-1));
        QVERIFY(counts.overdue > 0 && counts.soon > 0);
        QCOMPARE(orders::reminderText(counts, 30),
                 QStringLiteral("K revizi do 30 dnů: %1, po termínu: %2")
                     .arg(counts.soon)
                     .arg(counts.overdue));
    }

    // A database of an older version gets the fields, their indexes and
    // what keeps Převzato when opened, in one go; its records stay as they
    // were, and an order already taken on is known as such.
    void anOlderDatabaseGetsTheFields() {
        TestDatabase db;
        const bool server = db.address().isServer();
        appendOrders(db, {{"Alfa", "Hromosvod", QDate(2023, 1, 5), QDate()},
                          {"Alfa", "Hromosvod", QDate(2026, 1, 7), QDate()},
                          {"Beta \"B\"", "Rozvaděč", QDate(2024, 2, 29), QDate()}});
        db.execute("UPDATE \"Zakázky\" SET \"Poznámka\" = 'první řádek\ndruhý'");
        {
            // In one request: one transaction, as the lock of the table needs.
            std::string drops;
            for (const std::string& drop :
                 (server ? data::serverSchema() : data::fileSchema()).dropTakenOnTriggersSql())
                drops += drop + ";";
            db.execute(QString::fromStdString(drops));
        }
        const QStringList added{"Zakázky_Příští_revize", "Zakázky_Příští_revize_nepřevzaté",
                                "Zakázky_Podnik_Předmět_revize_Datum"};
        for (const QString& index : added) db.execute("DROP INDEX \"" + index + "\"");
        // In one go: opening a database that lacks one of them adds it.
        db.execute(
            "ALTER TABLE \"Zakázky\" DROP COLUMN \"Příští_revize\"; "
            "ALTER TABLE \"Zakázky\" DROP COLUMN \"Převzato\"");
        db.forgetSchemaVersion();
        const QString firstFields =
            "SELECT Zakázky.Předmět_revize, Zakázky.Datum, Zakázky.Podnik, Zakázky.Ulice, "
            "Zakázky.Město, Zakázky.Cena, Zakázky.Předchozí, Zakázky.Poznámka, Zakázky.ID "
            "FROM Zakázky ORDER BY Zakázky.ID";
        const QStringList before = db.rows(firstFields);
        QCOMPARE(before.size(), 3);

        {
            auto upgraded = data::Database::openUnshared(db.address());
            for (const char* field : {"Příští_revize", "Převzato"})
                QVERIFY(upgraded->findTable("Zakázky")->findColumn(field) >= 0);
        }
        const QString names = "('" + added.join("', '") + "')";
        QCOMPARE(db.value(server ? "SELECT count(*) FROM pg_indexes WHERE indexname IN " + names
                                 : "SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND "
                                   "name IN " +
                                       names),
                 QString::number(added.size()));
        // The same records, none with a next revision, the first taken on.
        QCOMPARE(db.rows(firstFields), before);
        QCOMPARE(db.rows("SELECT Zakázky.Podnik, Zakázky.Příští_revize, Zakázky.Převzato FROM "
                         "Zakázky ORDER BY Zakázky.ID"),
                 (QStringList{"Alfa||7.1.2026", "Alfa||", "Beta \"B\"||"}));
        // It is kept from now on.
        appendOrders(db, {{"Beta \"B\"", "Rozvaděč", QDate(2026, 3, 1), QDate()}});
        QCOMPARE(db.rows("SELECT Zakázky.Převzato FROM Zakázky WHERE Zakázky.Datum = #2/29/2024#"),
                 QStringList{"1.3.2026"});
        // Opened again, nothing more is done.
        auto again = data::Database::openUnshared(db.address());
        QVERIFY(!again->migrate());
        QCOMPARE(again->schemaVersion(), data::currentSchemaVersion());
    }
};

QTEST_GUILESS_MAIN(DueRevisionsTest)
#include "tst_duerevisions.moc"
