#pragma once

#include "ui/lists/SearchDialog.h"

namespace velinor::diary {

// Narrows the diary to the entries whose subject contains a string.
class DiarySubjectSearch : public ui::SearchDialog {
    Q_OBJECT
  public:
    explicit DiarySubjectSearch(ui::ListWindow& diary);
};

}  // namespace velinor::diary
