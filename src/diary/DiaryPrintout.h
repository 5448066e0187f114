#pragma once

namespace velinor::ui {
class ListWindow;
}

namespace velinor::diary {

// The entries shown, one line each: done state, date, time and subject.
void printDiary(ui::ListWindow& list);

}  // namespace velinor::diary
