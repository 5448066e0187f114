#pragma once

#include "ui/lists/ListWindow.h"

namespace velinor::ui {
class DetailPanel;
class TabControl;
}  // namespace velinor::ui

namespace velinor::companies {

// The companies: the client companies that orders name by their name.
class CompaniesWindow : public ui::ListWindow {
    Q_OBJECT
  public:
    explicit CompaniesWindow(ui::ListContext context);

    void addRecord();
    void editRecord();
    // A new name for the current company, written to every order that names it.
    void renameCompany();
    // Deletes every company shown that no order names, after two questions.
    void deleteUnusedCompanies();
    void printCurrent();
    void printAll();
    void search();

    // Whether any order names the company (the engine's text equality:
    // letter case and trailing blanks do not count).
    bool usedByOrders(const QString& name) const;

  protected:
    // The usage check of the single delete, before its count check.
    bool deleteAllowed() override;

  private:
    ui::TabControl* tabs_;
    ui::DetailPanel* detail_;
};

}  // namespace velinor::companies
