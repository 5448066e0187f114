#include "AddressPrintouts.h"

#include "ui/printing/Printout.h"

namespace velinor::addresses {

namespace {
// The contact block below its base line; the card's base line is 1000.
const std::vector<ui::PrintItem> kContact{
    {.text = QStringLiteral("Jméno a příjmení:   "),
     .field = QStringLiteral("Jméno"),
     .joiner = QStringLiteral("  "),
     .field2 = QStringLiteral("Příjmení"),
     .size = 14,
     .x = 1000,
     .y = 0,
     .setsFontName = true},
    {.text = QStringLiteral("Ulice:   "),
     .field = QStringLiteral("Ulice"),
     .size = 11,
     .x = 1000,
     .y = 400,
     .setsFontName = true},
    {.text = QStringLiteral("Město:   "),
     .field = QStringLiteral("Město"),
     .size = 11,
     .x = 4500,
     .y = 400},
    {.text = QStringLiteral("PSČ:   "),
     .field = QStringLiteral("PSČ"),
     .size = 11,
     .x = 8000,
     .y = 400},
    {.text = QStringLiteral("Telefon:   "),
     .field = QStringLiteral("Telefon"),
     .size = 11,
     .x = 1000,
     .y = 700},
    {.text = QStringLiteral("FAX:   "),
     .field = QStringLiteral("Fax"),
     .size = 11,
     .x = 4500,
     .y = 700},
    {.text = QStringLiteral("Mobil:   "),
     .field = QStringLiteral("Mobil"),
     .size = 11,
     .x = 8000,
     .y = 700},
    {.text = QStringLiteral("E-mail:   "),
     .field = QStringLiteral("E-mail"),
     .size = 11,
     .x = 1000,
     .y = 1000},
};

const ui::ListPrintoutValues kList{.recordsPerPage = 10, .baseLineStep = 1400};

void printContact(ui::Printer& printer, const ui::RecordView& contact, int baseLine) {
    ui::printItems(printer, contact, kContact, baseLine);
}
}  // namespace

void printContactCard(ui::ListWindow& list) {
    ui::printCard(list, printContact);
}

void printContactList(ui::ListWindow& list) {
    ui::printList(list, kList, printContact);
}

}  // namespace velinor::addresses
