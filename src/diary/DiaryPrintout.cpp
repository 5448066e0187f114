/*
 * Prints the diary list by handing the shared list printing a page layout and a function that
 * prints one entry. That function writes the done state itself, since the stored flag has to
 * become words, and leaves date, time and subject to the table of positions.
 */
#include "DiaryPrintout.h"

#include "kinds/Diary.h"
#include "ui/printing/Printer.h"
#include "ui/printing/Printout.h"

namespace velinor::diary {

namespace diaryField = kinds::diary;

namespace {
// Four columns of values, no labels; the done state in words.
const std::vector<ui::PrintItem> kValues{
    {.text = {}, .field = diaryField::kDate, .size = 11, .x = 2200, .y = 0},
    {.text = {}, .field = diaryField::kTime, .size = 11, .x = 3500, .y = 0},
    {.text = {}, .field = diaryField::kSubject, .size = 11, .x = 5000, .y = 0},
};

const ui::ListPrintoutValues kList{.recordsPerPage = 29, .baseLineStep = 500};

void printEntry(ui::Printer& printer, const ui::RecordView& entry, int baseLine) {
    printer.setFontSize(11);
    const QString done = entry.value(diaryField::kDone).text();
    // Any other flag leaves the first column empty.
    if (done == QStringLiteral("ANO") || done == QStringLiteral("NE")) {
        // Both coordinates are set before the text is printed, at the left of the first value
        // column at 2200.
        printer.setCurrentX(1000);
        printer.setCurrentY(baseLine);
        printer.print(done == QStringLiteral("ANO") ? QStringLiteral("Vyřízeno")
                                                    : QStringLiteral("Nevyřízeno"));
    }
    ui::printItems(printer, entry, kValues, baseLine);
}
}  // namespace

void printDiary(ui::ListWindow& list) {
    ui::printList(list, kList, printEntry);
}

}  // namespace velinor::diary
