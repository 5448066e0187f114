#pragma once

class QWidget;

namespace velinor::ui {

// The hourglass convention of long operations.
void hourglass(QWidget* window);
void defaultPointer(QWidget* window);
// Lets pending window events run once, so the pointer and a repainted window show.
void doEvents();

}  // namespace velinor::ui
