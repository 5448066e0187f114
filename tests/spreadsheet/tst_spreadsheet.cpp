// Lists saved as spreadsheets: workbooks read back by openpyxl, CSV parsed
// here, the sheet-size refusal, and failures that leave no half file.

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

#include "SavedSheets.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "spreadsheet/Sheet.h"

using velinor::data::FieldKind;
using velinor::data::Money;
using velinor::data::Value;
namespace sheets = velinor::spreadsheet;

namespace {

// The table the format tests write: Czech letters, quotes, separators and line
// breaks in texts, values missing, a leap day, a date before 1900, prices
// below a crown and negative, and texts a spreadsheet would take for formulas.
const std::vector<sheets::SheetColumn> kColumns{{QStringLiteral("Předmět"), FieldKind::Text},
                                                {QStringLiteral("Datum"), FieldKind::Date},
                                                {QStringLiteral("Cena"), FieldKind::Money},
                                                {QStringLiteral("ID"), FieldKind::Integer},
                                                {QStringLiteral("Poznámka"), FieldKind::Text}};
const std::vector<std::vector<Value>> kRows{
    {QStringLiteral("Žluťoučký kůň úpěl"), QDate(2025, 2, 1), Money{123450}, 1,
     QStringLiteral("řádek 1\nřádek 2 \"v uvozovkách\"; se středníkem")},
    {QString(), Value(), Value(), 2, Value()},
    {QStringLiteral("=SUM(A1:A2)"), QDate(2024, 2, 29), Money{-5}, 3,
     QStringLiteral("+420 602 123 456")},
    {QStringLiteral("Stará"), QDate(1899, 12, 31), Money{0}, 4, QStringLiteral("  mezery  ")},
};

sheets::SheetSource tableOf(const std::vector<std::vector<Value>>& rows) {
    sheets::SheetSource sheet;
    sheet.title = QStringLiteral("Zkouška");
    sheet.columns = kColumns;
    sheet.rowCount = int(rows.size());
    sheet.value = [rows](int row, int column) { return rows[size_t(row)][size_t(column)]; };
    return sheet;
}

// Every entry of a folder, hidden ones too.
QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

class SpreadsheetTest : public QObject {
    Q_OBJECT

