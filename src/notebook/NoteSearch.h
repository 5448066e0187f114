#pragma once

#include "ui/lists/SearchDialog.h"

namespace velinor::notebook {

// Narrows the notebook to the notes whose subject contains a string.
class NoteSearch : public ui::SearchDialog {
    Q_OBJECT
  public:
    explicit NoteSearch(ui::ListWindow& notebook);
};

}  // namespace velinor::notebook
