#pragma once

#include "ui/common/SearchDialog.h"

// The orders whose subject, company, town or street contains a string,
// sorted by that field.
class frmhledejZakázky2 : public velinor::ui::SearchDialog {
  public:
    frmhledejZakázky2();
};
