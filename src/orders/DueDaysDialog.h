#pragma once

#include <QDialog>

class QSpinBox;

namespace velinor::orders {

// Asks how many days ahead the coming revisions are looked for.
class DueDaysDialog : public QDialog {
    Q_OBJECT
  public:
    explicit DueDaysDialog(int days, QWidget* parent = nullptr);
    int days() const;

  private:
    QSpinBox* days_;
};

}  // namespace velinor::orders
