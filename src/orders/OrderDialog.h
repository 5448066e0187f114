#pragma once

#include <QDate>
#include <optional>

#include "OrdersWindow.h"
#include "ui/lists/EditDialog.h"

class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;

class QKeyEvent;

namespace velinor::ui {
class DatePicker;
class MaskedEdit;
}  // namespace velinor::ui

namespace velinor::orders {

// Adds an order (the list has appended it already) or edits the current one
// of the list it is handed. The company is never typed: the box's pop-up menu
// loads the company list to step through, searches it, or adds a company.
class OrderDialog : public ui::EditDialog {
    Q_OBJECT
  public:
    OrderDialog(ui::ListWindow& orders, ui::EditPurpose purpose);
    // Today's date in both pickers, then the order's values when editing.
    void load() override;

    // The company box's pop-up menu.
    void loadCompanyList();
    void findCompany();
    // The picker, with what the user began to type into the company box.
    void findCompanyTyped(const QString& typed);
    // A key pressed in the company box; true when it was the box's own.
    bool companyKey(const QKeyEvent& key);
    void addCompany();
    // The step buttons beside the company box.
    void nextCompany();
    void previousCompany();

    // What the company picker uses: the name the company box shows, and the
    // companies a query finds put into the dialog's own company list, its
    // first one shown. Returns whether it found any.
    QString companyName() const;
    void setCompanyName(const QString& name);
    bool showCompanies(const QString& query);
    // The dialog's own company list, and the step buttons set for the
    // company chosen in it (by the picker).
    data::RecordSource& companySource() const { return *companySource_; }
    void companyChosen();

  protected:
    bool appendsOnSave() const override { return false; }
    void storeMore(data::Recordset& records) override;
    std::vector<ui::EditCheck> checks() override;
    std::vector<ui::EditCheck> checksAfterMarkers() override;
    void cancelled() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Digits and the decimal comma; Backspace still corrects what was typed.
    static void filterPriceKey(int& key);
    void loadCompanies(const QString& query);

    QLineEdit* companyBox_;
    QLineEdit* subjectBox_;
    ui::MaskedEdit* priceBox_;
    ui::DatePicker* datePicker_;
    ui::DatePicker* previousPicker_;
    // The next revision: may be empty (unchecked).
    QCheckBox* nextCheck_;
    ui::DatePicker* nextPicker_;
    // Set once the user changed the next revision (or the dialog offered
    // one): only then is it written, so that a value the picker cannot show
    // stays as it was.
    bool nextChanged_ = false;
    bool nextEdited_ = false;  // by the user: no more offers
    bool offerShown_ = false;  // the next revision shown is this dialog's offer
    bool offering_ = false;
    void offerNextRevision();
    void showNextRevision(std::optional<QDate> date);
    QPushButton* nextCompanyButton_;
    QPushButton* previousCompanyButton_;
    QMenu* companyMenu_;
    data::RecordSource* companySource_;
};

}  // namespace velinor::orders
