// The database file: the tables and fields the windows expect, keys the engine
// assigns, and the empty file delivered beside the program.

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
