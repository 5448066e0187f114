#pragma once

namespace velinor::ui {
class ListWindow;
}

namespace velinor::addresses {

// The card of the current contact and the list of the contacts shown.
void printContactCard(ui::ListWindow& list);
void printContactList(ui::ListWindow& list);

}  // namespace velinor::addresses
