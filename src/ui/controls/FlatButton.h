#pragma once

#include <QToolButton>

namespace velinor::ui {

// A picture or a short text that works as a button: no frame, reached by
// Tab, pressed by a click, Space or Enter (the main window's help icon, the
// help window's mode switch).
class FlatButton : public QToolButton {
    Q_OBJECT
  public:
    explicit FlatButton(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace velinor::ui
