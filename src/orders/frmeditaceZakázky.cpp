/*
 * Edits one order of the orders list, or fills in one that the list has just appended. The
 * EditDialog base builds the boxes from the table below and calls back for the records, the checks
 * and the clean-up on cancelling; this class arranges the boxes and adds the choice of a company.
 * The company box cannot be typed into: its right-click menu loads the companies to step through,
 * opens a search or adds a new one. The shared zakazkaNova must be set before the dialog opens, as
 * it separates adding from editing.
 */
#include "frmeditaceZakázky.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "data/Clock.h"
#include "data/QueryTexts.h"
#include "frmPřidejPodnik.h"
#include "frmZakázky.h"
#include "frmmhlpod.h"
#include "ui/common/AppFolder.h"
#include "ui/common/Busy.h"
#include "ui/common/ErrorBox.h"
#include "ui/common/HiddenTextBox.h"
#include "ui/common/ModuleVariables.h"
#include "ui/common/OperatingMode.h"
#include "ui/common/Pictures.h"

using namespace velinor;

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
               .field = QStringLiteral("Předmět_revize")},
              {.box = QStringLiteral("txtpod"),
               .label = QStringLiteral("Label1(9)"),
               .caption = QStringLiteral("Podnik:"),
               .field = QStringLiteral("Podnik")},
              {.box = QStringLiteral("txtzadání(2)"),
               .label = QStringLiteral("Label1(11)"),
               .caption = QStringLiteral("Ulice:"),
               .field = QStringLiteral("Ulice"),
               .maxLength = 22,
               .marker = QStringLiteral("***")},
              {.box = QStringLiteral("txtzadání(3)"),
               .label = QStringLiteral("Label1(10)"),
               .caption = QStringLiteral("Město:"),
               .field = QStringLiteral("Město"),
               .maxLength = 22,
               .marker = QStringLiteral("***")},
              {.box = QStringLiteral("txtpoz"),
               .label = QStringLiteral("Label1(1)"),
               .caption = QStringLiteral("Poznámky:"),
               .field = QStringLiteral("Poznámka"),
               .marker = QStringLiteral("***"),
               .kind = ui::BoxKind::Note},
              {.box = QStringLiteral("Maskaceny"),
               .label = QStringLiteral("Label1(5)"),
               .caption = QStringLiteral("Cena:"),
               .field = QStringLiteral("Cena"),
               .maxLength = 64,
               .marker = QStringLiteral("0"),
               .kind = ui::BoxKind::Masked},
              {.box = QStringLiteral("DTPDAtum"),
               .label = QStringLiteral("Label1(7)"),
               .caption = QStringLiteral("Datum:"),
               .field = QStringLiteral("Datum"),
               .kind = ui::BoxKind::Date},
              {.box = QStringLiteral("DTPPředchozí"),
               .label = QStringLiteral("Label1(6)"),
               .caption = QStringLiteral("Předchozí revize:"),
               .field = QStringLiteral("Předchozí"),
               .kind = ui::BoxKind::Date}},
    .layout = ui::EditValues::Layout::Custom,
};

// Packs a warning for the checks below. The text must be UTF-8, as it holds Czech letters.
ui::Notice refusal(const char* text) {
    return {QString::fromUtf8(text), QStringLiteral("Informace"), ui::BoxIcon::Warning};
}
}  // namespace

