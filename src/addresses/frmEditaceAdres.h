#pragma once

#include "ui/common/EditDialog.h"

// Adds a contact (adresaNova = 1) or edits the current one (adresaNova = 0).
// No field is required; an empty one is saved as "***".
class frmEditaceAdres : public velinor::ui::EditDialog {
  public:
    frmEditaceAdres();

  protected:
    velinor::data::Recordset& records() const override;
    bool appendsOnSave() const override;
    void afterSave() override;
};
