/*
 * Finds companies by part of their name and puts the result into the order dialog's company list.
 * Each search goes through apply, which asks the order dialog to run the query and then finishes,
 * shows a grid of choices or offers another try. The grid and the order dialog share one record
 * source, so moving in the grid moves the order's current company. load has to run before a search
 * or a cancel, because both may put back the name it remembers.
 */
#include "CompanyPicker.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "OrderDialog.h"
#include "OrderQueries.h"
#include "data/RecordSource.h"
#include "data/Recordset.h"
#include "kinds/Companies.h"
#include "ui/controls/DataGrid.h"
#include "ui/services/Busy.h"
#include "ui/services/WindowStyle.h"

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

// No list window is passed to the base, as results go to the order dialog. The window flags are
// repeated because setting a parent without them would turn the dialog into an embedded child.
CompanyPicker::CompanyPicker(OrderDialog& order) : SearchDialog(kPicker, nullptr), order_(order) {
    // Over the order dialog, whose keys it takes while it opens.
    setParent(&order, windowFlags());
}

void CompanyPicker::load() {
    originalCompany_ = order_.companyName();
}

// Nothing typed leaves the box and its focus as they are.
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

// Acts once: the flag drops at the first focus, and later ones select the text as usual.
bool CompanyPicker::eventFilter(QObject* watched, QEvent* event) {
    if (continueTyping_ && event->type() == QEvent::FocusIn) {
        continueTyping_ = false;
        // Taken as a focus that selects nothing, before any key typed on
        // meanwhile reaches the box.
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        // Called through QObject because the line edit's own event is protected. A direct call
        // also bypasses event filters, so this one is not entered again.
        static_cast<QObject*>(watched)->event(&plain);
        static_cast<QLineEdit*>(watched)->end(false);
        // Swallows the original focus event, which would select the text after all.
        return true;
    }
    return SearchDialog::eventFilter(watched, event);
}

QString CompanyPicker::sortClause() const {
    return queries::pickerSortClause;
}

// True ends the search, false keeps the picker open. One company found ends it at once; three
// bring up the choices, and a second Enter on the same string takes the current one. Changing the
// string first makes it a new search.
bool CompanyPicker::apply(const QString& condition, const QString& sortClause) {
    // Enter on the choices found for this very string takes the one chosen.
    if (choices_ && choices_->isVisible() && typedString() == choicesFor_) {
        order_.companyChosen();
        return true;
    }
    if (order_.showCompanies(condition + sortClause)) {
        if (order_.companySource().recordset().RecordCount() < 2) return true;
        showChoices();
        return false;
    }
    ui::defaultPointer(this);
    if (ui::messageBox(this,
                       QStringLiteral("Hledaný řetězec nebyl v databázi názvu podniků nalezen. "
                                      "Hledat jiný řetězec ?"),
                       QStringLiteral("Dotaz?"), ui::BoxIcon::Question,
                       ui::BoxButtons::YesNo) == ui::Answer::Yes)
        return false;
    // Declining another try counts as giving up, so the company box gets back its earlier name.
    order_.setCompanyName(originalCompany_);
    return true;
}

void CompanyPicker::showChoices() {
    // Built on the first search with several results; later searches reuse the grid and only
    // rebind it.
    if (!choices_) {
        choicesNote_ = new QLabel(this);
        choicesNote_->setObjectName(QStringLiteral("lblNalezeno"));
        choices_ = new ui::DataGrid(order_.companySource(),
                                    {{QStringLiteral("Podnik"), kinds::companies::kName}}, this);
        choices_->setObjectName(QStringLiteral("gridPodniky"));
        // Tab leaves the grid for the next control instead of stepping through its cells.
        choices_->setTabKeyNavigation(false);
        choices_->horizontalHeader()->setStretchLastSection(true);
        // Room for eight rows of the default height.
        choices_->setMinimumHeight(choices_->verticalHeader()->defaultSectionSize() * 8);
        choicesNote_->setBuddy(choices_);
        inputArea()->addWidget(choicesNote_, 1, 0, 1, 2);
        inputArea()->addWidget(choices_, 2, 0, 1, 2);
        // Opening a row repeats the search with the string unchanged, which apply treats as taking
        // the choice.
        connect(choices_, &ui::DataGrid::openRequested, this, [this] { search(); });
        ui::setTabChain({findChild<QLineEdit*>(QStringLiteral("txtretez")), choices_, okButton(),
                         cancelButton()});
    }
    // Renewed on every search; a stale string here would make apply search again instead of
    // accepting.
    choicesFor_ = typedString();
    choices_->rebind();
    const int found = order_.companySource().recordset().RecordCount();
    choicesNote_->setText(
        QStringLiteral("Nalezené podniky (%1): vyberte šipkami a stiskněte Enter.").arg(found));
    choices_->show();
    choicesNote_->show();
    // Comes after the widgets are shown, since hidden ones do not count in the size hint. The
    // width is at least 380 pixels; the height follows the hint.
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));
    choices_->setFocus();
}

void CompanyPicker::cancelled() {
    order_.setCompanyName(originalCompany_);
}

}  // namespace velinor::orders
