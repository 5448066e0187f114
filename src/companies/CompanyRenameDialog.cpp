/*
 * Renames one company through records::renameCompany(), which gets the key, the name as first read
 * and the new name. load() must succeed before the dialog is shown, since it fills in the first
 * two. save() closes the dialog as accepted after a rename, rejects it on a conflict, and leaves
 * it open on other data errors.
 */
#include "CompanyRenameDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/DataError.h"
#include "data/Recordset.h"
#include "kinds/Companies.h"
#include "records/CompanyRename.h"
#include "ui/lists/ListWindow.h"
#include "ui/services/Busy.h"
#include "ui/services/ErrorBox.h"
#include "ui/services/MessageBox.h"
#include "ui/services/Pictures.h"
#include "ui/services/WindowStyle.h"

namespace velinor::companies {

namespace company = kinds::companies;

CompanyRenameDialog::CompanyRenameDialog(ui::ListWindow& companies)
    : QDialog(&companies, ui::kFixedDialog), companies_(companies) {
    setObjectName(QStringLiteral("frmPřejmenujPodnik"));
    setWindowTitle(QStringLiteral("Přejmenovat podnik"));
    setWindowIcon(ui::pictureIcon(QStringLiteral("companies")));
    auto* note = new QLabel(
        QStringLiteral("Nový název se zapíše do podniku i do všech jeho zakázek."), this);
    note->setObjectName(QStringLiteral("lblPřejmenování"));
    note->setWordWrap(true);
    auto* caption = new QLabel(QStringLiteral("&Nový název podniku:"), this);
    caption->setObjectName(QStringLiteral("Label1"));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("txtnázev"));
    caption->setBuddy(name_);
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    ok_->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Storno"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdStorno"));
    // OK leads to save() and not straight to accept(), so the dialog can't close as accepted
    // before the rename has gone through.
    connect(ok_, &QPushButton::clicked, this, &CompanyRenameDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(caption);
    layout->addWidget(name_);
    layout->addWidget(buttons);
    // The size hint decides unless it is narrower than 420: a hint of 300 by 150 gives 420 by 150.
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
    name_->setFocus();
}

bool CompanyRenameDialog::load() {
    return ui::guarded(this, QStringLiteral("read the company to rename"), [this] {
        data::Recordset& rs = companies_.recordset();
        const int row = rs.AbsolutePosition();
        const int nameField = rs.fieldIndex(company::kName);
        const int keyField = rs.fieldIndex(company::kKey);
        // A negative number means no current row or a field the recordset lacks. Throwing here
        // comes before the key and the name are set.
        if (row < 0 || nameField < 0 || keyField < 0)
            throw data::DataError(QStringLiteral("Není vybrán žádný podnik."));
        readName_ = rs.valueAt(row, nameField).toText();
        key_ = rs.valueAt(row, keyField).integer();
        name_->setText(readName_);
        name_->selectAll();
    });
}

void CompanyRenameDialog::save() {
    // Passed on as typed, blanks and empty text included; a name that renameCompany() turns down
    // comes back as a Refused error.
    const QString wanted = name_->text();
    try {
        ui::hourglass(this);
        ui::doEvents();
        const records::RenamedCompany done =
            records::renameCompany(companies_.database(), key_, readName_, wanted);
        // Each branch restores the pointer itself, before a message box opens or the dialog
        // closes.
        ui::defaultPointer(this);
        Q_UNUSED(done);
        accept();
    } catch (const data::RecordConflict& conflict) {
        // Another user was first: nothing changed; the list shows the company as it is.
        ui::defaultPointer(this);
        ui::messageBox(this, conflict.message(), QStringLiteral("Upozornění"),
                       ui::BoxIcon::Warning);
        reject();
    } catch (const data::DataError& error) {
        ui::defaultPointer(this);
        // Any problem other than a refusal is logged and shown as an error, and the dialog stays
        // open with the typed name.
        if (error.problem() != data::DataError::Problem::Refused) {
            ui::logError(this, QStringLiteral("rename the company"), error);
            ui::errorBox(this, error);
            return;
        }
        // Refused as an add refuses it; what was typed stays to be corrected.
        ui::messageBox(this, error.message(), QStringLiteral("Chyba"), ui::BoxIcon::Error);
        name_->setFocus();
    }
}

}  // namespace velinor::companies
