#pragma once

#include "ui/common/SearchDialog.h"

// The company picker of the order dialog: the companies whose name contains
// a string go into that dialog's company list, the first of them shown.
class frmmhlpod : public velinor::ui::SearchDialog {
  public:
    frmmhlpod();
    // Remembers what the company box showed, to put it back on giving up.
    void Form_Load();

  protected:
    QString sortClause() const override;
    bool apply(const QString& condition, const QString& sortClause) override;
    void cancelled() override;
};
