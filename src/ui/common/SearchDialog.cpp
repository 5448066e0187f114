/*
 * Builds a search dialog from a set of values and turns the user's input into a query for the
 * list. OK runs search, which checks the input, composes condition and sort clause, and hands both
 * to apply; the dialog closes only when apply returns true. The query fragments sit in hidden text
 * boxes, and search copies the chosen option's field and sort into them before condition and
 * sortClause read them.
 */
#include "SearchDialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Busy.h"
#include "ErrorBox.h"
#include "HiddenTextBox.h"
#include "ListWindow.h"
#include "MessageBox.h"
#include "Pictures.h"
#include "WindowStyle.h"
#include "data/DialectLiteral.h"

namespace velinor::ui {

SearchDialog::SearchDialog(const SearchValues& values, ListWindow* list)
    : SearchDialog(values, list, true) {
    finishLayout();
}

// Builds the controls but leaves the size open, so that rows can still be added to inputArea_.
// finishLayout must follow, as in the constructor above, because it fixes the size from the
// finished layout.
SearchDialog::SearchDialog(const SearchValues& values, ListWindow* list, bool typedString)
    : QDialog(list, kFixedDialog), values_(values), list_(list) {
    build(typedString);
}

void SearchDialog::build(bool typedString) {
    setObjectName(values_.dialog);
    setWindowTitle(values_.caption);
    if (!values_.icon.isEmpty()) setWindowIcon(pictureIcon(values_.icon));
    setFontStyle(this, 12);

    auto* layout = new QVBoxLayout(this);
    if (!values_.options.empty()) {
        Frame1 = new QGroupBox(values_.frame, this);
        Frame1->setObjectName(QStringLiteral("Frame1"));
        auto* column = new QVBoxLayout(Frame1);
        for (const SearchOption& option : values_.options) {
            auto* button = new QRadioButton(option.caption, Frame1);
            button->setObjectName(option.name);
            column->addWidget(button);
            Option1.push_back(button);
        }
        // With one option always checked, chosenOption returns -1 only when the dialog has no
        // options.
        Option1.front()->setChecked(true);
        layout->addWidget(Frame1);
    }
    inputArea_ = new QGridLayout;
    layout->addLayout(inputArea_);
    if (typedString) {
        Label1 = new QLabel(values_.label, this);
        Label1->setObjectName(QStringLiteral("Label1"));
        txtretez = new QLineEdit(this);
        txtretez->setObjectName(QStringLiteral("txtretez"));
        txtretez->setMaxLength(20);
        Label1->setBuddy(txtretez);
        inputArea_->addWidget(Label1, 0, 0);
        inputArea_->addWidget(txtretez, 0, 1);
        txtdot1_ = hiddenBox(QStringLiteral("txtdot1"), values_.txtdot1);
        txtdot2_ = hiddenBox(QStringLiteral("txtdot2"), values_.txtdot2);
        // These three boxes exist only with options. Their null pointers later tell condition and
        // sortClause which form of query to build.
        if (!values_.options.empty()) {
            txtdot11_ = hiddenBox(QStringLiteral("txtdot11"), values_.options.front().field);
            txtdot3_ = hiddenBox(QStringLiteral("txtdot3"), values_.txtdot3);
            txtOrder_ = hiddenBox(QStringLiteral("txtOrder"));
        }
    }

    okButton = new QPushButton(values_.ok.caption, this);
    okButton->setObjectName(values_.ok.name);
    okButton->setDefault(true);
    cancelButton = new QPushButton(values_.cancel.caption, this);
    cancelButton->setObjectName(values_.cancel.name);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, [this] { search(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
}

void SearchDialog::finishLayout() {
    // Fixed for the window manager too: no maximise box.
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));
}

QLineEdit* SearchDialog::hiddenBox(const QString& name, const QString& text) {
    return hiddenTextBox(this, name, text);
}

int SearchDialog::chosenOption() const {
    for (size_t i = 0; i < Option1.size(); ++i)
        if (Option1[i]->isChecked()) return int(i);
    return -1;
}

// An exception from the query is caught by guarded, which restores the pointer and shows the error
// box; accept is then skipped and the dialog stays open with its input.
void SearchDialog::search() {
    if (!check()) return;
    guarded(this, [this] {
        // A dialog built without the typed string can have options but no hidden boxes, hence the
        // second test.
        if (const int chosen = chosenOption(); chosen >= 0 && txtdot11_) {
            txtdot11_->setText(values_.options[size_t(chosen)].field);
            txtOrder_->setText(values_.options[size_t(chosen)].sortClause);
        }
        hourglass(this);
        doEvents();
        const bool closes = apply(condition(), sortClause());
        defaultPointer(this);
        if (closes) {
            // Emitted before accept, so listeners run while the dialog is still open and the list
            // already shows the result.
            emit searched();
            accept();
        }
    });
}

void SearchDialog::cancel() {
    // Goes through reject, so cancelled() runs once whichever way the dialog is dismissed.
    reject();
}

void SearchDialog::reject() {
    // The cancel button, Esc and the close box alike.
    cancelled();
    QDialog::reject();
}

bool SearchDialog::check() {
    // Without a typed-string box there is nothing to test and the check passes.
    if (txtretez && txtretez->text().isEmpty()) {
        messageBox(this, values_.emptyString);
        return false;
    }
    return true;
}

QString SearchDialog::condition() const {
    const QString base = list_ ? list_->baseQueryText() : QString();
    // Only the typed string passes through literalBody; the fragments and field names enter the
    // query as they are and must be valid query text.
    const QString typed = data::literalBody(txtretez ? txtretez->text() : QString());
    // With base B, fragments a, b, c, field F and typed text Nov this gives BaFbNovc. Without
    // options it is BaNovb: txtdot2 then closes the string instead of following the field.
    if (txtdot11_)
        return base + txtdot1_->text() + txtdot11_->text() + txtdot2_->text() + typed +
               txtdot3_->text();
    return base + txtdot1_->text() + typed + txtdot2_->text();
}

QString SearchDialog::sortClause() const {
    // With options the chosen option's sort applies even when it is empty; the list's own sort is
    // used only without options.
    if (txtOrder_) return txtOrder_->text();
    return list_ ? list_->values().sortClause : QString();
}

bool SearchDialog::apply(const QString& condition, const QString& sortClause) {
    // The condition becomes the list's current base text, so a later header sort stays within the
    // search result.
    list_->showSelection(condition, sortClause);
    list_->enableCounter();
    return true;
}

}  // namespace velinor::ui
