#pragma once

#include "ui/common/DetailPanel.h"
#include "ui/common/ListWindow.h"
#include "ui/common/TabControl.h"

// The address book: private contacts that are neither orders nor companies.
class frmAdresář : public velinor::ui::ListWindow {
  public:
    frmAdresář();

    void mnupřidej_Click();
    void mnuedit_Click();
    void mnuaktual_Click();
    void mnucely_Click();
    void mnuhledej_Click();

    velinor::ui::TabControl* SSTab1;
    velinor::ui::DetailPanel* detail;
};
