#include "OrderDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include "CompanyPicker.h"
#include "DueRevisions.h"
#include "OrderLook.h"
#include "OrderQueries.h"
#include "companies/CompanyAddDialog.h"
#include "data/Clock.h"
#include "data/RecordSource.h"
#include "kinds/Companies.h"
#include "kinds/Orders.h"
#include "ui/controls/BoundControls.h"
#include "ui/controls/DatePicker.h"
#include "ui/controls/HiddenTextBox.h"
#include "ui/controls/MaskedEdit.h"
#include "ui/controls/NoteTextBox.h"
#include "ui/services/Busy.h"
#include "ui/services/ErrorBox.h"
#include "ui/services/Pictures.h"
#include "ui/services/TypeAhead.h"
#include "ui/services/WindowStyle.h"

namespace velinor::orders {

namespace order = kinds::orders;

using settings::OperatingMode;

namespace {
// In the order the opening copies the order in.
const ui::EditValues kOrderDialog{
    .dialog = QStringLiteral("frmeditaceZakázky"),
    .caption = QStringLiteral("Editace záznamu zakázky"),
    .twipsSize = {8400, 4650},
    .icon = QStringLiteral("orders"),
    .boxes = {{.box = QStringLiteral("txtzadání(0)"),
               .label = QStringLiteral("Label1(8)"),
               .caption = QStringLiteral("Předmět revize:"),
               .field = order::kSubject},
              {.box = QStringLiteral("txtpod"),
               .label = QStringLiteral("Label1(9)"),
               .caption = QStringLiteral("Podnik:"),
               .field = order::kCompany},
              {.box = QStringLiteral("txtzadání(2)"),
               .label = QStringLiteral("Label1(11)"),
               .caption = QStringLiteral("Ulice:"),
               .field = order::kStreet,
               .maxLength = 22,
               .marker = QStringLiteral("***")},
              {.box = QStringLiteral("txtzadání(3)"),
               .label = QStringLiteral("Label1(10)"),
               .caption = QStringLiteral("Město:"),
               .field = order::kTown,
               .maxLength = 22,
               .marker = QStringLiteral("***")},
              {.box = QStringLiteral("txtpoz"),
               .label = QStringLiteral("Label1(1)"),
               .caption = QStringLiteral("Poznámky:"),
               .field = order::kNote,
               .marker = QStringLiteral("***"),
               .kind = ui::BoxKind::Note},
              {.box = QStringLiteral("Maskaceny"),
               .label = QStringLiteral("Label1(5)"),
               .caption = QStringLiteral("Cena:"),
               .field = order::kPrice,
               .maxLength = 64,
               .marker = QStringLiteral("0"),
               .kind = ui::BoxKind::Masked},
              {.box = QStringLiteral("DTPDAtum"),
               .label = QStringLiteral("Label1(7)"),
               .caption = QStringLiteral("Datum:"),
               .field = order::kDate,
               .kind = ui::BoxKind::Date},
              {.box = QStringLiteral("DTPPředchozí"),
               .label = QStringLiteral("Label1(6)"),
               .caption = QStringLiteral("Předchozí revize:"),
               .field = order::kPrevious,
               .kind = ui::BoxKind::Date}},
    .layout = ui::EditValues::Layout::Custom,
};

ui::Notice refusal(const char* text) {
    return {QString::fromUtf8(text), QStringLiteral("Informace"), ui::BoxIcon::Warning};
}
}  // namespace

OrderDialog::OrderDialog(ui::ListWindow& orders, ui::EditPurpose purpose)
    : EditDialog(kOrderDialog, orders, purpose) {
    companyBox_ = boxAs<QLineEdit>(QStringLiteral("txtpod"));
    subjectBox_ = boxAs<QLineEdit>(QStringLiteral("txtzadání(0)"));
    priceBox_ = boxAs<ui::MaskedEdit>(QStringLiteral("Maskaceny"));
    datePicker_ = boxAs<ui::DatePicker>(QStringLiteral("DTPDAtum"));
    previousPicker_ = boxAs<ui::DatePicker>(QStringLiteral("DTPPředchozí"));
    previousPicker_->setDateRange(QDate(1995, 1, 1), QDate(2200, 12, 31));
    auto* notes = boxAs<ui::NoteTextBox>(QStringLiteral("txtpoz"));
    nextCheck_ = new QCheckBox(QStringLiteral("Příští revize:"), this);
    nextCheck_->setObjectName(QStringLiteral("chkPříští"));
    nextPicker_ = new ui::DatePicker(this, QDate(1995, 1, 1), QDate(2200, 12, 31));
    nextPicker_->setObjectName(QStringLiteral("DTPPříští"));
    nextPicker_->setAccessibleName(QStringLiteral("Příští revize"));
    nextPicker_->setEnabled(false);
    connect(nextCheck_, &QCheckBox::toggled, nextPicker_, &QWidget::setEnabled);
    const auto edited = [this] {
        if (offering_) return;
        nextEdited_ = true;
        nextChanged_ = true;
    };
    connect(nextCheck_, &QCheckBox::toggled, this, edited);
    connect(nextPicker_, &QDateEdit::dateChanged, this, edited);

    // The company box: read-only, filled through its pop-up menu only, and
    // showing the current company of the dialog's own record source.
    companyBox_->setReadOnly(true);
    companyBox_->setContextMenuPolicy(Qt::NoContextMenu);
    companyBox_->setToolTip(
        QStringLiteral("Klikni pravým tlačítkem myši na tento text a zvol z menu"));
    companyBox_->installEventFilter(this);
    companySource_ = new data::RecordSource(this);
    companySource_->setObjectName(QStringLiteral("DataPodniky"));
    ui::hiddenTextBox(this, QStringLiteral("txtDataPodniky"), queries::companyNames);
    auto* nextRecord = new QPushButton(this);
    nextRecord->setObjectName(QStringLiteral("cmdDalší"));
    nextRecord->setAutoDefault(false);
    nextRecord->hide();
    connect(nextRecord, &QPushButton::clicked, this, [this] { list().stepToNextRecord(); });
    ui::bindField(companyBox_, *companySource_, kinds::companies::kName,
                  [this](const QString& name) {
                      if (companySource_->hasRecordset()) companyBox_->setText(name);
                  });
    companyMenu_ = new QMenu(QStringLiteral("Podnik"), this);
    companyMenu_->setObjectName(QStringLiteral("mnupodnik"));
    const struct {
        const char* name;
        const char* caption;
        void (OrderDialog::*handler)();
    } items[] = {{"mnusezpod", "Načti seznam podniků", &OrderDialog::loadCompanyList},
                 {"mnuhlpodnik", "Hledej podnik", &OrderDialog::findCompany},
                 {"mnupřpodnik", "Přidat nový podnik", &OrderDialog::addCompany}};
    for (const auto& item : items) {
        QAction* action = companyMenu_->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromUtf8(item.name));
        connect(action, &QAction::triggered, this, item.handler);
    }

