// The names the program's code uses are the schema's own: a field renamed
// in one place and not in the other fails here, not in a user's list.

#include <QtTest>

#include "data/Schema.h"
#include "records/Fields.h"

using namespace velinor;
namespace fields = velinor::records::fields;

class FieldsTest : public QObject {
    Q_OBJECT

    static bool inSchema(const QString& table, const QString& field) {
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
        namespace o = fields::orders;
        for (const QString* field :
             {&o::kSubject, &o::kDate, &o::kCompany, &o::kStreet, &o::kTown, &o::kPrice,
              &o::kPrevious, &o::kNextRevision, &o::kTakenOn, &o::kNote, &o::kKey})
            QTest::newRow(qPrintable(*field)) << o::kTable << *field;
        QTest::newRow("company name") << fields::companies::kTable << fields::companies::kName;
    }
    void everyNameIsTheSchemasOwn() {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QVERIFY2(inSchema(table, field), qPrintable(table + "." + field));
    }

    // A name that is not there is found out.
    void aWrongNameIsFoundOut() {
        QVERIFY(!inSchema(fields::orders::kTable, QStringLiteral("Cena ")));
        QVERIFY(!inSchema(fields::companies::kTable, fields::orders::kPrice));
    }
};

QTEST_GUILESS_MAIN(FieldsTest)
#include "tst_fields.moc"
