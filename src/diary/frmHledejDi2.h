#pragma once

#include "ui/common/DateRangeSearch.h"

// The diary entries dated within a range of days.
class frmHledejDi2 : public velinor::ui::DateRangeSearch {
  public:
    frmHledejDi2();
};
