#pragma once

#include "ui/lists/EditDialog.h"

namespace velinor::companies {

// The boxes of the company dialogs, top to bottom: the name (only when
// adding), the contact person, the address, the numbers and the notes. The
// element numbers of txtzadání decide the fields, not the rows. The e-mail
// box holds 22 characters when adding and any number when editing.
std::vector<ui::EditBox> companyBoxes(bool adding);

}  // namespace velinor::companies
