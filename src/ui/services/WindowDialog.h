#pragma once

#include <QDialog>
#include <QKeyEvent>

namespace velinor::ui {

// A main or list window built on QDialog, so that it can run modally and have
// a default button; unlike a dialog, Esc does not close it.
class WindowDialog : public QDialog {
    Q_OBJECT
  public:
    using QDialog::QDialog;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) return;
        QDialog::keyPressEvent(event);
    }
};

}  // namespace velinor::ui