    previousCompanyButton_ = new QPushButton(this);
    previousCompanyButton_->setObjectName(QStringLiteral("Command2"));
    previousCompanyButton_->setIcon(ui::pictureIcon(QStringLiteral("previous")));
    previousCompanyButton_->setAccessibleName(QStringLiteral("Předchozí podnik"));
    nextCompanyButton_ = new QPushButton(this);
    nextCompanyButton_->setObjectName(QStringLiteral("Command1"));
    nextCompanyButton_->setIcon(ui::pictureIcon(QStringLiteral("next")));
    nextCompanyButton_->setAccessibleName(QStringLiteral("Další podnik"));
    for (QPushButton* step : {previousCompanyButton_, nextCompanyButton_}) {
        step->setEnabled(false);
        step->setAutoDefault(false);
        step->setFixedWidth(28);
    }
    connect(nextCompanyButton_, &QPushButton::clicked, this, &OrderDialog::nextCompany);
    connect(previousCompanyButton_, &QPushButton::clicked, this, &OrderDialog::previousCompany);

    // A pasted price passes the same filter as typed keys: "1 500,50 Kč" is 1500,50.
    // Shown grouped with two decimals while it has no focus, as its display format says.
    priceBox_->setDisplayFormat([](const QString& typed) {
        const auto price = data::regional::parseMoney(typed);
        return price ? data::regional::formatMoneyFixed(*price) : typed;
    });
    connect(priceBox_, &ui::MaskedEdit::keyTyped, this, &OrderDialog::filterPriceKey);
    auto* currency = new QLabel(QStringLiteral("KČ"), this);
    currency->setObjectName(QStringLiteral("Label1(0)"));

    // The left half: the company on the first line, then the order's fields;
    // the notes on the right half.
    QGridLayout* grid = form();
    const auto row = [&](int r, const char* box) {
        const QString name = QString::fromUtf8(box);
        for (const ui::EditBox& b : values().boxes)
            if (b.box == name) grid->addWidget(label(b.label), r, 0);
        grid->addWidget(this->box(name), r, 1);
    };
    row(0, "txtpod");
    auto* steps = new QHBoxLayout;
    steps->setSpacing(2);
    steps->addWidget(previousCompanyButton_);
    steps->addWidget(nextCompanyButton_);
    grid->addLayout(steps, 0, 2);
    row(1, "txtzadání(0)");
    row(2, "txtzadání(2)");
    row(3, "txtzadání(3)");
    row(4, "Maskaceny");
    grid->addWidget(currency, 4, 2);
    row(5, "DTPDAtum");
    row(6, "DTPPředchozí");
    grid->addWidget(nextCheck_, 7, 0);
    grid->addWidget(nextPicker_, 7, 1);
    grid->addWidget(label(QStringLiteral("Label1(1)")), 0, 3);
    grid->addWidget(notes, 1, 3, 7, 1);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 2);
    grid->setRowStretch(8, 1);

    finishLayout();
    // Tab in reading order: the left column's boxes top to bottom, the
    // notes, the company steppers, the buttons last. The dialog opens in the
    // subject; Shift+Tab reaches the company box above it.
    ui::setTabChain({companyBox_, subjectBox_, box(QStringLiteral("txtzadání(2)")),
                     box(QStringLiteral("txtzadání(3)")), priceBox_, datePicker_, previousPicker_,
                     nextCheck_, nextPicker_, notes, previousCompanyButton_, nextCompanyButton_,
                     okButton(), cancelButton()});
    subjectBox_->setFocus();
}

