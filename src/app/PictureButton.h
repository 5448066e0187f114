#pragma once

#include <QPushButton>

namespace velinor::app {

// A graphical button: its picture above its caption, on white.
class PictureButton : public QPushButton {
    Q_OBJECT
  public:
    PictureButton(const QString& caption, const QIcon& icon, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace velinor::app
