#pragma once

#include <functional>

#include "ui/lists/ListWindow.h"
#include "ui/services/ErrorBox.h"

namespace velinor::data {
class RecordSource;
}
namespace velinor::ui {
class DetailPanel;
class TabControl;
}  // namespace velinor::ui

namespace velinor::orders {

// The orders: the revision jobs, each naming its company. A third tab shows
// the current order's company; the captions follow the operating mode.
class OrdersWindow : public ui::ListWindow {
    Q_OBJECT
  public:
    explicit OrdersWindow(ui::ListContext context);

    void addRecord();
    void editRecord();
    void showSum();
    // The shown orders at a glance: sums and counts per month in a chart.
    void showOverview();
    void printCurrent();
    void printAll();
    void searchByDates();
    void searchByFields();
    // The orders whose date has passed.
    void showMissedDates();
    // The revisions coming due: asks for the days ahead (remembered for the
    // run), then shows them.
    void askForDueRevisions();
    // The orders whose next revision falls within `days` days or has
    // passed and that no later order of the same company and subject has
    // taken on, soonest first.
    void showDueRevisions(int days);

  protected:
    void updateCommands() override;

  private:
    // The tab shown changed: the company tab shows the current order's company.
    void showTab();
    // The look of the general-use mode, applied once the list has loaded.
    void applyModeLook();
    // A window over the shown orders (the sum, the overview), or `nothing`
    // said when the list shows none.
    template <class Window>
    void openOverShownOrders(const QString& doing, const QString& nothing) {
        ui::guarded(this, doing, [&] {
            if (recordset().RecordCount() == 0) {
                ui::messageBox(this, nothing, QStringLiteral("Upozornění"), ui::BoxIcon::Warning);
                return;
            }
            ui::openModal<Window>(*this);
        });
    }

    ui::TabControl* tabs_;
    ui::DetailPanel* orderDetail_;    // the "Detail" tab
    ui::DetailPanel* companyDetail_;  // the "Detail podniku" tab
    data::RecordSource* companySource_;
    // The company tab shown, as the last successful tab change left it.
    bool companyShown_ = false;
};

}  // namespace velinor::orders
