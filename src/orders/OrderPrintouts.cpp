#include "OrderPrintouts.h"

#include <optional>

#include "OrderLook.h"
#include "OrderQueries.h"
#include "companies/CompanyBlock.h"
#include "data/NameQuery.h"
#include "kinds/Orders.h"
#include "ui/lists/ListWindow.h"
#include "ui/printing/Printout.h"
#include "ui/services/WaitWindow.h"

namespace velinor::orders {

namespace order = kinds::orders;

namespace {

// A line of the order block: the order's own lines, then its company's.
struct OrderLine {
    const char* label;
    const char* field;
    int size;
    int x;
    int y;  // below the base line
    bool setsFontName = false;
};

const OrderLine kOrderLines[] = {
    {"Předmět revize:   ", "Předmět_revize", 14, 1000, 0, true},
    {"Datum:   ", "Datum", 11, 1000, 500, true},
    {"Ulice:   ", "Ulice", 11, 4500, 500},
    {"Město:   ", "Město", 11, 8000, 500},
    {"Předchozí revize:   ", "Předchozí", 11, 1000, 800, true},
    // The date the technician comes back: on the free end of the price's line.
    {"Příští revize:   ", "Příští_revize", 11, 8000, 800},
    {"Cena:   ", "Cena", 11, 4500, 800},
};

// The lines the operating mode's look prints, under its names.
template <size_t N>
std::vector<ui::PrintItem> layout(const OrderLine (&lines)[N], const ui::ModeLook& look) {
    std::vector<ui::PrintItem> items;
    for (const OrderLine& line : lines) {
        const QString field = QString::fromUtf8(line.field);
        if (!look.prints(field)) continue;
        const ui::RenamedField* renamed = look.renaming(field);
        items.push_back({.text = renamed ? renamed->printed : QString::fromUtf8(line.label),
                         .field = field,
                         .size = line.size,
                         .x = line.x,
                         .y = line.y,
                         .setsFontName = line.setsFontName});
    }
    return items;
}

// Prints orders with their companies, each company fetched by the name the
// order holds. A company no record has prints its labels with no values.
class OrderBlock {
  public:
    explicit OrderBlock(const ui::ListWindow& orders)
        : order_(layout(kOrderLines, orderLook(orders.mode()))),
          company_(companies::companyPrintBlock(1100, 11, -100)),
          companies_(orders.database(), queries::companyFront, queries::companyBack) {}

    void print(ui::Printer& printer, const ui::RecordView& order, int baseLine) {
        ui::printItems(printer, order, order_, baseLine);
        const auto found = companies_.firstRecord(order.value(order::kCompany).text());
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

void printOrderCard(ui::ListWindow& list) {
    // After the card, printed or failed, the main menu's wait window goes.
    if (ui::printCard(list,
                      [&list](ui::Printer& printer, const ui::RecordView& order, int baseLine) {
                          OrderBlock(list).print(printer, order, baseLine);
                      }))
        ui::closeWaitWindow();
}

void printOrderList(ui::ListWindow& list) {
    std::unique_ptr<OrderBlock> block;
    ui::printList(list, kList,
                  [&](ui::Printer& printer, const ui::RecordView& order, int baseLine) {
                      if (!block) block = std::make_unique<OrderBlock>(list);
                      block->print(printer, order, baseLine);
                  });
}

}  // namespace velinor::orders
