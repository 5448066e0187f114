#pragma once

#include "ui/common/EditDialog.h"

// Edits the current company; its name, by which orders name it, stays.
class frmEditacePodniku : public velinor::ui::EditDialog {
  public:
    frmEditacePodniku();

  protected:
    velinor::data::Recordset& records() const override;
    bool appendsOnSave() const override { return false; }
};
