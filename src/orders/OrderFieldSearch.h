#pragma once

#include "ui/lists/SearchDialog.h"

namespace velinor::orders {

// The orders whose subject, company, town or street contains a string,
// sorted by that field.
class OrderFieldSearch : public ui::SearchDialog {
    Q_OBJECT
  public:
    explicit OrderFieldSearch(ui::ListWindow& orders);
};

}  // namespace velinor::orders
