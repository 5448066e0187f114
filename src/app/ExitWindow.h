#pragma once

#include <QTimer>
#include <QWidget>

namespace velinor::app {

// The exit window: shown for 3.5 seconds, then the program ends.
class ExitWindow : public QWidget {
    Q_OBJECT
  public:
    ExitWindow();
    void load();
    // The timer's end: the program ends.
    void endProgram();
    bool isWaiting() const { return timer_.isActive(); }
    int waitMilliseconds() const { return timer_.interval(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QTimer timer_;
};

}  // namespace velinor::app
