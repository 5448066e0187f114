/*
 * Builds a search dialog from a table of values and turns the user's input into a condition and a
 * sort clause for a list. The query fragments live in hidden text boxes, and condition() and
 * sortClause() read them from there, not from the table. A click on the search button runs
 * check(), copies the chosen option's field and sort into their boxes, joins the condition and
 * passes both texts to apply(), whose answer decides whether the dialog closes. These steps are
 * virtual, so a derived dialog can replace one and keep the rest.
 */
#include "SearchDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ListWindow.h"
#include "data/DialectLiteral.h"
#include "ui/controls/HiddenTextBox.h"
#include "ui/services/Busy.h"
#include "ui/services/ErrorBox.h"
#include "ui/services/Pictures.h"
#include "ui/services/WindowStyle.h"

namespace velinor::ui {

// A derived class that uses the protected constructor adds its own input first and then calls
// finishLayout() itself, because the dialog's size is fixed from the size hint of that moment.
SearchDialog::SearchDialog(const SearchValues& values, ListWindow* list)
    : SearchDialog(values, list, true) {
    finishLayout();
}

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
        auto* frame = new QGroupBox(values_.frame, this);
        frame->setObjectName(QStringLiteral("Frame1"));
        auto* column = new QVBoxLayout(frame);
        for (const SearchOption& option : values_.options) {
            auto* button = new QRadioButton(option.caption, frame);
            button->setObjectName(option.name);
            column->addWidget(button);
            options_.push_back(button);
        }
        // With one option checked from the start, chosenOption() gives 0 at opening, which agrees
        // with the first option's field put into txtdot11 below.
        options_.front()->setChecked(true);
        layout->addWidget(frame);
    }
    inputArea_ = new QGridLayout;
    layout->addLayout(inputArea_);
    if (typedString) {
        auto* label = new QLabel(values_.label, this);
        label->setObjectName(QStringLiteral("Label1"));
        typedBox_ = new QLineEdit(this);
        typedBox_->setObjectName(QStringLiteral("txtretez"));
        typedBox_->setMaxLength(20);
        label->setBuddy(typedBox_);
        inputArea_->addWidget(label, 0, 0);
        inputArea_->addWidget(typedBox_, 0, 1);
        front_ = hiddenBox(QStringLiteral("txtdot1"), values_.txtdot1);
        middle_ = hiddenBox(QStringLiteral("txtdot2"), values_.txtdot2);
        // These three boxes exist together or not at all, so condition() and search() test field_
        // alone before they use the others.
        if (!values_.options.empty()) {
            field_ = hiddenBox(QStringLiteral("txtdot11"), values_.options.front().field);
            back_ = hiddenBox(QStringLiteral("txtdot3"), values_.txtdot3);
            sort_ = hiddenBox(QStringLiteral("txtOrder"));
        }
    }

    okButton_ = new QPushButton(values_.ok.caption, this);
    okButton_->setObjectName(values_.ok.name);
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(values_.cancel.caption, this);
    cancelButton_->setObjectName(values_.cancel.name);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    layout->addLayout(buttons);
    connect(okButton_, &QPushButton::clicked, this, &SearchDialog::search);
    connect(cancelButton_, &QPushButton::clicked, this, &SearchDialog::reject);
}

void SearchDialog::finishLayout() {
    // The dialog opens where the user types: the string, not the options above it.
    if (typedBox_) typedBox_->setFocus();
    // Fixed for the window manager too: no maximise box.
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));
}

QLineEdit* SearchDialog::hiddenBox(const QString& name, const QString& text) {
    return hiddenTextBox(this, name, text);
}

int SearchDialog::chosenOption() const {
    for (size_t i = 0; i < options_.size(); ++i)
        if (options_[i]->isChecked()) return int(i);
    return -1;
}

QString SearchDialog::typedString() const {
    return typedBox_ ? typedBox_->text() : QString();
}

void SearchDialog::search() {
    if (!check()) return;
    guarded(this, QStringLiteral("search"), [this] {
        // A dialog with options but no typed string has no field_; nothing is copied then, and its
        // own condition() has to ask chosenOption().
        if (const int chosen = chosenOption(); chosen >= 0 && field_) {
            field_->setText(values_.options[size_t(chosen)].field);
            sort_->setText(values_.options[size_t(chosen)].sortClause);
        }
        hourglass(this);
        doEvents();
        const bool closes = apply(condition(), sortClause());
        defaultPointer(this);
        // searched() goes out before accept(), so its receivers run while the dialog is still
        // open. When apply() returns false the dialog stays for another search.
        if (closes) {
            emit searched();
            accept();
        }
    });
}

void SearchDialog::reject() {
    cancelled();
    QDialog::reject();
}

// Only an empty string is refused; a single space passes, as the text is not trimmed.
bool SearchDialog::check() {
    if (typedBox_ && typedBox_->text().isEmpty()) {
        messageBox(this, values_.emptyString);
        return false;
    }
    return true;
}

// The parts are joined with nothing between them, so the fragments must bring their own spaces,
// quotes and wildcards. Note that txtdot2 closes the condition in a dialog without options, but
// stands between field and string in one with them.
QString SearchDialog::condition() const {
    const QString base = list_ ? list_->baseQueryText() : QString();
    const QString typed = data::literalBody(typedString());
    if (field_)
        return base + front_->text() + field_->text() + middle_->text() + typed + back_->text();
    return base + front_->text() + typed + middle_->text();
}

QString SearchDialog::sortClause() const {
    if (sort_) return sort_->text();
    return list_ ? list_->values().sortClause : QString();
}

// This step needs a list, though condition() and sortClause() do without; a dialog made with a
// null list has to override it.
bool SearchDialog::apply(const QString& condition, const QString& sortClause) {
    list_->showSelection(condition, sortClause);
    list_->scheduleRecordCount();
    return true;
}

}  // namespace velinor::ui
