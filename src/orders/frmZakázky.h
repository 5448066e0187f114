#pragma once

#include "ui/common/DetailPanel.h"
#include "ui/common/ListWindow.h"
#include "ui/common/TabControl.h"

// The orders: the revision jobs, each naming its company. A third tab shows
// the current order's company; the captions follow the operating mode.
class frmZakázky : public velinor::ui::ListWindow {
  public:
    frmZakázky();

    void mnupřidej_Click();
    void mnuedituj_Click();
    void mnusoučet_Click();
    void mnuaktual_Click();
    void mnucelý_Click();
    void mnudatum_Click();
    void mnuhledej_Click();
    void mnupropas_Click();
    void SSTab1_Click(int previous);
    // The look of the operating mode, applied once the list has loaded.
    void modeStep();

    velinor::ui::TabControl* SSTab1;
    velinor::ui::DetailPanel* orderDetail;    // the "Detail" tab
    velinor::ui::DetailPanel* companyDetail;  // the "Detail podniku" tab
    velinor::data::RecordSource* DataPodniky;
    QLineEdit* txtpropas;
    QLineEdit* txtDataPodniky;
    QLineEdit* txtdataPodniky2;

  protected:
    void updateCommands() override;

  private:
    // The company tab shown, as the last successful tab change left it.
    bool companyShown_ = false;
};
