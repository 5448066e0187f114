#pragma once

namespace velinor::ui {
class ListWindow;
}

namespace velinor::companies {

// The card of the current company and the list of the companies shown.
void printCompanyCard(ui::ListWindow& list);
void printCompanyList(ui::ListWindow& list);

}  // namespace velinor::companies
