/*
 * Runs the print jobs for a whole list, a single record and a free page against the abstract
 * Printer. Each job asks createPrinter() for a printer, ends quietly when it gets none, shows that
 * it is busy, lets a callback print the content and closes with endDoc(). An exception on the way
 * leads to failed(), which logs it, gives the job up and tells the user. The printer keeps font,
 * size and position from call to call, so whatever prints next has to set what it depends on.
 */
#include "Printout.h"

#include <QPointer>
#include <memory>

#include "Printer.h"
#include "data/Clock.h"
#include "data/Recordset.h"
#include "ui/lists/ListWindow.h"
#include "ui/services/Busy.h"
#include "ui/services/ErrorBox.h"
#include "ui/services/MessageBox.h"

namespace velinor::ui {

namespace {

const QString kBusyCaption = QStringLiteral("ČEKEJTE, PROBÍHÁ TISK");

// The recordset is asked for its count only when there is one. Callers run this test before their
// try block, so an exception from it reaches their own caller.
bool nothingToPrint(ListWindow& list) {
    const bool empty = !list.dataSource().hasRecordset() || list.recordset().RecordCount() == 0;
    if (empty)
        messageBox(&list, QStringLiteral("Není co tisknout."), QStringLiteral("Chyba"),
                   BoxIcon::Warning);
    return empty;
}

// What a list's printout is called where it is saved: the list's caption
// without its explanation in brackets, and the day.
QString documentName(const ListWindow& list) {
    // The caption is cut at the first space and opening bracket: "Seznam zakázek (otevřené)" on 14
    // December 2026 gives "Seznam zakázek 2026-12-14".
    return list.values().caption.section(QStringLiteral(" ("), 0, 0).trimmed() + u' ' +
           data::Clock::today().toString(Qt::ISODate);
}

// A card is called after its record: "Zakázka 17 – Revize hromosvodu".
QString cardName(const ListWindow& list) {
    const QString noun = list.values().recordName;
    if (noun.isEmpty()) return documentName(list);
    QString name = noun;
    const data::Recordset& records = list.recordset();
    // A list without an ID field, or a record whose ID is null, just leaves the number out of the
    // name.
    if (const int key = records.fieldIndex(QStringLiteral("ID")); key >= 0) {
        const data::Value id = records.valueAt(records.AbsolutePosition(), key);
        if (!id.isNull()) name += u' ' + id.toText();
    }
    if (const QString shown = list.currentRecordAsShown().section(QStringLiteral(", "), 0, 0);
        !shown.isEmpty())
        name += QStringLiteral(" – ") + shown;
    return name;
}

void busy(ListWindow& list) {
    list.setWindowTitle(kBusyCaption);
    hourglass(&list);
    doEvents();
}

// The title comes from the list's values, not from what busy() replaced, so this is also right
// after a failure that came before busy().
void idle(ListWindow& list) {
    list.setWindowTitle(list.values().caption);
    defaultPointer(&list);
}

// The opening mark of every job, in the printout's first size.
void setUp(Printer& printer, int size) {
    printer.setFontName(kPrintFont);
    // Set ahead of the first print, because that print starts the job and QtPrinter reads the
    // orientation only then.
    printer.setPortrait();
    printer.setFontSize(size);
    printer.setCurrentX(0);
    printer.setCurrentY(0);
    printer.print(QStringLiteral("."));
}

void pageNumberLine(Printer& printer, int page) {
    printer.setFontSize(11);
    printer.setCurrentX(5500);
    printer.setCurrentY(500);
    printer.print(QStringLiteral("- Strana  ") + QString::number(page) + QStringLiteral(" -"));
}

// A job that failed is given up and told about.
void failed(QWidget& window, Printer* printer, const std::exception& error) {
    logError(&window, QStringLiteral("print"), error);
    if (printer) {
        // A second failure while giving up is swallowed, so the user still hears about the first
        // one. The printer is null when creating it was what failed.
        try {
            printer->killDoc();
        } catch (...) {
        }
    }
    // A broken connection or another writer is said as such, not as a fault of printing.
    if (problemBox(&window, error)) return;
    messageBox(&window, QStringLiteral("Neočekávaná chyba tisku"), QStringLiteral("Chyba!"),
               BoxIcon::Error);
}

// Any failure of a list's printout after the nothing-to-print test ends here.
void failed(ListWindow& list, Printer* printer, const std::exception& error) {
    idle(list);
    // The cast selects the overload for plain widgets; without it this function would call itself
    // without end.
    failed(static_cast<QWidget&>(list), printer, error);
}

}  // namespace

void printItems(Printer& printer, const std::function<data::Value(const QString&)>& value,
                const std::vector<PrintItem>& layout, int baseLine) {
    for (const PrintItem& item : layout) {
        if (item.setsFontName) printer.setFontName(kPrintFont);
        printer.setFontSize(item.size);
        printer.setCurrentX(item.x);
        // In a list with a base line step of 2500, an item with y 300 lands at 1300 for the first
        // record and at 3800 for the second.
        printer.setCurrentY(baseLine + item.y);
        QString text = item.text;
        if (!item.field.isEmpty()) text += value(item.field).toText();
        // The joiner is added whenever a second field is named, even if that field's text is
        // empty.
        if (!item.field2.isEmpty()) text += item.joiner + value(item.field2).toText();
        printer.print(text);
    }
}

void printItems(Printer& printer, const RecordView& record, const std::vector<PrintItem>& layout,
                int baseLine) {
    printItems(
        printer, [&record](const QString& field) { return record.value(field); }, layout, baseLine);
}

// True covers a card that was printed, declined or failed; only an empty list gives false.
bool printCard(ListWindow& list, const PrintRecord& printRecord) {
    if (nothingToPrint(list)) return false;
    std::unique_ptr<Printer> printer;
    try {
        printer = createPrinter(&list, cardName(list));
        if (!printer) return true;  // the user chose not to print
        busy(list);
        setUp(*printer, 14);
        printRecord(*printer, currentRecord(list), 1000);
        printer->endDoc();
        idle(list);
    } catch (const std::exception& error) {
        failed(list, printer.get(), error);
    }
    return true;
}

void printList(ListWindow& list, const ListPrintoutValues& values, const PrintRecord& printRecord) {
    if (nothingToPrint(list)) return;
    // The window can go away during the walk. This pointer turns null when the window is
    // destroyed, so the steps after the walk ask it before they touch the list.
    QPointer<ListWindow> window(&list);
    std::unique_ptr<Printer> printer;
    try {
        printer = createPrinter(&list, documentName(list));
        if (!printer) return;
        busy(list);
        setUp(*printer, 11);
        int page = 1;
        pageNumberLine(*printer, page);
        // Plain ints: a list of any length prints.
        int baseLine = 1000;
        int onPage = 0;
        const WalkEnd end = walkShownRecords(list, [&](const RecordView& record) {
            // The callback may have left another font behind, so each record starts from the
            // common one.
            printer->setFontName(kPrintFont);
            printRecord(*printer, record, baseLine);
            ++onPage;
            baseLine += values.baseLineStep;
            // With 4 records to a page and a step of 2500 the base lines are 1000, 3500, 6000 and
            // 8500; then the page changes and the count starts again at 1000.
            if (onPage == values.recordsPerPage) {
                printer->newPage();
                pageNumberLine(*printer, ++page);
                baseLine = 1000;
                onPage = 0;
            }
        });
        if (end == WalkEnd::Stopped) {
            // The window was closed while printing: the job is given up.
            printer->killDoc();
            if (window) idle(*window);
            return;
        }
        printer->endDoc();
        idle(list);
    } catch (const std::exception& error) {
        // With the window gone there is nobody to tell, and the printer is only destroyed, which
        // for QtPrinter drops an unfinished job.
        if (window) failed(*window, printer.get(), error);
    }
}

// Unlike the list printouts this prints no opening mark and sets no size or position, so fillPage
// has to set both before its first text. The first thing it prints or draws starts the job.
void printPage(QWidget& window, const QString& documentTitle,
               const std::function<void(Printer&)>& fillPage) {
    std::unique_ptr<Printer> printer;
    try {
        printer = createPrinter(&window,
                                documentTitle + u' ' + data::Clock::today().toString(Qt::ISODate));
        if (!printer) return;
        hourglass(&window);
        printer->setFontName(kPrintFont);
        printer->setPortrait();
        fillPage(*printer);
        printer->endDoc();
        defaultPointer(&window);
    } catch (const std::exception& error) {
        defaultPointer(&window);
        failed(window, printer.get(), error);
    }
}

}  // namespace velinor::ui
