#pragma once

#include <QLineEdit>

#include "ui/common/EditDialog.h"
#include "ui/common/NoteTextBox.h"

// Adds a note (zapisNovy = 1) or edits the current one (zapisNovy = 0).
class frmEditaceZápisu : public velinor::ui::EditDialog {
  public:
    frmEditaceZápisu();

    QLineEdit* txtPředmět;
    velinor::ui::NoteTextBox* txtzáznam;

  protected:
    velinor::data::Recordset& records() const override;
    bool appendsOnSave() const override;
    std::vector<velinor::ui::EditCheck> checks() override;
    void afterSave() override;
};
