#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

// The splash window, shown for 2.5 seconds before the main window.
class Start : public QWidget {
  public:
    Start();
    void Form_Load();
    void TimerStart_Timer();

    QLabel* Label1;
    QTimer TimerStart;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
