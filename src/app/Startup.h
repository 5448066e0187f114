#pragma once

#include <functional>

class QWidget;

namespace velinor::app {

// The program's entry: shows the splash window, whose timer shows the main
// window `makeMain` builds (loaded and ready to show).
void startProgram(const std::function<QWidget*()>& makeMain);

}  // namespace velinor::app
