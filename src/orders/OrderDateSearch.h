#pragma once

#include "ui/lists/DateRangeSearch.h"

namespace velinor::orders {

// The orders whose revision date, or previous-revision date, lies within a
// range of days; in general use only the revision date.
class OrderDateSearch : public ui::DateRangeSearch {
    Q_OBJECT
  public:
    explicit OrderDateSearch(ui::ListWindow& orders);
    void load() override;
};

}  // namespace velinor::orders
