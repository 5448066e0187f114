#pragma once

#include <QLineEdit>
#include <functional>

namespace velinor::ui {

// The masked edit box: a line edit whose keyTyped handler sees every typed
// character (Backspace as code 8) and pasted characters one by one, and can
// discard one by setting its code to 0. With a mask ("##:##") it takes digits
// in the marked places and shows the prompt character elsewhere.
class MaskedEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit MaskedEdit(QWidget* parent = nullptr);
    // "##:##" style mask with a prompt character; an empty mask is free input.
    void setMask(const QString& mask, QChar prompt = u'_');
    // Whether pasted text passes the keyTyped filter character by character
    // (it does unless told otherwise).
    void setPasteFiltered(bool filtered) { pasteFiltered_ = filtered; }
    // What was typed: with a mask whose places are all still empty, nothing
    // (not the mask's separators alone).
    QString typedText() const;
    // How the box shows its text while it has no focus ("12 345,67" for a
    // typed "12345,67"); what is read from it stays what was typed.
    void setDisplayFormat(std::function<QString(const QString& typed)> format);
    // The text as the box shows it now.
    QString shownText() const;

  signals:
    // Every typed character before it is taken; a listener discards it by
    // setting the code to 0 (every listener sees the code as left by the one before).
    void keyTyped(int& keyAscii);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void paste();

    bool pasteFiltered_ = true;
    std::function<QString(const QString&)> displayFormat_;
};

}  // namespace velinor::ui
