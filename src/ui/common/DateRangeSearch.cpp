/*
 * Asks for a span of two dates and turns it into a query text and a sort clause for a list window.
 * Form_Load fills the pickers from the remembered texts, and closing the dialog writes them back
 * through the same pointers. check() runs cmdFiltr_Click, which puts both dates into hidden boxes
 * as literals and sets filtrPouzit to 1 or 0. condition() only joins what those boxes hold, so
 * check() has to succeed before it is called.
 */
#include "DateRangeSearch.h"

#include "ErrorBox.h"
#include "ListWindow.h"
#include "ModuleVariables.h"
#include "data/Clock.h"
#include "data/Value.h"

namespace velinor::ui {

namespace {
// An option without a name gets no entry in the base dialog's choices, while dates_.options and
// fragments_ still hold one for it.
SearchValues searchValues(const DateRangeValues& v) {
    SearchValues values{.dialog = v.dialog,
                        .caption = v.caption,
                        .icon = v.icon,
                        .label = {},
                        .ok = {QStringLiteral("cmdOK"), QStringLiteral("Hledej")},
                        .cancel = {QStringLiteral("cmdStorno"), QStringLiteral("Storno")},
                        .frame = v.frame};
    for (const DateRangeOption& option : v.options)
        if (!option.name.isEmpty())
            values.options.push_back({option.name, option.caption, {}, option.sortClause});
    return values;
}

// A date as the dialect's literal reads it: month/day/year without leading zeros.
QString literalDate(QDate date, QLineEdit* yearBox) {
    // The year travels through its hidden box and is read back from there; 5 March 2024 gives
    // "3/5/2024" and leaves "2024" in the box.
    yearBox->setText(QString::number(date.year()));
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(yearBox->text());
}
}  // namespace

DateRangeSearch::DateRangeSearch(const DateRangeValues& values, ListWindow* list)
    : SearchDialog(searchValues(values), list, false), dates_(values) {
    Label1 = new QLabel(QStringLiteral("Od :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    DTPod = new DatePicker(this);
    DTPod->setObjectName(QStringLiteral("DTPod"));
    Label1->setBuddy(DTPod);
    Label2 = new QLabel(QStringLiteral("Do :"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    DTPdo = new DatePicker(this);
    DTPdo->setObjectName(QStringLiteral("DTPdo"));
    Label2->setBuddy(DTPdo);
    inputArea()->addWidget(Label1, 0, 0);
    inputArea()->addWidget(DTPod, 0, 1);
    inputArea()->addWidget(Label2, 1, 0);
    inputArea()->addWidget(DTPdo, 1, 1);

    // One box for each option, unnamed ones included, in the order of dates_.options: condition()
    // and chosen() use the same index for both lists.
    for (const DateRangeOption& option : values.options)
        fragments_.push_back(hiddenBox(option.fragmentBox, option.fragment));
    Text2 = hiddenBox(QStringLiteral("Text2"), values.text2);
    Text3 = hiddenBox(QStringLiteral("Text3"), values.text3);
    txtod = hiddenBox(QStringLiteral("txtod"));
    txtdo = hiddenBox(QStringLiteral("txtdo"));
    txtyearod = hiddenBox(QStringLiteral("txtyearod"));
    txtyeardo = hiddenBox(QStringLiteral("txtyeardo"));
    txtOrder = hiddenBox(QStringLiteral("txtOrder"));
    cmdFiltr = new QPushButton(QStringLiteral("Filtr"), this);
    cmdFiltr->setObjectName(QStringLiteral("cmdFiltr"));
    cmdFiltr->setAutoDefault(false);
    cmdFiltr->hide();
    connect(cmdFiltr, &QPushButton::clicked, this, [this] { cmdFiltr_Click(); });
    // Every closing remembers the dates: after a search, Storno, Esc or the close box.
    connect(this, &QDialog::finished, this, [this] { Form_Unload(); });
    finishLayout();
}

void DateRangeSearch::Form_Load() {
    // A remembered text that is no date leaves the picker as it was loaded.
    const QDate today = data::Clock::today();
    // The text "0" stands for nothing remembered yet and gives today's date; Form_Unload later
    // replaces it with a real date.
    for (auto [picker, remembered] :
         {std::pair{DTPod, dates_.rememberedFrom}, std::pair{DTPdo, dates_.rememberedTo}}) {
        try {
            if (*remembered != QStringLiteral("0"))
                picker->setValue(*remembered);
            else
                picker->setValue(today);
        } catch (const std::exception&) {
            return;
        }
    }
}

void DateRangeSearch::Form_Unload() {
    *dates_.rememberedFrom = data::regional::formatDate(DTPod->Value());
    *dates_.rememberedTo = data::regional::formatDate(DTPdo->Value());
}

void DateRangeSearch::cmdFiltr_Click() {
    // Starts from success and is set back to 0 by a reversed span or by an error that guarded()
    // reports. Equal dates pass, so a span of a single day can be searched.
    filtrPouzit = 1;
    if (!guarded(this, [this] {
            txtod->setText(literalDate(DTPod->Value(), txtyearod));
            txtdo->setText(literalDate(DTPdo->Value(), txtyeardo));
            if (DTPod->Value() > DTPdo->Value()) {
                messageBox(this, QStringLiteral("Datum OD je vyšší než datum DO!"),
                           QStringLiteral("Informace"), BoxIcon::Question);
                filtrPouzit = 0;
            }
        }))
        filtrPouzit = 0;
}

bool DateRangeSearch::check() {
    cmdFiltr_Click();
    if (filtrPouzit == 1) return true;
    // The search is refused here, yet some dialogs still want the list's counter enabled. A dialog
    // without a list skips this.
    if (dates_.counterEvenWhenRefused && list()) list()->enableCounter();
    return false;
}

const DateRangeOption& DateRangeSearch::chosen() const {
    // A negative chosenOption() means that no option is marked, and the first one then applies, so
    // dates_.options must hold at least one.
    return dates_.options[size_t(std::max(0, chosenOption()))];
}

QString DateRangeSearch::condition() const {
    const int index = std::max(0, chosenOption());
    const QString base = list() ? list()->baseQueryText() : QString();
    // The order is fixed: base query, the option's fragment, first date, Text2, second date,
    // Text3. For 5 March to 10 April 2024 the fragment is followed by 3/5/2024, then Text2,
    // 4/10/2024 and Text3.
    return base + fragments_[size_t(index)]->text() + txtod->text() + Text2->text() +
           txtdo->text() + Text3->text();
}

QString DateRangeSearch::sortClause() const {
    txtOrder->setText(chosen().sortClause);
    return txtOrder->text();
}

}  // namespace velinor::ui