void OrderDialog::load() {
    const QDate today = data::Clock::today();
    ui::guarded(this, QStringLiteral("set today's date"), [&] {
        datePicker_->setValue(today);
        previousPicker_->setValue(today);
    });
    EditDialog::load();
    const ui::ModeLook& look = orderLook(list().mode());
    applyLook(look);
    if (look.hides(order::kNextRevision)) {
        nextCheck_->hide();
        nextPicker_->hide();
        return;
    }
    ui::guarded(this, QStringLiteral("show the next revision"), [this] {
        const int field = records().fieldIndex(order::kNextRevision);
        const int row = records().AbsolutePosition();
        const data::Value next = purpose() == ui::EditPurpose::Edit && field >= 0 && row >= 0
                                     ? records().valueAt(row, field)
                                     : data::Value();
        // A date the picker does not offer shows as none and stays unless changed.
        showNextRevision(next.isDate() && next.date() >= nextPicker_->minimumDate() &&
                                 next.date() <= nextPicker_->maximumDate()
                             ? std::optional<QDate>(next.date())
                             : std::nullopt);
    });
    if (purpose() == ui::EditPurpose::Add) offerNextRevision();
    // From now on a change of either date offers the next revision anew.
    connect(datePicker_, &QDateEdit::dateChanged, this, &OrderDialog::offerNextRevision);
    connect(previousPicker_, &QDateEdit::dateChanged, this, &OrderDialog::offerNextRevision);
}

void OrderDialog::showNextRevision(std::optional<QDate> date) {
    offering_ = true;
    nextCheck_->setChecked(date.has_value());
    // Without a date the picker stands at the order's date, ready to be moved on.
    nextPicker_->setValue(date ? *date : datePicker_->value());
    offering_ = false;
}

void OrderDialog::offerNextRevision() {
    // What the user chose, a date or none, is not offered over. An offer
    // follows its basis: made anew when the dates change, withdrawn when they
    // give none (a stored date the dialog did not offer stays).
    if (nextEdited_) return;
    const auto offered = offeredNextRevision(datePicker_->value(), previousPicker_->value());
    if (!offered && !offerShown_) return;
    showNextRevision(offered);
    offerShown_ = offered.has_value();
    nextChanged_ = true;
}

void OrderDialog::storeMore(data::Recordset& records) {
    if (!nextChanged_ || orderLook(list().mode()).hides(order::kNextRevision)) return;
    records.Fields(order::kNextRevision)
        .setValue(nextCheck_->isChecked() ? data::Value(nextPicker_->value()) : data::Value());
}

void OrderDialog::filterPriceKey(int& key) {
    // A dot is the decimal comma as typed on many keyboards and keypads: taken
    // as such, a price is never read a hundred times too high.
    if (key == '.') key = ',';
    const bool taken = key == ',' || (key >= '0' && key <= '9') || key == 8;
    if (!taken) key = 0;
}

std::vector<ui::EditCheck> OrderDialog::checks() {
    const OperatingMode mode = list().mode();
    const auto subjectEmpty = [this] { return subjectBox_->text().isEmpty(); };
    return {
        {[=] { return mode == OperatingMode::Technicians && subjectEmpty(); },
         refusal("Není zadán předmět revize!")},
        {[=] { return mode == OperatingMode::General && subjectEmpty(); },
         refusal("Není zadána zakázka!")},
        {[this] { return companyBox_->text().isEmpty(); }, refusal("Není zadán název podniku!")},
        {[this, mode] {
             return mode == OperatingMode::Technicians &&
                    previousPicker_->value() > datePicker_->value();
         },
         refusal("Datum přechozí revize je vyšší, než datum následné revize.")},
    };
}

std::vector<ui::EditCheck> OrderDialog::checksAfterMarkers() {
    return {{[this] { return !data::regional::parseMoney(priceBox_->text()); },
             refusal("Je špatně zadaná CENA!")}};
}

