#pragma once

#include "ui/common/SearchDialog.h"

// Narrows the notebook to the notes whose subject contains a string.
class frmHledejZápis : public velinor::ui::SearchDialog {
  public:
    frmHledejZápis();
};