  private slots:
    void workbookKeepsTypesAndOrder() {
        velinor::data::ScopedToday today(QDate(2026, 3, 15));
        QTemporaryDir dir;
        const QString path = dir.filePath("seznam.xlsx");
        QCOMPARE(sheets::writeSheet(path, sheets::SheetFormat::Xlsx, tableOf(kRows)),
                 sheets::WriteEnd::Written);
        const QJsonObject book = velinor::test::readWorkbook(path);
        QCOMPARE(book["title"].toString(), QStringLiteral("Zkouška"));
        QCOMPARE(book["created"].toString(), QStringLiteral("2026-03-15"));
        QCOMPARE(book["sheets"].toInt(), 1);
        QCOMPARE(book["name"].toString(), QStringLiteral("Zkouška"));
        QCOMPARE(book["frozen"].toString(), QStringLiteral("A2"));

        const QJsonArray rows = book["rows"].toArray();
        QCOMPARE(rows.size(), 5);
        const auto at = [&](int row, int column) { return rows[row].toArray()[column].toObject(); };
        for (int c = 0; c < int(kColumns.size()); ++c) {
            QCOMPARE(at(0, c)["value"].toString(), kColumns[size_t(c)].caption);
            QVERIFY(at(0, c)["bold"].toBool());
            QVERIFY(!at(1, c)["bold"].toBool());
        }
        // Texts stay texts, formulas-to-be included; dates are dates in d.m.yyyy.
        QCOMPARE(at(1, 0)["value"].toString(), kRows[0][0].text());
        QCOMPARE(at(1, 4)["value"].toString(), kRows[0][4].text());
        QCOMPARE(at(3, 0)["type"].toString(), QStringLiteral("s"));
        QCOMPARE(at(3, 0)["value"].toString(), QStringLiteral("=SUM(A1:A2)"));
        QCOMPARE(at(3, 4)["value"].toString(), QStringLiteral("+420 602 123 456"));
        QCOMPARE(at(4, 4)["value"].toString(), QStringLiteral("  mezery  "));
        QCOMPARE(at(1, 1)["value"].toString(), QStringLiteral("2025-02-01"));
        QCOMPARE(at(1, 1)["format"].toString(), QStringLiteral("d.m.yyyy"));
        QCOMPARE(at(3, 1)["value"].toString(), QStringLiteral("2024-02-29"));
        // A workbook has no days before 1900: such a date is its text.
        QCOMPARE(at(4, 1)["value"].toString(), QStringLiteral("31.12.1899"));
        // Prices are numbers with two decimals and the currency.
        QCOMPARE(at(1, 2)["value"].toDouble(), 1234.5);
        QCOMPARE(at(3, 2)["value"].toDouble(), -0.05);
        QCOMPARE(at(4, 2)["value"].toDouble(), 0.0);
        QCOMPARE(at(4, 2)["type"].toString(), QStringLiteral("n"));
        QCOMPARE(at(1, 2)["format"].toString(), QStringLiteral("#,##0.00\\ \"Kč\""));
        for (int r = 1; r <= 4; ++r) QCOMPARE(at(r, 3)["value"].toInt(), r);
        // What has no value is an empty cell.
        for (int c : {0, 1, 2, 4})
            QVERIFY2(at(2, c)["value"].isNull(), qPrintable(QString::number(c)));

        // Widths fit the longest value (a note's longest line), within limits.
        const QJsonArray widths = book["widths"].toArray();
        QCOMPARE(widths.size(), 5);
        QVERIFY(widths[0].toDouble() >= kRows[0][0].text().size());
        QVERIFY(widths[3].toDouble() < widths[0].toDouble());
        QVERIFY(widths[4].toDouble() < kRows[0][4].text().size());
        QVERIFY(widths[4].toDouble() >=
                QStringLiteral("řádek 2 \"v uvozovkách\"; se středníkem").size());
    }

    void csvAsCzechSpreadsheetsReadIt() {
        QTemporaryDir dir;
        const QString path = dir.filePath("seznam.csv");
        QCOMPARE(sheets::formatOfFile(path), sheets::SheetFormat::Csv);
        QCOMPARE(sheets::formatOfFile(dir.filePath("seznam.XLSX")), sheets::SheetFormat::Xlsx);
        sheets::writeSheet(path, sheets::SheetFormat::Csv, tableOf(kRows));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.endsWith("\r\n"));
        const QList<QStringList> records = velinor::test::parseCsv(QString::fromUtf8(bytes.mid(3)));
        const QList<QStringList> expected{
            {"Předmět", "Datum", "Cena", "ID", "Poznámka"},
            {"Žluťoučký kůň úpěl", "1.2.2025", "1234,50", "1",
             "řádek 1\nřádek 2 \"v uvozovkách\"; se středníkem"},
            {"", "", "", "2", ""},
            // What a spreadsheet would run as a formula is kept a text.
            {"'=SUM(A1:A2)", "29.2.2024", "-0,05", "3", "'+420 602 123 456"},
            {"Stará", "31.12.1899", "0,00", "4", "  mezery  "},
        };
        QCOMPARE(records, expected);
    }

