#pragma once

#include <functional>

namespace velinor::ui {

// The main menu's wait window stands behind a list while it is open; the
// orders card closes it. The main window says how.
void setWaitWindowCloser(std::function<void()> close);
void closeWaitWindow();

}  // namespace velinor::ui
