#pragma once

#include <QLineEdit>

namespace velinor::ui {

// A hidden text box holding a fragment of a query text, as the windows keep
// them; the code reads the fragment from the box.
inline QLineEdit* hiddenTextBox(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->hide();
    return box;
}

}  // namespace velinor::ui
