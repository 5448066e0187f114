#pragma once

#include "ui/common/DetailPanel.h"
#include "ui/common/ListWindow.h"
#include "ui/common/TabControl.h"

// The companies: the client companies that orders name by their name.
class frmPodniky : public velinor::ui::ListWindow {
  public:
    frmPodniky();

    void mnupřidat_Click();
    void mnuedituj_Click();
    void mnutotal_Click();
    void mnutiskaktual_Click();
    void mnutisksez_Click();
    void mnuhledej_Click();

    // Whether any order names the company (the engine's text equality:
    // letter case and trailing blanks do not count).
    bool usedByOrders(const QString& name) const;

    velinor::ui::TabControl* SSTabPodniky;
    velinor::ui::DetailPanel* detail;

  protected:
    // The usage check of the single delete, before its count check.
    bool deleteAllowed() override;
};
