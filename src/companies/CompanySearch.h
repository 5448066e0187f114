#pragma once

#include "ui/lists/SearchDialog.h"

namespace velinor::companies {

// Narrows the companies list to those whose name, street, town or contact
// person contains a string, sorted by that field.
class CompanySearch : public ui::SearchDialog {
    Q_OBJECT
  public:
    explicit CompanySearch(ui::ListWindow& companies);
};

}  // namespace velinor::companies
