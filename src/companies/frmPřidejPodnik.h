#pragma once

#include "ui/common/EditDialog.h"

// Adds a company to the companies list, refusing an empty name and a name
// that the table holds already. Whoever opened it learns the new name from
// saved() and newName() (the order dialog puts it into its company box).
class frmPřidejPodnik : public velinor::ui::EditDialog {
  public:
    frmPřidejPodnik();
    QString newName() const;

  protected:
    velinor::data::Recordset& records() const override;
    bool appendsOnSave() const override { return true; }
    std::vector<velinor::ui::EditCheck> checks() override;
    void afterSave() override;
};
