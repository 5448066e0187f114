#pragma once

#include "ui/common/SearchDialog.h"

// Narrows the address book to the contacts whose surname contains a string.
class frmHledejAd : public velinor::ui::SearchDialog {
  public:
    frmHledejAd();
};