frmeditaceZakázky::frmeditaceZakázky() : EditDialog(kOrderDialog) {
    // The boxes already exist, made by the base from kOrderDialog. They are fetched by name, so
    // each name here must match the table.
    txtpod = boxAs<QLineEdit>(QStringLiteral("txtpod"));
    txtzadání0 = boxAs<QLineEdit>(QStringLiteral("txtzadání(0)"));
    Maskaceny = boxAs<ui::MaskedEdit>(QStringLiteral("Maskaceny"));
    DTPDAtum = boxAs<ui::DatePicker>(QStringLiteral("DTPDAtum"));
    DTPPředchozí = boxAs<ui::DatePicker>(QStringLiteral("DTPPředchozí"));
    // Confines the previous revision to the years 1995 to 2200; the order's own date is given no
    // range here.
    DTPPředchozí->setDateRange(QDate(1995, 1, 1), QDate(2200, 12, 31));
    txtpoz = boxAs<ui::NoteTextBox>(QStringLiteral("txtpoz"));

    // The company box: read-only, filled through its pop-up menu only, and
    // showing the current company of the dialog's own record source.
    txtpod->setReadOnly(true);
    // Turns off the line edit's standard menu; eventFilter opens mnupodnik on a right press
    // instead.
    txtpod->setContextMenuPolicy(Qt::NoContextMenu);
    txtpod->setToolTip(QStringLiteral("Klikni pravým tlačítkem myši na tento text a zvol z menu"));
    txtpod->installEventFilter(this);
    // Companies come from a source separate from the order being edited, so stepping through them
    // does not move the orders list.
    DataPodniky = new data::RecordSource(this);
    DataPodniky->setObjectName(QStringLiteral("DataPodniky"));
    DataPodniky->setCaption(QStringLiteral("Data1"));
    txtDataPodniky = ui::hiddenTextBox(this, QStringLiteral("txtDataPodniky"),
                                       queries::frmeditaceZakázky::txtDataPodniky);
    cmdDalší = new QPushButton(this);
    cmdDalší->setObjectName(QStringLiteral("cmdDalší"));
    cmdDalší->setAutoDefault(false);
    cmdDalší->hide();
    connect(cmdDalší, &QPushButton::clicked, this, [this] { cmdDalší_Click(); });
    ui::bindField(txtpod, *DataPodniky, QStringLiteral("Podnik"), [this](const QString& name) {
        // Until a company list has been loaded the binding leaves the box alone; otherwise it
        // could wipe out the name copied in from the order.
        if (DataPodniky->hasRecordset()) txtpod->setText(name);
    });
    mnupodnik = new QMenu(QStringLiteral("Podnik"), this);
    mnupodnik->setObjectName(QStringLiteral("mnupodnik"));
    const struct {
        const char* name;
        const char* caption;
        void (frmeditaceZakázky::*handler)();
    } items[] = {{"mnusezpod", "Načti seznam podniků", &frmeditaceZakázky::mnusezpod_Click},
                 {"mnuhlpodnik", "Hledej podnik", &frmeditaceZakázky::mnuhlpodnik_Click},
                 {"mnupřpodnik", "Přidat nový podnik", &frmeditaceZakázky::mnupřpodnik_Click}};
    for (const auto& item : items) {
        QAction* action = mnupodnik->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromUtf8(item.name));
        // The handler pointer is copied into the lambda, since items is a local array that is gone
        // when the constructor returns.
        connect(action, &QAction::triggered, this, [this, h = item.handler] { (this->*h)(); });
    }

    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setIcon(ui::pictureIcon(QStringLiteral("previous")));
    Command2->setAccessibleName(QStringLiteral("Předchozí podnik"));
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setIcon(ui::pictureIcon(QStringLiteral("next")));
    Command1->setAccessibleName(QStringLiteral("Další podnik"));
    for (QPushButton* step : {Command2, Command1}) {
        // There is nothing to step through until mnusezpod_Click has loaded the companies. Without
        // auto-default, Enter does not press a step button that happens to have the focus.
        step->setEnabled(false);
        step->setAutoDefault(false);
        step->setFixedWidth(28);
    }
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    Maskaceny->setPasteFiltered(false);
    // The key code is passed by reference, which lets the handler cancel the key by changing it.
    connect(Maskaceny, &ui::MaskedEdit::KeyPress, this,
            [this](int& keyAscii) { Maskaceny_KeyPress(keyAscii); });
    auto* kc = new QLabel(QStringLiteral("KČ"), this);
    kc->setObjectName(QStringLiteral("Label1(0)"));

    // The left half: the company on the first line, then the order's fields;
    // the notes on the right half.
    QGridLayout* grid = form();
    // Places one box in column 1 and its label in column 0. The label is found through the table
    // entry of the same box: row(4, "Maskaceny") puts Label1(5) in front of the price. The
    // parameter hides the method box(), hence this->box.
    const auto row = [&](int r, const char* box) {
        const QString name = QString::fromUtf8(box);
        for (const ui::EditBox& b : values().boxes)
            if (b.box == name) grid->addWidget(label(b.label), r, 0);
        grid->addWidget(this->box(name), r, 1);
    };
    row(0, "txtpod");
    auto* steps = new QHBoxLayout;
    steps->setSpacing(2);
    steps->addWidget(Command2);
    steps->addWidget(Command1);
    grid->addLayout(steps, 0, 2);
    row(1, "txtzadání(0)");
    row(2, "txtzadání(2)");
    row(3, "txtzadání(3)");
    row(4, "Maskaceny");
    grid->addWidget(kc, 4, 2);
    row(5, "DTPDAtum");
    row(6, "DTPPředchozí");
    grid->addWidget(label(QStringLiteral("Label1(1)")), 0, 3);
    // Spans six rows, 1 to 6, beside the order's fields; its caption sits in row 0.
    grid->addWidget(txtpoz, 1, 3, 6, 1);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 2);
    // Row 7 is empty and takes up spare height, so the rows above stay together.
    grid->setRowStretch(7, 1);

    // Tab goes subject, Storno, OK, street, town, price, date, previous date,
    // next company, previous company, notes, company box.
    const std::vector<QWidget*> order = {txtzadání0,
                                         cmdStorno,
                                         cmdOK,
                                         box(QStringLiteral("txtzadání(2)")),
                                         box(QStringLiteral("txtzadání(3)")),
                                         Maskaceny,
                                         DTPDAtum,
                                         DTPPředchozí,
                                         Command1,
                                         Command2,
                                         txtpoz,
                                         txtpod};
    // Links neighbours pairwise and in sequence, as setTabOrder requires: twelve widgets give
    // eleven links.
    for (size_t k = 0; k + 1 < order.size(); ++k) setTabOrder(order[k], order[k + 1]);
    finishLayout();
    txtzadání0->setFocus();
}

