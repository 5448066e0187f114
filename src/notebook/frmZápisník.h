#pragma once

#include "ui/common/BoundControls.h"
#include "ui/common/ListWindow.h"

// The notebook: free notes, a subject and a text each.
class frmZápisník : public velinor::ui::ListWindow {
  public:
    frmZápisník();

    void mnupřidej_Click();
    void mnuedit_Click();
    void mnuhledej_Click();

    velinor::ui::BoundTextBox* Text1;
};
