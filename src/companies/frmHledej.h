#pragma once

#include "ui/common/SearchDialog.h"

// Narrows the companies list to those whose name, street, town or contact
// person contains a string, sorted by that field.
class frmHledej : public velinor::ui::SearchDialog {
  public:
    frmHledej();
};
