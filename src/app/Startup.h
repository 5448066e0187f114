#pragma once

namespace velinor::app {

// The program's entry: shows the splash window, whose timer opens the main window.
void startProgram();

}  // namespace velinor::app
