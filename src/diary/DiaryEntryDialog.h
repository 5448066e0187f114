#pragma once

#include "ui/lists/EditDialog.h"

namespace velinor::diary {

// Adds an entry to the diary it is handed or edits the current one; every
// save marks the entry not done.
class DiaryEntryDialog : public ui::EditDialog {
    Q_OBJECT
  public:
    DiaryEntryDialog(ui::ListWindow& diary, ui::EditPurpose purpose);
    // An add starts at today's date.
    void load() override;

  protected:
    std::vector<ui::EditCheck> checks() override;
    void storeMore(data::Recordset& entry) override;
};

}  // namespace velinor::diary
