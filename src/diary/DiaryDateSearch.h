#pragma once

#include "ui/lists/DateRangeSearch.h"

namespace velinor::diary {

// The diary entries dated within a range of days.
class DiaryDateSearch : public ui::DateRangeSearch {
    Q_OBJECT
  public:
    explicit DiaryDateSearch(ui::ListWindow& diary);
};

}  // namespace velinor::diary
