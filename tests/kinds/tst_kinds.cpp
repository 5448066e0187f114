// The kinds of record as declared: the program's five hold together, and a
// declaration naming what is not there is refused before any table is made
// of it.

#include <QtTest>

#include "kinds/Catalogue.h"
#include "kinds/Companies.h"
#include "kinds/Orders.h"

using namespace velinor::kinds;

namespace {
// A header with rows of three kinds of field, as the next kinds will be.
std::vector<Kind> reportAndRows() {
    // The kind the rows refer to. It has to be in the vector with them, or their reference would
    // name no known kind.
    Kind report{.table = "Zkouška",
                .listName = "Zkoušky",
                .recordName = "Zkouška",
                .fields = {{"Název", FieldType::Text}, {"ID", FieldType::Key}},
                .namingField = "Název"};
    // The faults below reach the fields by index: 0 the reference, 1 the decimal, 2 the choice, 3
    // the key. The parent link names the parent's table and the field that refers to it; both are
    // "Zkouška" here.
    Kind row{.table = "Zkouška_řádky",
             .listName = "Řádky zkoušek",
             .recordName = "Řádek zkoušky",
             .fields = {{.name = "Zkouška", .type = FieldType::Reference, .references = "Zkouška"},
                        {.name = "Odpor",
                         .type = FieldType::Decimal,
                         .decimals = 2,
                         .unit = QStringLiteral("MΩ")},
                        {.name = "Výsledek",
                         .type = FieldType::Choice,
                         .choices = {"vyhovuje", "nevyhovuje"}},
                        {"ID", FieldType::Key}},
             .parent = ParentLink{"Zkouška", "Zkouška"}};
    return {report, row};
}
}  // namespace

// Checks declarations alone, without database or window: first the catalogue as it stands, then
// one sound declaration broken in seven ways.
class KindsTest : public QObject {
    Q_OBJECT

  private slots:
    void theProgramsKindsHoldTogether() {
        for (const Kind& kind : catalogue())
            QVERIFY2(declarationFaults(kind, catalogue()).isEmpty(),
                     qPrintable(declarationFaults(kind, catalogue()).join("; ")));
        QCOMPARE(catalogue().size(), size_t(5));
        // A reference holds the table name of the other kind, which is how the two declarations
        // are tied together.
        QCOMPARE(findKind("zakázky")->field(orders::kCompany)->references, companies::kTable);
        QCOMPARE(findKind(orders::kTable)->field(orders::kNextRevision)->shownCaption(),
                 QStringLiteral("Příští revize"));
        // Kinds are found by table; the singular finds none and gives a null result.
        QVERIFY(!findKind("Zakázka"));
    }

    void aFaultyDeclarationIsSaid_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("said");
        const QStringList faults = {
            "Zkouška_řádky.Odpor: decimals and a unit belong to a decimal",
            "Zkouška_řádky: the parent's link is a reference to the parent",
            "Zkouška_řádky.Zkouška: refers to no kind Zkoušky",
            "Zkouška_řádky: one key, not 2",
            "Zkouška_řádky_Nic: no field Nic",
            "Zkouška_řádky.Výsledek: choices belong to a choice, and a choice has them",
            "Zkouška_řádky.Odpor: declared twice",
        };
        // The index k is the case number in the switch below, so the order of the texts and that
        // of the cases have to change together.
        for (int k = 0; k < int(faults.size()); ++k)
            QTest::newRow(qPrintable(faults[k])) << k << faults[k];
    }
    void aFaultyDeclarationIsSaid() {
        QFETCH(int, fault);
        QFETCH(QString, said);
        std::vector<Kind> kinds = reportAndRows();
        // The unbroken declaration must have no faults, otherwise the one found later would prove
        // nothing.
        QVERIFY2(declarationFaults(kinds[1], kinds).isEmpty(),
                 qPrintable(declarationFaults(kinds[1], kinds).join("; ")));
        // A reference into `kinds`, so the change is seen both in the kind checked and in the set
        // it is checked against.
        Kind& row = kinds[1];
        switch (fault) {
            case 0:
                // The 2 decimals and the unit stay behind on a field that is now an integer.
                row.fields[1].type = FieldType::Integer;
                break;
            case 1:
                row.parent->field = "Odpor";
                break;
            case 2:
                // The parent's list name in place of its table name.
                row.fields[0].references = "Zkoušky";
                break;
            case 3:
                row.fields.push_back({"Klíč", FieldType::Key});
                break;
            case 4:
                row.indexes.push_back({"Zkouška_řádky_Nic", {"Nic"}});
                break;
            case 5:
                row.fields[2].choices.clear();
                break;
            case 6:
                // A vector may be given a copy of its own element, even when it has to grow.
                row.fields.push_back(row.fields[1]);
                break;
        }
        // Looks for the text among the faults, as one change may cause several.
        QVERIFY2(declarationFaults(row, kinds).contains(said),
                 qPrintable(declarationFaults(row, kinds).join("; ")));
        // … and the catalogue takes it not.
        const size_t before = catalogue().size();
        // The catalogue is shared by the whole program, so a refused kind must leave no trace in
        // it.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, declareKind(row));
        QCOMPARE(catalogue().size(), before);
    }
};

QTEST_GUILESS_MAIN(KindsTest)
#include "tst_kinds.moc"