void OrderDialog::cancelled() {
    // Storno, Esc and the close box alike: an added order goes again, and
    // the list stays on (or returns to) the order the user chose, so that the
    // next command, a delete, meets that order.
    ui::guarded(this, QStringLiteral("cancel the order"), [this] {
        if (purpose() == ui::EditPurpose::Add) records().discardPending();
    });
}

bool OrderDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == companyBox_ && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton)
            companyMenu_->popup(mouse->globalPosition().toPoint());
        return mouse->button() == Qt::RightButton;
    }
    if (watched == companyBox_ && event->type() == QEvent::KeyPress)
        return companyKey(*static_cast<QKeyEvent*>(event));
    return EditDialog::eventFilter(watched, event);
}

bool OrderDialog::companyKey(const QKeyEvent& key) {
    // The keyboard reaches the pop-up as the right button does: the Menu key
    // and Shift+F10, as everywhere else; it opens under the box.
    if (key.key() == Qt::Key_Menu ||
        (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier)) {
        companyMenu_->popup(companyBox_->mapToGlobal(companyBox_->rect().bottomLeft()));
        return true;
    }
    // A name typed into the box is searched for as the picker does: the
    // picker opens with what was typed, and Enter searches.
    const bool typed = !key.text().isEmpty() && key.text().at(0).isPrint() &&
                       !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!typed) return false;
    findCompanyTyped(key.text());
    return true;
}

QString OrderDialog::companyName() const {
    return companyBox_->text();
}

void OrderDialog::setCompanyName(const QString& name) {
    companyBox_->setText(name);
}

void OrderDialog::loadCompanies(const QString& query) {
    companySource_->setDatabase(list().database());
    companySource_->setRecordSource(query);
    companySource_->Refresh();
}

bool OrderDialog::showCompanies(const QString& query) {
    loadCompanies(query);
    const bool found = companySource_->recordset().RecordCount() > 0;
    if (found) nextCompanyButton_->setEnabled(true);
    return found;
}

void OrderDialog::companyChosen() {
    ui::guarded(this, QStringLiteral("show the chosen company"), [this] {
        data::Recordset& companies = companySource_->recordset();
        const int at = companies.AbsolutePosition();
        previousCompanyButton_->setEnabled(at > 0);
        nextCompanyButton_->setEnabled(at >= 0 && at + 1 < companies.RecordCount());
    });
}

void OrderDialog::loadCompanyList() {
    // The caption is the edit's afterwards, also when the dialog adds an order.
    const QString caption = QStringLiteral("Editace záznamu zakázky");
    try {
        ui::hourglass(this);
        ui::doEvents();
        loadCompanies(queries::companyNames);
        nextCompanyButton_->setEnabled(true);
        ui::defaultPointer(this);
        setWindowTitle(caption);
    } catch (const std::exception& error) {
        setWindowTitle(caption);
        ui::defaultPointer(this);
        ui::logError(this, QStringLiteral("load the company list"), error);
        ui::errorBox(this, error);
    }
}

void OrderDialog::findCompany() {
    findCompanyTyped({});
}

void OrderDialog::findCompanyTyped(const QString& typed) {
    CompanyPicker picker(*this);
    picker.load();
    picker.startTyped(typed);
    // The keys typed on while it opens go into its box, not into this dialog.
    ui::execKeepingTypeAhead(picker, *this);
}

void OrderDialog::addCompany() {
    ui::guarded(this, QStringLiteral("add a company"), [this] {
        // Through the companies' rules, into the companies' table; an open
        // companies list follows the change.
        const auto companies = list().records().recordset(kinds::companies::kTable);
        companies::CompanyAddDialog add(list().records(), *companies);
        // The new name is shown; it is no position of the company list, so
        // the step buttons go off.
        connect(&add, &ui::EditDialog::saved, this, [this, &add] {
            companyBox_->setText(add.newName());
            nextCompanyButton_->setEnabled(false);
            previousCompanyButton_->setEnabled(false);
        });
        add.load();
        ui::execModal(add);
    });
}

void OrderDialog::nextCompany() {
    ui::guarded(this, QStringLiteral("show the next company"), [this] {
        previousCompanyButton_->setEnabled(true);
        data::Recordset& companies = companySource_->recordset();
        companies.MoveNext();
        if (companies.isEOF()) {
            companies.MoveLast();
            nextCompanyButton_->setEnabled(false);
        }
    });
}

void OrderDialog::previousCompany() {
    ui::guarded(this, QStringLiteral("show the previous company"), [this] {
        nextCompanyButton_->setEnabled(true);
        data::Recordset& companies = companySource_->recordset();
        companies.MovePrevious();
        if (companies.isBOF()) {
            companies.MoveFirst();
            previousCompanyButton_->setEnabled(false);
        }
    });
}

}  // namespace velinor::orders
