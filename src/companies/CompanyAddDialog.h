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
    // The companies list's own add: the new company joins its end.
    explicit CompanyAddDialog(ui::ListWindow& companies);
    // An add from elsewhere (the order dialog), into `companies`, a recordset
    // of the companies of the run's records, under the same rules.
    CompanyAddDialog(records::Records& records, data::Recordset& companies);
    QString newName() const;

  protected:
    std::vector<ui::EditCheck> checks() override;
};

}  // namespace velinor::companies
