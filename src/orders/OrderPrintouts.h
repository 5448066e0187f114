#pragma once

namespace velinor::ui {
class ListWindow;
}

namespace velinor::orders {

// The card of the current order and the list of the orders shown, each with
// its company's details, in the look of the list's operating mode.
void printOrderCard(ui::ListWindow& list);
void printOrderList(ui::ListWindow& list);

}  // namespace velinor::orders
