#include "OrderPrintouts.h"

#include "data/NameQuery.h"
#include "data/QueryTexts.h"
#include "frmZakázky.h"
#include "ui/common/AppFolder.h"
#include "ui/common/OperatingMode.h"
#include "ui/common/Printout.h"
#include "ui/common/WaitWindow.h"

using namespace velinor;

namespace {

enum class Mode { Any, Technicians, General };

// A line of the order block: the order's own lines, then its company's.
struct OrderLine {
    const char* label;
    const char* field;
    int size;
    int x;
    int y;  // below the base line
    Mode printedIn = Mode::Any;
    bool setsFontName = false;
};

const OrderLine kOrderLines[] = {
    {"Předmět revize:   ", "Předmět_revize", 14, 1000, 0, Mode::Technicians, true},
    {"Zakázka:   ", "Předmět_revize", 14, 1000, 0, Mode::General, true},
    {"Datum:   ", "Datum", 11, 1000, 500, Mode::Any, true},
    {"Ulice:   ", "Ulice", 11, 4500, 500},
    {"Město:   ", "Město", 11, 8000, 500},
    {"Předchozí revize:   ", "Předchozí", 11, 1000, 800, Mode::Technicians, true},
    {"Cena:   ", "Cena", 11, 4500, 800},
};

const OrderLine kCompanyLines[] = {
    {"Podnik:   ", "Podnik", 11, 1000, 1100, Mode::Any, true},
    {"Kontaktní osoba:   ", "Kontakt", 11, 1000, 1400},
    {"Ulice:   ", "Ulice", 11, 1000, 1700, Mode::Any, true},
    {"Město:   ", "Město", 11, 4500, 1700},
    {"PSČ:   ", "PSČ", 11, 8000, 1700},
    {"Telefon:   ", "Telefon", 11, 1000, 2000},
    {"FAX:   ", "Fax", 11, 4500, 2000},
    {"Mobil:   ", "Mobil", 11, 8000, 2000},
    {"E-mail:   ", "E-mail", 11, 1000, 2300},
    {"IČO:   ", "IČO", 11, 4500, 2300},
    {"DIČ:   ", "DIČ", 11, 8000, 2300},
};

// The lines printed in the mode the mode text gives; any other text prints
// neither subject line nor the previous revision.
template <size_t N>
std::vector<ui::PrintItem> layout(const OrderLine (&lines)[N]) {
    const QString mode = ui::modeText();
    const Mode current = mode == ui::kModeTechnicians ? Mode::Technicians
                         : mode == ui::kModeGeneral   ? Mode::General
                                                      : Mode::Any;
    std::vector<ui::PrintItem> items;
    for (const OrderLine& line : lines)
        if (line.printedIn == Mode::Any || line.printedIn == current)
            items.push_back({.text = QString::fromUtf8(line.label),
                             .field = QString::fromUtf8(line.field),
                             .size = line.size,
                             .x = line.x,
                             .y = line.y,
                             .setsFontName = line.setsFontName});
    return items;
}

// Prints orders with their companies, each company fetched by the name the
// order holds. A company no record has prints its labels with no values.
class OrderBlock {
  public:
    OrderBlock()
        : order_(layout(kOrderLines)),
          company_(layout(kCompanyLines)),
          companies_(ui::databasePath(), queries::frmZakázky::txtDataPodniky,
                     queries::frmZakázky::txtdataPodniky2) {}

    void print(ui::Printer& printer, const ui::RecordView& order, int baseLine) {
        ui::printItems(printer, order, order_, baseLine);
        const auto found = companies_.firstRecord(order.value(QStringLiteral("Podnik")).text());
        const auto& columns = companies_.query().columns;
        ui::printItems(
            printer,
            [&](const QString& field) {
                for (size_t c = 0; found && c < columns.size(); ++c)
                    if (columns[c].name == field) return (*found)[c];
                return data::Value();
            },
            company_, baseLine);
    }

  private:
    std::vector<ui::PrintItem> order_;
    std::vector<ui::PrintItem> company_;
    data::NameQuery companies_;
};

const ui::ListPrintoutValues kList{.recordsPerPage = 5, .baseLineStep = 2800};

}  // namespace

void printOrderCard(frmZakázky& list) {
    // After the card, printed or failed, the main menu's wait window goes.
    if (ui::printCard(list, [](ui::Printer& printer, const ui::RecordView& order, int baseLine) {
            OrderBlock().print(printer, order, baseLine);
        }))
        ui::closeWaitWindow();
}

void printOrderList(frmZakázky& list) {
    std::unique_ptr<OrderBlock> block;
    ui::printList(list, kList,
                  [&](ui::Printer& printer, const ui::RecordView& order, int baseLine) {
                      if (!block) block = std::make_unique<OrderBlock>();
                      block->print(printer, order, baseLine);
                  });
}
