#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

// The exit window: shown for 3.5 seconds, then the program ends.
class konec : public QWidget {
  public:
    konec();
    void Form_Load();
    void Timerkonec_Timer();

    QLabel* Label1;
    QLabel* Label2;
    QTimer Timerkonec;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
