#include "HelpWindow.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "settings/ModeFile.h"
#include "ui/services/MessageBox.h"
#include "ui/services/Pictures.h"
#include "ui/services/Twips.h"
#include "ui/services/WindowStyle.h"

namespace velinor::app {

using settings::OperatingMode;

HelpWindow::HelpWindow(QString dataFolder, settings::ModeSetting mode)
    : QDialog(nullptr, ui::kFixedDialog),
      dataFolder_(std::move(dataFolder)),
      mode_(std::move(mode)) {
    setObjectName(QStringLiteral("frmNápověda"));
    setWindowTitle(QStringLiteral("Nápověda"));
    setWindowIcon(ui::pictureIcon(QStringLiteral("help")));
    setFixedSize(ui::twipsSize(8385, 5640));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("Text1"));
    text->setReadOnly(true);
    text->setPlainText(helpText(dataFolder_));
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setFocusPolicy(Qt::ClickFocus);  // Tab skips it
    text->setAccessibleName(QStringLiteral("Nápověda"));

    switchLabel_ = new QLabel(QStringLiteral("+++"), this);
    switchLabel_->setObjectName(QStringLiteral("Label1"));
    ui::setFontStyle(switchLabel_, 12, true);
    switchLabel_->setStyleSheet(QStringLiteral("color: #ff0000; background: transparent;"));
    switchLabel_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(0);
    layout->addWidget(text, 1);
    layout->addWidget(switchLabel_, 0, Qt::AlignRight);
}

void HelpWindow::switchMode() {
    QString question;
    OperatingMode next;
    if (mode_.mode == OperatingMode::General) {
        question = QStringLiteral(
            "Chcete přepnout do režimu pro REVIZNÍ TECHNIKY ? (V nápovědě je vysvětleno, co to "
            "znamená)");
        next = OperatingMode::Technicians;
    } else if (mode_.mode == OperatingMode::Technicians) {
        question = QStringLiteral(
            "Chcete přepnout do režimu pro VŠEOBECNÉ POUŽITÍ ? (V nápovědě je vysvětleno, co to "
            "znamená)");
        next = OperatingMode::General;
    } else {
        return;
    }
    if (ui::messageBox(this, question, QStringLiteral("Dotaz"), ui::BoxIcon::Question,
                       ui::BoxButtons::YesNo) != ui::Answer::Yes)
        return;
    // The file first: when it cannot be written the mode stays as it was, silently.
    if (settings::writeModeFile(dataFolder_, next)) mode_ = settings::modeSetting(next);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == switchLabel_ && event->type() == QEvent::MouseButtonRelease) {
        switchMode();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace velinor::app
