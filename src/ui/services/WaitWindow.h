#pragma once

#include <QWidget>

namespace velinor::ui {

// The main menu's wait window: white, framed in red, "Čekejte, prosím.". It
// stands behind a list window for as long as the list is open.
class WaitWindow : public QWidget {
    Q_OBJECT
  public:
    WaitWindow();

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The one wait window of the program: shown by the main menu while it opens
// a window, closed when that window is closed (the orders card closes it too).
void showWaitWindow();
void closeWaitWindow();
bool isWaitWindowShown();

}  // namespace velinor::ui
