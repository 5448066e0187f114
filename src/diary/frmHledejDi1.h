#pragma once

#include "ui/common/SearchDialog.h"

// Narrows the diary to the entries whose subject contains a string.
class frmHledejDi1 : public velinor::ui::SearchDialog {
  public:
    frmHledejDi1();
};
