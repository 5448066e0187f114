#include "CompanyPicker.h"

#include <QLineEdit>

#include "OrderDialog.h"
#include "OrderQueries.h"
#include "ui/services/Busy.h"

namespace velinor::orders {

namespace {
const ui::SearchValues kPicker{
    .dialog = QStringLiteral("frmmhlpod"),
    .caption = QStringLiteral("Hledej podnik"),
    .icon = QStringLiteral("companies"),
    .txtdot1 = queries::pickerFront,
    .txtdot2 = queries::pickerBack,
};
}  // namespace

CompanyPicker::CompanyPicker(OrderDialog& order) : SearchDialog(kPicker, nullptr), order_(order) {}

void CompanyPicker::load() {
    originalCompany_ = order_.companyName();
}

void CompanyPicker::startTyped(const QString& typed) {
    if (typed.isEmpty()) return;
    auto* box = findChild<QLineEdit*>(QStringLiteral("txtretez"));
    box->setText(typed);
    box->setFocus();
    // Showing the dialog focuses the box as Tab would, selecting its text: the
    // next key would replace what was typed. The cursor goes behind it instead.
    continueTyping_ = true;
    box->installEventFilter(this);
}

bool CompanyPicker::eventFilter(QObject* watched, QEvent* event) {
    if (continueTyping_ && event->type() == QEvent::FocusIn) {
        continueTyping_ = false;
        auto* box = static_cast<QLineEdit*>(watched);
        QMetaObject::invokeMethod(
            box, [box] { box->end(false); }, Qt::QueuedConnection);
    }
    return SearchDialog::eventFilter(watched, event);
}

QString CompanyPicker::sortClause() const {
    return queries::pickerSortClause;
}

bool CompanyPicker::apply(const QString& condition, const QString& sortClause) {
    if (order_.showCompanies(condition + sortClause)) return true;
    ui::defaultPointer(this);
    if (ui::messageBox(this,
                       QStringLiteral("Hledaný řetězec nebyl v databázi názvu podniků nalezen. "
                                      "Hledat jiný řetězec ?"),
                       QStringLiteral("Dotaz?"), ui::BoxIcon::Question,
                       ui::BoxButtons::YesNo) == ui::Answer::Yes)
        return false;
    order_.setCompanyName(originalCompany_);
    return true;
}

void CompanyPicker::cancelled() {
    order_.setCompanyName(originalCompany_);
}

}  // namespace velinor::orders
