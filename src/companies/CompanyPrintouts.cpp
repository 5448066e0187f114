/*
 * Prints companies from the block in CompanyBlock, one as a card or the shown ones as a list.
 */
#include "CompanyPrintouts.h"

#include "CompanyBlock.h"
#include "ui/printing/Printout.h"

namespace velinor::companies {

namespace {

// Blocks start 2000 apart and their lowest line is at 1300, so one ends before the next begins.
const ui::ListPrintoutValues kList{.recordsPerPage = 7, .baseLineStep = 2000};

}  // namespace

void printCompanyCard(ui::ListWindow& list) {
    // The card's name stands a little apart from the lines under it.
    static const std::vector<ui::PrintItem> card = companyPrintBlock(0, 14, 100);
    ui::printCard(list, [](ui::Printer& printer, const ui::RecordView& company, int baseLine) {
        ui::printItems(printer, company, card, baseLine);
    });
}

void printCompanyList(ui::ListWindow& list) {
    // Built on the first call and then reused; being static, it needs no capture in the lambda.
    static const std::vector<ui::PrintItem> block = companyPrintBlock(0, 14);
    ui::printList(list, kList,
                  [](ui::Printer& printer, const ui::RecordView& company, int baseLine) {
                      ui::printItems(printer, company, block, baseLine);
                  });
}

}  // namespace velinor::companies
