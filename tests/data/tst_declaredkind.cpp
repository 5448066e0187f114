// A kind of record declared only here, as the next kinds will be: a header
// (since version 2, a field added by version 3) and its rows (since 3). The
// program's steps make it on either engine as a new database has it, its
// records go with a copy and a backup, and the rules of its references hold
// for what is added.

#include <QProcess>
#include <QtTest>

#include "TestDatabase.h"
#include "data/DataError.h"
#include "data/Database.h"
#include "data/DatabaseCopy.h"
#include "data/FileBackup.h"
#include "data/Migrations.h"
#include "kinds/Catalogue.h"
#include "records/AddingRules.h"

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

    // A backup counts its records and a copy onto a server carries them.
    void aBackupAndACopyCarryIt() {
        TestDatabase db;
        db.append("Zkouška", {{"Název", "Rozvaděč R1"}});
        for (const char* place : {"zásuvka 1", "zásuvka 2"})
            db.append("Zkouška_řádky",
                      {{"Zkouška", qint64(1)}, {"Místo", place}, {"Výsledek", "vyhovuje"}});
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
        QCOMPARE(empty.rows("SELECT Zkouška_řádky.Místo, Zkouška_řádky.Výsledek FROM "
                            "Zkouška_řádky ORDER BY Zkouška_řádky.ID"),
                 (QStringList{"zásuvka 1|vyhovuje", "zásuvka 2|vyhovuje"}));
    }
};

QTEST_GUILESS_MAIN(DeclaredKindTest)
#include "tst_declaredkind.moc"
