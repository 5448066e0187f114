/*
 * Asks for the number of days ahead within which revisions count as coming due. The caller passes
 * the starting number, runs the dialog and reads days() afterwards; OK and Storno differ only in
 * the dialog's result, so that has to be checked before the number is used.
 */
#include "DueDaysDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "ui/services/Pictures.h"
#include "ui/services/WindowStyle.h"

namespace velinor::orders {

DueDaysDialog::DueDaysDialog(int days, QWidget* parent) : QDialog(parent, ui::kFixedDialog) {
    setObjectName(QStringLiteral("frmBlížícíSe"));
    setWindowTitle(QStringLiteral("Blížící se revize"));
    setWindowIcon(ui::pictureIcon(QStringLiteral("orders")));
    // The ampersand makes N the shortcut letter, which moves to the number because it is set as
    // the label's buddy below.
    auto* caption = new QLabel(
        QStringLiteral("Revize, které připadají na příštích &N dní nebo už prošly:"), this);
    caption->setObjectName(QStringLiteral("lbldní"));
    days_ = new QSpinBox(this);
    days_->setObjectName(QStringLiteral("txtdní"));
    // Set before the value: a spin box starts with a range of 0 to 99, so 120 days would be cut to
    // 99. With this range, a starting value of 4000 becomes 3650 and a negative one 0.
    days_->setRange(0, 3650);
    days_->setValue(days);
    days_->setSuffix(QStringLiteral(" dní"));
    caption->setBuddy(days_);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // Enter confirms the number without a click.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Storno"), this);
    cancel->setObjectName(QStringLiteral("cmdStorno"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* grid = new QGridLayout(this);
    grid->addWidget(caption, 0, 0, 1, 3);
    grid->addWidget(days_, 1, 0);
    grid->addWidget(ok, 1, 1);
    grid->addWidget(cancel, 1, 2);
    days_->setFocus();
    // The number starts out selected, so the first digit typed replaces it.
    days_->selectAll();
}

// Returns the number alone, without the suffix, and gives the box's current value even after
// Storno.
int DueDaysDialog::days() const {
    return days_->value();
}

}  // namespace velinor::orders
