#pragma once

#include "ui/common/EditDialog.h"

// Adds a diary entry (diarNovy = 1) or edits the current one (diarNovy = 0);
// every save marks the entry not done.
class frmEditaceDiáře : public velinor::ui::EditDialog {
  public:
    frmEditaceDiáře();
    void Form_Load();

  protected:
    velinor::data::Recordset& records() const override;
    bool appendsOnSave() const override;
    std::vector<velinor::ui::EditCheck> checks() override;
    void storeMore(velinor::data::Recordset& entry) override;
    void afterSave() override;
};
