#pragma once

#include <QString>

class QLineEdit;

namespace velinor::ui {

// The operating mode: "1" for revision technicians (the default), "0" for
// general use. Windows compare the mode text with these exactly.
inline const QString kModeTechnicians = QStringLiteral("1");
inline const QString kModeGeneral = QStringLiteral("0");

// The operating mode lives in the main window's hidden text box txtRezim; the
// orders windows read it through here. Before the main window exists it is "1".
void setModeTextBox(QLineEdit* box);
QString modeText();
void setModeText(const QString& text);

}  // namespace velinor::ui
