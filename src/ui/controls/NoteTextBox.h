#pragma once

#include <QPlainTextEdit>

namespace velinor::ui {

// A multi-line note box in a dialog: Enter presses the dialog's default
// button, Ctrl+Enter starts a new line.
class NoteTextBox : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit NoteTextBox(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace velinor::ui
