#pragma once

#include "ui/lists/EditDialog.h"

namespace velinor::companies {

// Edits the current company of the list it is handed; its name, by which
// orders name it, stays.
class CompanyEditDialog : public ui::EditDialog {
    Q_OBJECT
  public:
    explicit CompanyEditDialog(ui::ListWindow& companies);
};

}  // namespace velinor::companies
