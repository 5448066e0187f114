#pragma once

#include <QLineEdit>
#include <functional>

namespace velinor::ui {

// The masked edit box: a line edit whose KeyPress handler sees every typed
// character (Backspace as code 8) and pasted characters one by one, and can
// discard one by setting its code to 0. With a mask ("##:##") it takes digits
// in the marked places and shows the prompt character elsewhere.
class MaskedEdit : public QLineEdit {
  public:
    explicit MaskedEdit(QWidget* parent = nullptr);
    // "##:##" style mask with a prompt character; an empty mask is free input.
    void setMask(const QString& mask, QChar prompt = u'_');
    std::function<void(int& keyAscii)> KeyPress;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void pasteFiltered();
};

}  // namespace velinor::ui
