#pragma once

#include "ui/lists/SearchDialog.h"

namespace velinor::addresses {

// Narrows the address book to the contacts whose surname contains a string.
class SurnameSearch : public ui::SearchDialog {
    Q_OBJECT
  public:
    explicit SurnameSearch(ui::ListWindow& addresses);
};

}  // namespace velinor::addresses