// The dialog works on the list's recordset, not on a copy, so moving or deleting here acts on the
// list as well.
data::Recordset& frmeditaceZakázky::records() const {
    return ui::loadForm<frmZakázky>().recordset();
}

// A newly appended order has nothing worth copying, so adding keeps the values the dialog starts
// with. Any value other than 1 counts as editing.
bool frmeditaceZakázky::copiesIn() const {
    return zakazkaNova != 1;
}

// Both dates are set to today before the base loads, so that when editing the order's own dates
// can still replace them. In general mode the previous date is hidden but keeps a value; checks()
// does not compare it in that mode.
void frmeditaceZakázky::Form_Load() {
    const QDate today = data::Clock::today();
    ui::guarded(this, [&] {
        DTPDAtum->setValue(today);
        DTPPředchozí->setValue(today);
    });
    EditDialog::Form_Load();
    if (ui::modeText() == ui::kModeGeneral) {
        label(QStringLiteral("Label1(8)"))->setText(QStringLiteral("Zakázka :"));
        label(QStringLiteral("Label1(6)"))->hide();
        DTPPředchozí->hide();
    }
}

void frmeditaceZakázky::Maskaceny_KeyPress(int& keyAscii) {
    // Digits and the decimal comma; Backspace still corrects what was typed.
    const bool taken = keyAscii == 44 || (keyAscii >= 48 && keyAscii <= 57) || keyAscii == 8;
    // Zero discards the key: a full stop, code 46, is dropped, while 5, code 53, passes. Keys are
    // judged one at a time, so the price as a whole is left to checksAfterMarkers().
    if (!taken) keyAscii = 0;
}

// Each entry pairs a condition that is true when the input must be refused with the message for
// it. The subject is required in technicians' and in general mode, with different wording. The
// conditions run after this method has returned, so they hold subjectEmpty by copy.
std::vector<ui::EditCheck> frmeditaceZakázky::checks() {
    const auto subjectEmpty = [this] { return txtzadání0->text().isEmpty(); };
    return {
        {[=] { return ui::modeText() == ui::kModeTechnicians && subjectEmpty(); },
         refusal("Není zadán předmět revize!")},
        {[=] { return ui::modeText() == ui::kModeGeneral && subjectEmpty(); },
         refusal("Není zadána zakázka!")},
        {[this] { return txtpod->text().isEmpty(); }, refusal("Není zadán název podniku!")},
        {[this] {
             // Equal dates pass; a previous revision on 2 May with an order dated 1 May is
             // refused.
             return ui::modeText() == ui::kModeTechnicians &&
                    DTPPředchozí->Value() > DTPDAtum->Value();
         },
         refusal("Datum přechozí revize je vyšší, než datum následné revize.")},
    };
}

