#pragma once

#include "ui/lists/EditDialog.h"

namespace velinor::addresses {

// Adds a contact to the address book it is handed or edits the current one.
// No field is required; an empty one is saved as "***".
class ContactDialog : public ui::EditDialog {
    Q_OBJECT
  public:
    ContactDialog(ui::ListWindow& addresses, ui::EditPurpose purpose);
};

}  // namespace velinor::addresses
