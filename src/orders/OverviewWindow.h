#pragma once

#include <QDialog>
#include <optional>

#include "OrderTotals.h"

class QLabel;
class QPushButton;
class QChart;
class QChartView;

namespace velinor::ui {
class ListWindow;
}

namespace velinor::orders {

// "Přehled": the orders the list it is handed shows, at a glance. A bar per
// month (per year over more than three years) with the sum of its prices,
// the count of its orders as a line, and the total and count as the sum
// window gives them. Printed through the program's printer, saved as PNG.
class OverviewWindow : public QDialog {
    Q_OBJECT
  public:
    explicit OverviewWindow(ui::ListWindow& orders);
    // Reads the totals without moving the list, then draws the chart.
    void load();

    const std::optional<OrderTotals>& totals() const { return totals_; }
    // What hovering over a period's bar tells: "3/2025: 1 250,50 KČ, zakázek: 2".
    QString periodText(int index) const;
    QChart& chart() const;
    void print();
    void saveImage();

  private:
    void showTotals();

    ui::ListWindow& orders_;
    std::optional<OrderTotals> totals_;
    QLabel* count_;
    QLabel* total_;
    QLabel* undated_;
    QLabel* hovered_;  // what the bar under the pointer tells
    QChartView* view_;
    QPushButton* printButton_;
    QPushButton* imageButton_;
};

}  // namespace velinor::orders
