#pragma once

#include "ui/lists/SearchDialog.h"

class QLabel;

namespace velinor::ui {
class DataGrid;
}

namespace velinor::orders {

class OrderDialog;

// The company picker of the order dialog it is handed: the companies whose
// name contains a string go into that dialog's company list, the first of
// them shown. When several are found, the picker shows them to choose from
// (the first chosen); Enter or a double-click takes the one chosen.
class CompanyPicker : public ui::SearchDialog {
    Q_OBJECT
  public:
    explicit CompanyPicker(OrderDialog& order);
    // Remembers what the company box showed, to put it back on giving up.
    void load() override;
    // The search string as the user began it (typed into the company box).
    void startTyped(const QString& typed);

  protected:
    QString sortClause() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool apply(const QString& condition, const QString& sortClause) override;
    void cancelled() override;

  private:
    void showChoices();

    OrderDialog& order_;
    ui::DataGrid* choices_ = nullptr;  // gridPodniky: the companies found, when several
    QLabel* choicesNote_ = nullptr;
    QString choicesFor_;  // the string they were found for
    QString originalCompany_;
    bool continueTyping_ = false;
};

}  // namespace velinor::orders