    void noRecordsIsTheHeaderAlone() {
        QTemporaryDir dir;
        sheets::writeSheet(dir.filePath("prazdny.xlsx"), sheets::SheetFormat::Xlsx, tableOf({}));
        const QJsonArray rows =
            velinor::test::readWorkbook(dir.filePath("prazdny.xlsx"))["rows"].toArray();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].toArray()[4].toObject()["value"].toString(), QStringLiteral("Poznámka"));

        sheets::writeSheet(dir.filePath("prazdny.csv"), sheets::SheetFormat::Csv, tableOf({}));
        QFile csv(dir.filePath("prazdny.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readAll(), QByteArray("\xEF\xBB\xBFPředmět;Datum;Cena;ID;Poznámka\r\n"));
    }

    void aListLongerThanASheetIsRefusedFirst() {
        QVERIFY(sheets::tooManyRowsMessage(sheets::kMaxSheetRows - 1).isEmpty());
        QVERIFY(!sheets::tooManyRowsMessage(sheets::kMaxSheetRows).isEmpty());
        QTemporaryDir dir;
        sheets::SheetSource sheet = tableOf(kRows);
        sheet.rowCount = sheets::kMaxSheetRows;
        int read = 0;
        sheet.value = [&](int, int) {
            ++read;
            return Value();
        };
        for (auto format : {sheets::SheetFormat::Xlsx, sheets::SheetFormat::Csv}) {
            try {
                sheets::writeSheet(dir.filePath("velky"), format, sheet);
                QFAIL("a sheet too long was written");
            } catch (const velinor::data::DataError& e) {
                QVERIFY2(e.message().contains("nejvýše"), qPrintable(e.message()));
            }
        }
        QCOMPARE(read, 0);
        QVERIFY(entriesOf(dir.path()).isEmpty());
    }

    // A write that fails or is stopped halfway leaves the file that was there
    // (or none) and nothing of its own.
    void aFailedWriteLeavesNoHalfFile_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("failure");
        QTest::newRow("workbook, a text too long for a cell")
            << int(sheets::SheetFormat::Xlsx) << QString("too long");
        QTest::newRow("workbook, stopped") << int(sheets::SheetFormat::Xlsx) << QString("stop");
        QTest::newRow("workbook, a record that cannot be read")
            << int(sheets::SheetFormat::Xlsx) << QString("read");
        QTest::newRow("CSV, stopped") << int(sheets::SheetFormat::Csv) << QString("stop");
        QTest::newRow("CSV, a missing folder")
            << int(sheets::SheetFormat::Csv) << QString("folder");
    }
    void aFailedWriteLeavesNoHalfFile() {
        QFETCH(int, format);
        QFETCH(QString, failure);
        QTemporaryDir dir;
        const QString path =
            failure == "folder" ? dir.filePath("neni/seznam") : dir.filePath("seznam");
        QFile old(dir.filePath("seznam"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("předchozí soubor");
        old.close();

        sheets::SheetSource sheet = tableOf(kRows);
        sheet.rowCount = 10000;
        sheet.value = [&](int row, int column) -> Value {
            if (failure == "too long" && row == 9000 && column == 4) return QString(40000, u'x');
            if (failure == "read" && row == 9000)
                throw velinor::data::DataError(QStringLiteral("Záznam nelze přečíst."));
            return kRows[size_t(row % 4)][size_t(column)];
        };
        if (failure == "stop") sheet.progress = [](int done) { return done < 8000; };
        bool failed = false;
        try {
            const auto end = sheets::writeSheet(path, sheets::SheetFormat(format), sheet);
            QCOMPARE(end, sheets::WriteEnd::Stopped);
        } catch (const velinor::data::DataError& e) {
            failed = true;
            const QString expected = failure == "folder" ? "neexistuje"
                                     : failure == "read" ? "nelze přečíst"
                                                         : "40000";
            QVERIFY2(e.message().contains(expected) || e.reason().contains(expected) ||
                         (failure == "too long" && e.message().contains("32767")),
                     qPrintable(e.message() + " / " + e.reason()));
        }
        QCOMPARE(failed, failure != "stop");
        QCOMPARE(entriesOf(dir.path()), QStringList{"seznam"});
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(old.readAll()), QStringLiteral("předchozí soubor"));
    }

    // A saved file replaces the one of that name whole, with the permissions
    // a new file gets.
    void aSavedFileReplacesTheOld() {
        QTemporaryDir dir;
        const QString path = dir.filePath("seznam.csv");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));
        old.close();
        sheets::writeSheet(path, sheets::SheetFormat::Csv, tableOf(kRows));
        QVERIFY(QFileInfo(path).size() < 1000);
        QVERIFY(QFileInfo(path).permissions() & QFile::ReadOwner);
        QVERIFY(QFileInfo(path).permissions() & QFile::WriteOwner);
        QCOMPARE(entriesOf(dir.path()), QStringList{"seznam.csv"});
    }
};

QTEST_GUILESS_MAIN(SpreadsheetTest)
#include "tst_spreadsheet.moc"
