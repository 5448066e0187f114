/*
 * Prints contacts of an address list, either the current one as a card or those shown as a list.
 * Both entry points hand printContact to the shared printing in ui, so card and list draw the same
 * block from kContact. printContact keeps no state: the record and the base line it is given
 * decide what is drawn and where.
 */
#include "AddressPrintouts.h"

#include "kinds/Addresses.h"
#include "ui/printing/Printout.h"

namespace velinor::addresses {

namespace contact = kinds::addresses;

namespace {
// The contact block below its base line; the card's base line is 1000.
const std::vector<ui::PrintItem> kContact{
    {.text = QStringLiteral("Jméno a příjmení:   "),
     .field = contact::kFirstName,
     .joiner = QStringLiteral("  "),
     .field2 = contact::kSurname,
     .size = 14,
     .x = 1000,
     .y = 0,
     .setsFontName = true},
    {.text = QStringLiteral("Ulice:   "),
     .field = contact::kStreet,
     .size = 11,
     .x = 1000,
     .y = 400,
     .setsFontName = true},
    {.text = QStringLiteral("Město:   "), .field = contact::kTown, .size = 11, .x = 4500, .y = 400},
    {.text = QStringLiteral("PSČ:   "),
     .field = contact::kPostCode,
     .size = 11,
     .x = 8000,
     .y = 400},
    {.text = QStringLiteral("Telefon:   "),
     .field = contact::kPhone,
     .size = 11,
     .x = 1000,
     .y = 700},
    {.text = QStringLiteral("FAX:   "), .field = contact::kFax, .size = 11, .x = 4500, .y = 700},
    {.text = QStringLiteral("Mobil:   "),
     .field = contact::kMobile,
     .size = 11,
     .x = 8000,
     .y = 700},
    {.text = QStringLiteral("E-mail:   "),
     .field = contact::kEmail,
     .size = 11,
     .x = 1000,
     .y = 1000},
};

// The block's lowest row, the e-mail, lies 1000 below the base line, so a step of 1400 leaves 400
// before the next name. Rows added below the e-mail need a larger step.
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
