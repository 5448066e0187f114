#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace velinor::ui {
class ListWindow;
}

namespace velinor::orders {

// Counts the orders the list it is handed shows and adds up their prices,
// exactly to the haléř, a moment after it opens (the lists' counter delay).
class SumWindow : public QDialog {
    Q_OBJECT
  public:
    explicit SumWindow(ui::ListWindow& orders);
    void load();
    // The count and the total; closing the window meanwhile stops the work.
    void sum();

  private:
    ui::ListWindow& orders_;
    QLabel* count_;
    QLabel* total_;
    QLabel* wait_;
    QPushButton* closeButton_;
    QProgressBar* progress_;
    QTimer startTimer_;
};

}  // namespace velinor::orders
