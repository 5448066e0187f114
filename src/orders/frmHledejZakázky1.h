#pragma once

#include "ui/common/DateRangeSearch.h"

// The orders whose revision date, or previous-revision date, lies within a
// range of days; in general use only the revision date.
class frmHledejZakázky1 : public velinor::ui::DateRangeSearch {
  public:
    frmHledejZakázky1();
    void Form_Load();
};
