#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace velinor::ui {
class ListWindow;
}

namespace velinor::companies {

// "Přejmenovat podnik…": the current company's name corrected, in its record
// and in every order that names it (records::renameCompany). A name taken by
// another company is refused as an add refuses it, and the dialog stays with
// what was typed.
class CompanyRenameDialog : public QDialog {
    Q_OBJECT
  public:
    explicit CompanyRenameDialog(ui::ListWindow& companies);
    // The current company read; false (with the error box) when there is none.
    bool load();
    void save();

  private:
    ui::ListWindow& companies_;
    QLineEdit* name_;
    QPushButton* ok_;
    qint64 key_ = 0;
    QString readName_;
};

}  // namespace velinor::companies
