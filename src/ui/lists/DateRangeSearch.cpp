/*
 * Turns two picked days into the text of a query condition and checks that they are in order. The
 * pieces of the condition sit in hidden line edits: the constructor fills the fixed ones,
 * checkRange() writes the two days. condition() only joins what those boxes hold, so checkRange()
 * has to run before it, or the days would be empty or old. The dates last from one opening to the
 * next in the list's memory, read by load() and written when the dialog finishes.
 */
#include "DateRangeSearch.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ListWindow.h"
#include "data/Clock.h"
#include "data/DialectLiteral.h"
#include "data/Value.h"
#include "ui/controls/DatePicker.h"
#include "ui/services/ErrorBox.h"

namespace velinor::ui {

namespace {
SearchValues searchValues(const DateRangeValues& v) {
    SearchValues values{.dialog = v.dialog,
                        .caption = v.caption,
                        .icon = v.icon,
                        .label = {},
                        .ok = {QStringLiteral("cmdOK"), QStringLiteral("Hledej")},
                        .cancel = {QStringLiteral("cmdStorno"), QStringLiteral("Storno")},
                        .frame = v.frame};
    // An option without a name gets no button in the base dialog, yet its fragment and sort clause
    // still count: the constructor makes its fragment box all the same.
    for (const DateRangeOption& option : v.options)
        if (!option.name.isEmpty())
            values.options.push_back({option.name, option.caption, {}, option.sortClause});
    return values;
}

// The date's literal, its whole year shown in the hidden year box too.
QString literalDate(QDate date, QLineEdit* yearBox) {
    // Written as a side effect of making the literal, so the year box and the text box can't show
    // different dates.
    yearBox->setText(QString::number(date.year()));
    return data::dateLiteralBody(date);
}

DatePicker* labelledPicker(QWidget* parent, QGridLayout* area, int row, const char* label,
                           const char* labelName, const char* pickerName) {
    auto* caption = new QLabel(QString::fromUtf8(label), parent);
    caption->setObjectName(QString::fromUtf8(labelName));
    auto* picker = new DatePicker(parent);
    picker->setObjectName(QString::fromUtf8(pickerName));
    caption->setBuddy(picker);
    area->addWidget(caption, row, 0);
    area->addWidget(picker, row, 1);
    return picker;
}
}  // namespace

DateRangeSearch::DateRangeSearch(const DateRangeValues& values, ListWindow& list)
    : SearchDialog(searchValues(values), &list, false), dates_(values) {
    from_ = labelledPicker(this, inputArea(), 0, "Od :", "Label1", "DTPod");
    to_ = labelledPicker(this, inputArea(), 1, "Do :", "Label2", "DTPdo");

    // Made for each option, also one without a button, so that a position in fragments_ is the
    // same position in dates_.options; condition() and chosen() rely on that.
    for (const DateRangeOption& option : values.options)
        fragments_.push_back(hiddenBox(option.fragmentBox, option.fragment));
    between_ = hiddenBox(QStringLiteral("Text2"), values.text2);
    end_ = hiddenBox(QStringLiteral("Text3"), values.text3);
    fromText_ = hiddenBox(QStringLiteral("txtod"));
    toText_ = hiddenBox(QStringLiteral("txtdo"));
    fromYear_ = hiddenBox(QStringLiteral("txtyearod"));
    toYear_ = hiddenBox(QStringLiteral("txtyeardo"));
    sort_ = hiddenBox(QStringLiteral("txtOrder"));
    auto* checkButton = new QPushButton(QStringLiteral("Filtr"), this);
    checkButton->setObjectName(QStringLiteral("cmdFiltr"));
    // Qt makes push buttons in a dialog auto-default; without this the hidden button could take
    // part in choosing what Enter presses.
    checkButton->setAutoDefault(false);
    checkButton->hide();
    connect(checkButton, &QPushButton::clicked, this, &DateRangeSearch::checkRange);
    // Tab goes through the options and the two dates before the buttons.
    setTabOrder(from_, to_);
    // setTabOrder() links one pair at a time, so the pairs must follow each other, each starting
    // where the last one ended.
    setTabOrder(to_, okButton());
    setTabOrder(okButton(), cancelButton());
    // Every closing remembers the dates: after a search, Storno, Esc or the close box.
    connect(this, &QDialog::finished, this, &DateRangeSearch::rememberDates);
    finishLayout();
}

void DateRangeSearch::load() {
    from_->setFocus();
    const QDate today = data::Clock::today();
    const RememberedDates& remembered = list()->rememberedDates();
    // A remembered date the picker does not offer leaves it as it was loaded.
    for (auto [picker, date] : {std::pair{from_, remembered.from}, std::pair{to_, remembered.to}}) {
        // value_or() decides for each picker by itself: with only the first day remembered, the
        // second shows today.
        try {
            picker->setValue(date.value_or(today));
        } catch (const std::exception& error) {
            logError(this, QStringLiteral("show the remembered dates"), error);
            return;
        }
    }
}

void DateRangeSearch::rememberDates() {
    // Assigns into the list's own record, which is what load() of the next dialog over this list
    // reads.
    list()->rememberedDates() = {from_->value(), to_->value()};
}

bool DateRangeSearch::checkRange() {
    bool usable = true;
    if (!guarded(this, QStringLiteral("check the dates"), [&] {
            // Both literals are written before the order is tested, so the hidden boxes show the
            // picked days even when the range is then refused.
            fromText_->setText(literalDate(from_->value(), fromYear_));
            toText_->setText(literalDate(to_->value(), toYear_));
            // Equal days pass: 5 March to 5 March is a range of one day, while 6 March to 5 March
            // is refused.
            if (from_->value() > to_->value()) {
                messageBox(this, QStringLiteral("Datum OD je vyšší než datum DO!"),
                           QStringLiteral("Informace"), BoxIcon::Question);
                usable = false;
            }
        }))
        usable = false;
    // False for a reversed range and also when reading or writing the dates threw, since guarded()
    // then returns false.
    return usable;
}

bool DateRangeSearch::check() {
    if (checkRange()) return true;
    if (dates_.counterEvenWhenRefused) list()->scheduleRecordCount();
    return false;
}

const DateRangeOption& DateRangeSearch::chosen() const {
    // chosenOption() may be negative when no option is chosen; it is then taken as 0, so `options`
    // must hold at least one entry.
    return dates_.options[size_t(std::max(0, chosenOption()))];
}

QString DateRangeSearch::condition() const {
    const int index = std::max(0, chosenOption());
    // With the fragment " WHERE (((Zakázky.datum) Between #" and the days 10 and 31 December 2024,
    // the base query is followed by " WHERE (((Zakázky.datum) Between #12/10/2024# And
    // #12/31/2024#))". The # signs and closing brackets come from the fragment, Text2 and Text3,
    // so these must match each other.
    return list()->baseQueryText() + fragments_[size_t(index)]->text() + fromText_->text() +
           between_->text() + toText_->text() + end_->text();
}

QString DateRangeSearch::sortClause() const {
    sort_->setText(chosen().sortClause);
    return sort_->text();
}

}  // namespace velinor::ui
