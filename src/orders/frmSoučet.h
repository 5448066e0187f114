#pragma once

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

// Counts the orders the list shows and adds up their prices, exactly to the
// haléř, 300 ms after it opens.
class frmSoučet : public QDialog {
  public:
    frmSoučet();
    void Form_Load();
    void Timer1_Timer();

    QLabel* lblPočet;
    QLabel* Label2;
    QLabel* lblCena;
    QLabel* lblčekej;
    QPushButton* cmdOK;
    QProgressBar* BarSoučet;
    QPushButton* cmdESC;
    QTimer Timer1;
};
