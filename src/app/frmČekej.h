#pragma once

#include <QLabel>
#include <QWidget>

// The wait window, behind a list window for as long as the list is open.
class frmČekej : public QWidget {
  public:
    frmČekej();
    void Form_Load() {}

    QLabel* Label1;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
