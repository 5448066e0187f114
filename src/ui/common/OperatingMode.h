#pragma once

#include <QString>

class QLineEdit;

namespace velinor::ui {

// The operating mode lives in the main window's hidden text box txtRezim; the
// orders windows read it through here. Before the main window exists it is "1".
void setModeTextBox(QLineEdit* box);
QString modeText();
void setModeText(const QString& text);

}  // namespace velinor::ui
