/*
 * Shows the help text and, through a label in the lower right corner, lets the user switch between
 * the two operating modes. A click on the label arrives through the event filter and leads to a
 * question; only a Yes followed by a successful write of the mode file changes the mode in the
 * running program.
 */
#include "frmNápověda.h"

#include <QEvent>
#include <QVBoxLayout>

#include "ModeFile.h"
#include "ui/common/AppFolder.h"
#include "ui/common/MessageBox.h"
#include "ui/common/OperatingMode.h"
#include "ui/common/Pictures.h"
#include "ui/common/Twips.h"
#include "ui/common/WindowStyle.h"

using namespace velinor;

frmNápověda::frmNápověda() : QDialog(nullptr, ui::kFixedDialog) {
    setObjectName(QStringLiteral("frmNápověda"));
    setWindowTitle(QStringLiteral("Nápověda"));
    setWindowIcon(ui::pictureIcon(QStringLiteral("help")));
    setFixedSize(ui::twipsSize(8385, 5640));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setPlainText(helpText());
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setFocusPolicy(Qt::ClickFocus);  // Tab skips it
    Text1->setAccessibleName(QStringLiteral("Nápověda"));

    Label1 = new QLabel(QStringLiteral("+++"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ui::setFontStyle(Label1, 12, true);
    Label1->setStyleSheet(QStringLiteral("color: #ff0000; background: transparent;"));
    // QLabel has no clicked signal, so the dialog watches the label's events and picks out the
    // mouse release in eventFilter().
    Label1->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(0);
    // The stretch of 1 gives the text all the spare height, while the label keeps its own.
    layout->addWidget(Text1, 1);
    layout->addWidget(Label1, 0, Qt::AlignRight);
}

// Works out the opposite of the current mode and asks before switching to it. In general mode, for
// example, the question names the technicians' mode and next holds kModeTechnicians.
void frmNápověda::Label1_Click() {
    const QString mode = ui::modeText();
    QString question, next;
    if (mode == ui::kModeGeneral) {
        question = QStringLiteral(
            "Chcete přepnout do režimu pro REVIZNÍ TECHNIKY ? (V nápovědě je vysvětleno, co to "
            "znamená)");
        next = ui::kModeTechnicians;
    } else if (mode == ui::kModeTechnicians) {
        question = QStringLiteral(
            "Chcete přepnout do režimu pro VŠEOBECNÉ POUŽITÍ ? (V nápovědě je vysvětleno, co to "
            "znamená)");
        next = ui::kModeGeneral;
    } else {
        // With a mode text that is neither of the two known ones there is no opposite to offer, so
        // nothing is asked or written.
        return;
    }
    if (ui::messageBox(this, question, QStringLiteral("Dotaz"), ui::BoxIcon::Question,
                       ui::BoxButtons::YesNo) != ui::Answer::Yes)
        return;
    // The file first: when it cannot be written the mode stays as it was, silently.
    if (app::writeModeFile(ui::appFolder(), next)) ui::setModeText(next);
}

bool frmNápověda::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
        Label1_Click();
        // Returning true ends the handling here, so the label itself never receives the release;
        // other events go on to QDialog.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
