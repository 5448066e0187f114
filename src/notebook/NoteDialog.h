#pragma once

#include "ui/lists/EditDialog.h"

namespace velinor::notebook {

// Adds a note to the notebook it is handed or edits the current one.
class NoteDialog : public ui::EditDialog {
    Q_OBJECT
  public:
    NoteDialog(ui::ListWindow& notebook, ui::EditPurpose purpose);

  protected:
    std::vector<ui::EditCheck> checks() override;
};

}  // namespace velinor::notebook
