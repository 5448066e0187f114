#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

namespace velinor::app {

// The splash window, shown for 2.5 seconds; then `next` runs (it shows the
// main window) and the splash goes.
class SplashWindow : public QWidget {
    Q_OBJECT
  public:
    explicit SplashWindow(std::function<void()> next);
    void load();
    // The timer's end: the next window, then the splash closes.
    void finish();
    bool isWaiting() const { return timer_.isActive(); }
    int waitMilliseconds() const { return timer_.interval(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::function<void()> next_;
    QTimer timer_;
};

}  // namespace velinor::app
