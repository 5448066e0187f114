#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace velinor::ui {

// The maker's contact line at the end of the unexpected-error box.
inline const QString kMakerContact = QStringLiteral("Kvarton, podpora@velinor.example");

// The box every guarded handler shows when a step fails.
void unexpectedError(QWidget* parent);

// Runs a handler's body; at its first failure restores the default pointer of
// `window` and shows the unexpected-error box. Returns whether it went through.
bool guarded(QWidget* window, const std::function<void()>& body);

}  // namespace velinor::ui
