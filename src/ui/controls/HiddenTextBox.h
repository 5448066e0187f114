#pragma once

#include <QLineEdit>
#include <limits>

namespace velinor::ui {

// A hidden text box holding a fragment of a query text, as the windows keep
// them; the code reads the fragment from the box.
inline QLineEdit* hiddenTextBox(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* box = new QLineEdit(parent);
    box->setMaxLength(std::numeric_limits<int>::max());  // a query text may be long
    box->setText(text);
    box->setObjectName(name);
    box->hide();
    return box;
}

}  // namespace velinor::ui
