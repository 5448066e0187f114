#include "CompanyPrintouts.h"

#include "ui/printing/Printout.h"

namespace velinor::companies {

namespace {

// A line of the company block: its y below the base line on the card and in
// the list, where they differ by the contact person's distance from the name.
struct CompanyLine {
    const char* label;
    const char* field;
    int size;
    int x;
    int yOnCard;
    int yInList;
    bool setsFontName = false;
};

const CompanyLine kBlock[] = {
    {"Podnik:   ", "Podnik", 14, 1000, 0, 0, true},
    {"Kontaktní osoba:   ", "Kontakt", 11, 1000, 500, 400},
    {"Ulice:   ", "Ulice", 11, 1000, 800, 700, true},
    {"Město:   ", "Město", 11, 4500, 800, 700},
    {"PSČ:   ", "PSČ", 11, 8000, 800, 700},
    {"Telefon:   ", "Telefon", 11, 1000, 1100, 1000},
    {"FAX:   ", "Fax", 11, 4500, 1100, 1000},
    {"Mobil:   ", "Mobil", 11, 8000, 1100, 1000},
    {"E-mail:   ", "E-mail", 11, 1000, 1400, 1300},
    {"IČO:   ", "IČO", 11, 4500, 1400, 1300},
    {"DIČ:   ", "DIČ", 11, 8000, 1400, 1300},
};

std::vector<ui::PrintItem> layout(bool card) {
    std::vector<ui::PrintItem> items;
    for (const CompanyLine& line : kBlock)
        items.push_back({.text = QString::fromUtf8(line.label),
                         .field = QString::fromUtf8(line.field),
                         .size = line.size,
                         .x = line.x,
                         .y = card ? line.yOnCard : line.yInList,
                         .setsFontName = line.setsFontName});
    return items;
}

const ui::ListPrintoutValues kList{.recordsPerPage = 7, .baseLineStep = 2000};

}  // namespace

void printCompanyCard(ui::ListWindow& list) {
    static const std::vector<ui::PrintItem> card = layout(true);
    ui::printCard(list, [](ui::Printer& printer, const ui::RecordView& company, int baseLine) {
        ui::printItems(printer, company, card, baseLine);
    });
}

void printCompanyList(ui::ListWindow& list) {
    static const std::vector<ui::PrintItem> block = layout(false);
    ui::printList(list, kList,
                  [](ui::Printer& printer, const ui::RecordView& company, int baseLine) {
                      ui::printItems(printer, company, block, baseLine);
                  });
}

}  // namespace velinor::companies
