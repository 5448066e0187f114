#pragma once

#include "ui/lists/SearchDialog.h"

namespace velinor::orders {

class OrderDialog;

// The company picker of the order dialog it is handed: the companies whose
// name contains a string go into that dialog's company list, the first of
// them shown.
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
    OrderDialog& order_;
    QString originalCompany_;
    bool continueTyping_ = false;
};

}  // namespace velinor::orders
