// The database file: the tables and fields the windows expect, keys the engine
// assigns, the empty file delivered beside the program, and databases made by
// an earlier program opened with every record as it was.

#include <QProcess>
#include <QtTest>

#include "TestDatabase.h"
#include "data/Database.h"
#include "data/RecordSource.h"
#include "data/Schema.h"

using namespace velinor::data;
using velinor::test::TestDatabase;

namespace {
QStringList describe(const Database& db) {
    QStringList out;
    for (const TableInfo& t : db.tables()) {
        QStringList fields;
        for (const ColumnInfo& c : t.columns) fields << c.name;
        out << t.name + ": " + fields.join(u',');
    }
    out.sort();
    return out;
}

const QStringList kTables = {
    "Adresář: Příjmení,Jméno,Ulice,Město,PSČ,Telefon,Mobil,Fax,E-mail,Poznámka,ID",
    "Diář: Vyřízeno,Datum,Čas,Předmět,Poznámka,ID",
    "Koš: ID,Tabulka,Klíč,Záznam,Smazal,Smazáno",
    "Podnik: Podnik,Ulice,Město,PSČ,Kontakt,Telefon,Fax,Mobil,E-mail,IČO,DIČ,Poznámka,ID",
    "Zakázky: "
    "Předmět_revize,Datum,Podnik,Ulice,Město,Cena,Předchozí,Poznámka,ID,Příští_revize,Převzato",
    "Zápisník: Předmět,Poznámka,ID",
};
}  // namespace

class SchemaTest : public QObject {
    Q_OBJECT

  private slots:
    void fiveTablesAndTheBinWithTheirFields() {
        TestDatabase db;
        const auto file = Database::open(db.address());
        QCOMPARE(describe(*file), kTables);
        const TableInfo* orders = file->findTable("zakázky");
        QVERIFY(orders);
        QCOMPARE(orders->columns[size_t(orders->findColumn("Cena"))].kind, FieldKind::Money);
        QCOMPARE(orders->columns[size_t(orders->findColumn("Předchozí"))].kind, FieldKind::Date);
        QVERIFY(orders->columns[size_t(orders->findColumn("ID"))].isKey);
    }

    void keysAreAssignedAndNeverReused() {
        TestDatabase db;
        db.append("Zápisník", {{"Předmět", "a"}});
        db.append("Zápisník", {{"Předmět", "b"}});
        QCOMPARE(db.rows("SELECT Zápisník.ID FROM Zápisník"), (QStringList{"1", "2"}));
        {
            RecordSource source;
            source.setDatabase(velinor::data::Database::open(db.address()));
            source.setRecordSource("Zápisník");
            source.Refresh();
            source.recordset().MoveLast();
            source.recordset().Delete();
        }
        db.append("Zápisník", {{"Předmět", "c"}});
        QCOMPARE(db.rows("SELECT Zápisník.ID, Zápisník.Předmět FROM Zápisník"),
                 (QStringList{"1|a", "3|c"}));
    }

    void anExistingFileIsNeverOverwritten() {
        VELINOR_FILE_ENGINE_ONLY();
        TestDatabase db;
        db.append("Zápisník", {{"Předmět", "drahocenný"}});
        QVERIFY(!createDatabaseFile(db.path()));
        QCOMPARE(db.rows("Zápisník").size(), 1);
    }

    // A file and a server database made by the program of December 2026
    // (tests/data/fixtures): opened by this one, every record reads as it
    // did then, and the database takes new records with its rules (the next
    // date of an order's revision).
    void aDatabaseOfDecember2026ReadsAsItDid() {
        TestDatabase db(TestDatabase::Contents::Nothing);
        const QDir fixtures(QStringLiteral(VELINOR_FIXTURES));
        if (velinor::test::onServer()) {
            QFile dump(fixtures.filePath("velinor-2026-12.sql"));
            QVERIFY(dump.open(QIODevice::ReadOnly));
            velinor::test::administerServer(QString::fromUtf8(dump.readAll()), db.serverDatabase());
        } else {
            QVERIFY(QFile::copy(fixtures.filePath("velinor-2026-12.mdb"), db.path()));
            QFile::setPermissions(db.path(), QFile::ReadOwner | QFile::WriteOwner);
        }
        const auto tool = [&](const QStringList& arguments, const QByteArray& input = {}) {
            QProcess run;
            run.start(VELINOR_QUERY, db.tool(arguments));
            run.write(input);
            run.closeWriteChannel();
            run.waitForFinished(60000);
            const QByteArray err = run.readAllStandardError();
            if (run.exitCode() != 0) qWarning("%s", err.constData());
            return run.exitCode() == 0 ? run.readAllStandardOutput() : QByteArray("FAILED");
        };
        const std::pair<QString, QString> lists[] = {{"Podnik", "companies"},
                                                     {"Zakázky", "orders"},
                                                     {"Adresář", "addresses"},
                                                     {"Diář", "diary"},
                                                     {"Zápisník", "notebook"}};
        for (const auto& [table, file] : lists) {
            QFile then(fixtures.filePath("velinor-2026-12." + file + ".tsv"));
            QVERIFY(then.open(QIODevice::ReadOnly));
            QCOMPARE(tool({QStringLiteral("SELECT * FROM %1 ORDER BY %1.ID").arg(table)}),
                     then.readAll());
        }
        QCOMPARE(tool({"--append", "Zakázky"},
                      "Předmět_revize\tDatum\tPodnik\n"
                      "Revize rozvaděče\t3.2.2030\tŽelezárny "
                      "Šťastný a.s.\n"),
                 QByteArray("Přidáno záznamů: 1\n"));
        QCOMPARE(tool({"SELECT Zakázky.ID, Zakázky.Převzato FROM Zakázky WHERE Zakázky.ID = 2"}),
                 QByteArray("ID\tPřevzato\n2\t3.2.2030\n"));
        QCOMPARE(tool({"SELECT Zakázky.ID FROM Zakázky WHERE Zakázky.ID > 3"}),
                 QByteArray("ID\n4\n"));
    }

    void deliveredFileBesideTheProgram() {
        VELINOR_FILE_ENGINE_ONLY();
        const QString delivered = QStringLiteral(VELINOR_APP_DIR "/velinor.mdb");
        QVERIFY2(QFile::exists(delivered), qPrintable(delivered));
        auto db = Database::open(delivered);
        QCOMPARE(describe(*db), kTables);
    }
};

QTEST_GUILESS_MAIN(SchemaTest)
#include "tst_schema.moc"
