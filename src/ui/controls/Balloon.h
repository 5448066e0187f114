#pragma once

#include <QLabel>
#include <QPointer>

namespace velinor::ui {

// A note shown under a control (a refused date: why, and what stays) that
// stays until the user's next key or click anywhere in the program, unlike a
// tooltip, which the very key that ended the typing would take away. One at
// a time; it takes no focus. Its object name is "lblBublina".
class Balloon : public QLabel {
    Q_OBJECT
  public:
    static void show(QWidget* under, const QString& text);
    // The balloon shown now, if any (tests, assistive technology).
    static Balloon* current();
    // Hides the balloon shown now.
    static void dismiss();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Balloon();
    static QPointer<Balloon>& shown();
    bool armed_ = false;  // keys before it appeared (the one ending the typing) pass
    QPointer<QWidget> under_;
};

}  // namespace velinor::ui
