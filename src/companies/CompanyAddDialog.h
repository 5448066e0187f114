#pragma once

#include "ui/lists/EditDialog.h"

namespace velinor::companies {

// Adds a company to the companies list it is handed, refusing an empty name
// and a name that the table holds already. Whoever opened it learns the new
// name from saved() and newName() (the order dialog puts it into its company
// box).
class CompanyAddDialog : public ui::EditDialog {
    Q_OBJECT
  public:
    explicit CompanyAddDialog(ui::ListWindow& companies);
    QString newName() const;

  protected:
    std::vector<ui::EditCheck> checks() override;
};

}  // namespace velinor::companies