// Kept apart from checks() because the price is to be tested with the markers in place; the price
// box has "0" as its marker.
std::vector<ui::EditCheck> frmeditaceZakázky::checksAfterMarkers() {
    return {{[this] { return !data::regional::parseMoney(Maskaceny->text()); },
             refusal("Je špatně zadaná CENA!")}};
}

void frmeditaceZakázky::cancelled() {
    // Storno, Esc and the close box alike: an added order goes again, and
    // the list steps on.
    ui::guarded(this, [this] {
        // Delete acts on the list's current record, so the appended order must still be current
        // here; that is why it goes before the list steps on. An edited order is not touched.
        if (zakazkaNova == 1) records().Delete();
        cmdDalší_Click();
    });
}

// Hands over to the list's own handler, so stepping follows the same path as there.
void frmeditaceZakázky::cmdDalší_Click() {
    ui::loadForm<frmZakázky>().cmdDalší_Click();
}

bool frmeditaceZakázky::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtpod && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // popup() wants screen coordinates and returns at once, without waiting for a choice.
        if (mouse->button() == Qt::RightButton) mnupodnik->popup(mouse->globalPosition().toPoint());
        // True swallows the right press. Other buttons go on to the box as usual.
        return mouse->button() == Qt::RightButton;
    }
    return EditDialog::eventFilter(watched, event);
}

void frmeditaceZakázky::mnusezpod_Click() {
    // The caption is the edit's afterwards, also when the dialog adds an order.
    const QString caption = QStringLiteral("Editace záznamu zakázky");
    // Catches by itself because the caption has to be set on failure too. In both branches the
    // pointer is back to normal before the method ends, and on failure before the error box opens.
    try {
        ui::hourglass(this);
        ui::doEvents();
        DataPodniky->setDatabaseName(ui::databasePath());
        DataPodniky->setRecordSource(txtDataPodniky->text());
        DataPodniky->Refresh();
        // Comes after Refresh, so a failed load does not switch the button on. Stepping back is
        // enabled by the first step forward.
        Command1->setEnabled(true);
        ui::defaultPointer(this);
        setWindowTitle(caption);
    } catch (const std::exception&) {
        setWindowTitle(caption);
        ui::defaultPointer(this);
        ui::unexpectedError(this);
    }
}

// Runs the company search as a modal dialog and passes it nothing.
void frmeditaceZakázky::mnuhlpodnik_Click() {
    ui::execModal(ui::loadForm<frmmhlpod>());
}

void frmeditaceZakázky::mnupřpodnik_Click() {
    frmPřidejPodnik& add = ui::loadForm<frmPřidejPodnik>();
    // The new name is shown; it is no position of the company list, so the
    // step buttons go off.
    connect(&add, &ui::EditDialog::saved, this, [this, &add] {
        // Writes the box directly and leaves DataPodniky where it stood. The connection has to be
        // made before execModal, as the signal comes while that call is still running.
        txtpod->setText(add.newName());
        Command1->setEnabled(false);
        Command2->setEnabled(false);
    });
    ui::execModal(add);
}

// Stepping forward always makes stepping back possible. The end shows itself only when passed:
// with three companies, the press on the third runs past the end, returns to the third and
// switches this button off. Arriving at the third leaves it on.
void frmeditaceZakázky::Command1_Click() {
    ui::guarded(this, [this] {
        Command2->setEnabled(true);
        data::Recordset& companies = DataPodniky->recordset();
        companies.MoveNext();
        if (companies.isEOF()) {
            companies.MoveLast();
            Command1->setEnabled(false);
        }
    });
}

// The mirror of Command1_Click: a press on the first company runs before the beginning, returns to
// the first and switches this button off.
void frmeditaceZakázky::Command2_Click() {
    ui::guarded(this, [this] {
        Command1->setEnabled(true);
        data::Recordset& companies = DataPodniky->recordset();
        companies.MovePrevious();
        if (companies.isBOF()) {
            // Brings the source back onto a real record, so the company box keeps a name to show.
            companies.MoveFirst();
            Command2->setEnabled(false);
        }
    });
}
