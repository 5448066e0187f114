// A kind of record declared only here, as the next kinds will be: a header
// (since version 2, a field added by version 3) and its rows (since 3) of a
// text, a choice and a measured value of two places in MΩ. The program's
// steps make it on either engine as a new database has it, its records go
// with a copy, a backup and the bin, its values compare, sort and export as
// numbers, and the rules of its references hold for what is added.

#include <QProcess>
#include <QtTest>

#include "SavedSheets.h"
#include "TestDatabase.h"
#include "data/DataError.h"
#include "data/Database.h"
#include "data/DatabaseCopy.h"
#include "data/FileBackup.h"
#include "data/Migrations.h"
#include "data/RecordSource.h"
#include "data/Recordset.h"
#include "kinds/Catalogue.h"
#include "records/AddingRules.h"
#include "records/RecordBin.h"
#include "spreadsheet/RecordsetSheet.h"
#include "spreadsheet/Sheet.h"

using namespace velinor;
using velinor::test::TestDatabase;

namespace {
void declareTheTestKinds() {
    kinds::declareKind(
        {.table = "Zkouška",
         .listName = "Zkoušky",
         .recordName = "Zkouška",
         .fields = {{"Název", kinds::FieldType::Text},
                    {"Provedena", kinds::FieldType::Date},
                    {.name = "Poznámka", .type = kinds::FieldType::LongText, .since = 3},
                    {"ID", kinds::FieldType::Key}},
         .indexes = {{"Zkouška_Název", {"Název"}}},
         .namingField = "Název",
         .since = 2});
    kinds::declareKind({.table = "Zkouška_řádky",
                        .listName = "Řádky zkoušek",
                        .recordName = "Řádek zkoušky",
                        .fields = {{.name = "Zkouška",
                                    .type = kinds::FieldType::Reference,
                                    .references = "Zkouška"},
                                   {.name = "Místo", .type = kinds::FieldType::Text},
                                   {.name = "Odpor",
                                    .type = kinds::FieldType::Decimal,
                                    .decimals = 2,
                                    .unit = QStringLiteral("MΩ")},
                                   {.name = "Výsledek",
                                    .type = kinds::FieldType::Choice,
                                    .choices = {"vyhovuje", "nevyhovuje"}},
                                   {"ID", kinds::FieldType::Key}},
                        .indexes = {{"Zkouška_řádky_Zkouška", {"Zkouška"}}},
                        .parent = kinds::ParentLink{"Zkouška", "Zkouška"},
                        .since = 3});
}

void loadDecember2026(const TestDatabase& db) {
    const QDir fixtures(QStringLiteral(VELINOR_FIXTURES));
    if (test::onServer()) {
        QFile dump(fixtures.filePath("velinor-2026-12.sql"));
        QVERIFY(dump.open(QIODevice::ReadOnly));
        test::administerServer(QString::fromUtf8(dump.readAll()), db.serverDatabase());
    } else {
        QVERIFY(QFile::copy(fixtures.filePath("velinor-2026-12.mdb"), db.path()));
        QFile::setPermissions(db.path(), QFile::ReadOwner | QFile::WriteOwner);
    }
}
}  // namespace

class DeclaredKindTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { declareTheTestKinds(); }

    // From a database of before the numbers and from one of version 2, the
    // steps give exactly what a new database has; the rows' table tells
    // the open lists of its changes on a server.
    void theStepsMakeItAsANewDatabaseHasIt() {
        QCOMPARE(data::currentSchemaVersion(), 3);
        TestDatabase fresh;
        QCOMPARE(data::Database::openUnshared(fresh.address())->schemaVersion(), 3);
        TestDatabase old(TestDatabase::Contents::Nothing);
        loadDecember2026(old);
        QVERIFY(data::Database::openUnshared(old.address())->findTable("Zkouška_řádky"));
        QCOMPARE(old.schemaFingerprint(), fresh.schemaFingerprint());
        QCOMPARE(old.rows("SELECT Zkouška_řádky.ID FROM Zkouška_řádky"), QStringList());
        if (test::onServer())
            QCOMPARE(old.value("SELECT count(*) FROM pg_trigger WHERE tgname LIKE "
                               "'Zkouška_řádky_oznámení_%'"),
                     QStringLiteral("3"));
        else
            QCOMPARE(old.value("SELECT count(*) FROM sqlite_schema WHERE name = "
                               "'Zkouška_čitelně' AND sql LIKE '%Poznámka%'"),
                     QStringLiteral("1"));
    }

    // What is added names what exists: a row its test, which it needs.
    void aRowNeedsItsTest() {
        TestDatabase db;
        db.append("Zkouška", {{"Název", "Rozvaděč R1"}});
        const auto connection = data::Database::openUnshared(db.address());
        records::AddingRules rules(connection, kinds::kindOf("Zkouška_řádky"),
                                   {"Zkouška", "Místo"});
        QCOMPARE(rules.refusal({data::Value(qint64(1)), data::Value("zásuvka 1")}), QString());
        QCOMPARE(rules.refusal({data::Value(qint64(2)), data::Value("zásuvka 2")}),
                 QStringLiteral("pole Zkouška uvádí „2“, které v tabulce Zkouška není"));
        QCOMPARE(rules.refusal({data::Value(), data::Value("zásuvka 3")}),
                 QStringLiteral("záznam tabulky Zkouška_řádky patří k záznamu tabulky "
                                "Zkouška: pole Zkouška musí uvádět jeho ID"));
        records::AddingRules without(connection, kinds::kindOf("Zkouška_řádky"), {"Místo"});
        QVERIFY(!without.refusal({data::Value("zásuvka 4")}).isEmpty());
    }

    // A measured value is kept as typed, to its two places, compared and
    // sorted as a number, found by Like as it is shown, brought back whole
    // from the bin and saved in a workbook as a number.
    void aMeasuredValueIsANumberAsTyped() {
        TestDatabase db;
        db.append("Zkouška", {{"Název", "Rozvaděč R1"}});
        for (const char* ohms : {"0,4", "0.15", "10", "9", "0,1"})
            db.append("Zkouška_řádky", {{"Zkouška", qint64(1)}, {"Odpor", ohms}});
        QCOMPARE(db.rows("SELECT Zkouška_řádky.Odpor FROM Zkouška_řádky ORDER BY "
                         "Zkouška_řádky.Odpor DESC"),
                 (QStringList{"10,00", "9,00", "0,40", "0,15", "0,10"}));
        QCOMPARE(db.rows("SELECT Zkouška_řádky.Odpor FROM Zkouška_řádky WHERE "
                         "Zkouška_řádky.Odpor > 0.15 And Zkouška_řádky.Odpor < 9.5 ORDER BY "
                         "Zkouška_řádky.Odpor"),
                 (QStringList{"0,40", "9,00"}));
        QCOMPARE(db.rows("SELECT Zkouška_řádky.ID FROM Zkouška_řádky WHERE "
                         "Zkouška_řádky.Odpor = \"0,1\""),
                 QStringList{"5"});
        QCOMPARE(db.rows("SELECT Zkouška_řádky.Odpor FROM Zkouška_řádky WHERE "
                         "Zkouška_řádky.Odpor Like \"0,1*\" ORDER BY Zkouška_řádky.ID"),
                 (QStringList{"0,15", "0,10"}));
        // A value of more places than the field's is said, and nothing is added.
        try {
            db.append("Zkouška_řádky", {{"Zkouška", qint64(1)}, {"Odpor", "0,125"}});
            QFAIL("a value of three places was taken");
        } catch (const data::DataError& e) {
            QVERIFY2(e.message().contains(u"desetinných míst 2"), qPrintable(e.message()));
        }
        QCOMPARE(db.rows("SELECT Zkouška_řádky.ID FROM Zkouška_řádky").size(), 5);
        // Another program reads the file's view as people write the number.
        if (!test::onServer())
            QCOMPARE(db.value("SELECT group_concat(\"Odpor\", ' ') FROM "
                              "\"Zkouška_řádky_čitelně\""),
                     QStringLiteral("0,40 0,15 10,00 9,00 0,10"));

        const auto connection = data::Database::openUnshared(db.address());
        {
            data::RecordSource source;
            source.setDatabase(connection);
            source.setRecordSource(
                "SELECT Zkouška_řádky.Odpor FROM Zkouška_řádky ORDER BY "
                "Zkouška_řádky.ID");
            source.Refresh();
            QTemporaryDir dir;
            const QString path = dir.filePath("merení.xlsx");
            spreadsheet::writeSheet(path, spreadsheet::SheetFormat::Xlsx,
                                    spreadsheet::recordsetSheet(source.recordset(), "Měření"));
            const QJsonObject first =
                test::readWorkbook(path)["rows"].toArray()[1].toArray()[0].toObject();
            QCOMPARE(first["type"].toString(), QStringLiteral("n"));
            QCOMPARE(first["value"].toDouble(), 0.4);
            QCOMPARE(first["format"].toString(), QStringLiteral("0.00"));

            source.recordset().MoveFirst();
            source.recordset().Delete();
        }
        const records::RecordBin bin(connection);
        const auto deleted = bin.deleted("Zkouška_řádky");
        QCOMPARE(deleted.size(), size_t(1));
        QCOMPARE(deleted.front().field("Odpor"), data::Value(data::Decimal{40, 2}));
        bin.restore({deleted.front().entry});
        QCOMPARE(db.rows("SELECT Zkouška_řádky.ID, Zkouška_řádky.Odpor FROM Zkouška_řádky "
                         "WHERE Zkouška_řádky.ID = 1"),
                 QStringList{"1|0,40"});
    }

    // A test deleted goes to the bin with its rows, and comes back whole,
    // with its IDs; a row deleted on its own before stays in the bin.
    void aTestGoesToTheBinWithItsRowsAndComesBackWhole() {
        TestDatabase db;
        db.append("Zkouška", {{"Název", "Rozvaděč R1"}});
        db.append("Zkouška", {{"Název", "Rozvaděč R2"}});
        for (const auto& [test, place] : std::vector<std::pair<qint64, QString>>{
                 {1, "zásuvka 1"}, {1, "zásuvka 2"}, {1, "zásuvka 3"}, {2, "svítidlo"}})
            db.append("Zkouška_řádky", {{"Zkouška", test}, {"Místo", place}, {"Odpor", "0,5"}});
        const auto connection = data::Database::openUnshared(db.address());
        const auto deleteFirst = [&](const QString& query) {
            data::RecordSource source;
            source.setDatabase(connection);
            source.setRecordSource(query);
            source.Refresh();
            source.recordset().MoveFirst();
            source.recordset().Delete();
        };
        deleteFirst("SELECT * FROM Zkouška_řádky WHERE Zkouška_řádky.Místo = \"zásuvka 3\"");
        deleteFirst("SELECT * FROM Zkouška ORDER BY Zkouška.ID");
        QCOMPARE(db.rows("SELECT Zkouška_řádky.Místo FROM Zkouška_řádky"), QStringList{"svítidlo"});
        const records::RecordBin bin(connection);
        QCOMPARE(bin.count("Zkouška_řádky"), 3);
        const auto tests = bin.deleted("Zkouška");
        QCOMPARE(tests.size(), size_t(1));
        const records::RecordBin::Restored restored = bin.restore({tests.front().entry});
        QCOMPARE(restored.records, 3);
        QCOMPARE(db.rows("SELECT Zkouška_řádky.ID, Zkouška_řádky.Zkouška, Zkouška_řádky.Místo, "
                         "Zkouška_řádky.Odpor FROM Zkouška_řádky ORDER BY Zkouška_řádky.ID"),
                 (QStringList{"1|1|zásuvka 1|0,50", "2|1|zásuvka 2|0,50", "4|2|svítidlo|0,50"}));
        QCOMPARE(db.rows("SELECT Zkouška.ID, Zkouška.Název FROM Zkouška ORDER BY Zkouška.ID"),
                 (QStringList{"1|Rozvaděč R1", "2|Rozvaděč R2"}));
        QCOMPARE(bin.count("Zkouška_řádky"), 1);
        QCOMPARE(bin.deleted("Zkouška_řádky").front().field("Místo"), data::Value("zásuvka 3"));
    }

    // A backup counts its records and a copy onto a server carries them.
    void aBackupAndACopyCarryIt() {
        TestDatabase db;
        db.append("Zkouška", {{"Název", "Rozvaděč R1"}});
        for (const char* place : {"zásuvka 1", "zásuvka 2"})
            db.append("Zkouška_řádky", {{"Zkouška", qint64(1)},
                                        {"Místo", place},
                                        {"Odpor", "0,1"},
                                        {"Výsledek", "vyhovuje"}});
        QTemporaryDir dir;
        const QString backup = dir.filePath("zaloha.mdb");
        data::Database::open(db.address())->backupTo(backup);
        const auto counts = data::backupRecordCounts(backup);
        QVERIFY(std::find(counts.begin(), counts.end(),
                          std::pair<QString, qint64>("Zkouška_řádky", 2)) != counts.end());
        QVERIFY(std::find(counts.begin(), counts.end(), std::pair<QString, qint64>("Zkouška", 1)) !=
                counts.end());
        if (!test::onServer()) return;
        TestDatabase empty(TestDatabase::Contents::Nothing);
        data::copyFileToServer(backup, empty.address());
        QCOMPARE(empty.rows("SELECT Zkouška_řádky.Místo, Zkouška_řádky.Odpor, "
                            "Zkouška_řádky.Výsledek FROM Zkouška_řádky ORDER BY Zkouška_řádky.ID"),
                 (QStringList{"zásuvka 1|0,10|vyhovuje", "zásuvka 2|0,10|vyhovuje"}));
    }
};

QTEST_GUILESS_MAIN(DeclaredKindTest)
#include "tst_declaredkind.moc"
