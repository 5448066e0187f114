// The names the program's code uses are the schema's own: a field renamed
// in one place and not in the other fails here, not in a user's list.

#include <QtTest>

#include "data/Schema.h"
#include "records/Fields.h"

using namespace velinor;
namespace fields = velinor::records::fields;

// The data function makes one row of each name listed, and each row is looked up on its own, so
// one wrong name does not hide another.
class FieldsTest : public QObject {
    Q_OBJECT

    static bool inSchema(const QString& table, const QString& field) {
        // Both names are compared exactly, letter case and blanks included, and a field counts
        // only within its own table. An unknown table gives false like an unknown field.
        for (const data::SchemaTable& t : data::schemaTables())
            if (table == QString::fromUtf8(t.name))
                for (const data::SchemaColumn& c : t.columns)
                    if (field == QString::fromUtf8(c.name)) return true;
        return false;
    }

  private slots:
    void everyNameIsTheSchemasOwn_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        // The names are taken by pointer, so the list refers to the constants themselves without
        // copying them. The row is called table.field, which tells at once what failed.
        const auto rows = [](const QString& table, std::initializer_list<const QString*> names) {
            for (const QString* field : names)
                QTest::newRow(qPrintable(table + "." + *field)) << table << *field;
        };
        namespace c = fields::companies;
        // The lists are kept by hand: a constant added to a namespace is checked only once it is
        // added here too.
        rows(c::kTable,
             {&c::kName, &c::kStreet, &c::kTown, &c::kPostCode, &c::kContact, &c::kPhone, &c::kFax,
              &c::kMobile, &c::kEmail, &c::kCompanyId, &c::kVatId, &c::kNote, &c::kKey});
        namespace o = fields::orders;
        rows(o::kTable, {&o::kSubject, &o::kDate, &o::kCompany, &o::kStreet, &o::kTown, &o::kPrice,
                         &o::kPrevious, &o::kNextRevision, &o::kTakenOn, &o::kNote, &o::kKey});
        namespace a = fields::addresses;
        rows(a::kTable, {&a::kSurname, &a::kFirstName, &a::kStreet, &a::kTown, &a::kPostCode,
                         &a::kPhone, &a::kMobile, &a::kFax, &a::kEmail, &a::kNote, &a::kKey});
        namespace d = fields::diary;
        rows(d::kTable, {&d::kDone, &d::kDate, &d::kTime, &d::kSubject, &d::kNote, &d::kKey});
        namespace n = fields::notebook;
        rows(n::kTable, {&n::kSubject, &n::kNote, &n::kKey});
    }
    void everyNameIsTheSchemasOwn() {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QVERIFY2(inSchema(table, field), qPrintable(table + "." + field));
    }

    // A name that is not there is found out.
    void aWrongNameIsFoundOut() {
        // A single trailing blank is enough to make it another name.
        QVERIFY(!inSchema(fields::orders::kTable, QStringLiteral("Cena ")));
        // The price is a field of the orders, so this fails if the lookup ever ignores the table.
        QVERIFY(!inSchema(fields::companies::kTable, fields::orders::kPrice));
    }
};

QTEST_GUILESS_MAIN(FieldsTest)
#include "tst_fields.moc"
