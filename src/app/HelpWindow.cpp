/*
 * Shows the help text and lets the user switch the operating mode. Keys pressed in the window or
 * on the "+++" button pass through scrollByKey first, so the text scrolls without having the
 * focus. The switch asks, writes the mode file in the data folder and then changes the window's
 * own copy of the mode. The caller's mode is not touched: the caller reads mode() after the window
 * closes, as MainWindow::openHelp does.
 */
#include "HelpWindow.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "settings/ModeFile.h"
#include "ui/controls/FlatButton.h"
#include "ui/services/MessageBox.h"
#include "ui/services/Pictures.h"
#include "ui/services/Twips.h"
#include "ui/services/WindowStyle.h"

namespace velinor::app {

using settings::OperatingMode;

HelpWindow::HelpWindow(QString dataFolder, settings::ModeSetting mode, data::DatabaseAddress server)
    : QDialog(nullptr, ui::kFixedDialog),
      dataFolder_(std::move(dataFolder)),
      mode_(std::move(mode)),
      server_(std::move(server)) {
    setObjectName(QStringLiteral("frmNápověda"));
    setWindowTitle(QStringLiteral("Nápověda"));
    setWindowIcon(ui::pictureIcon(QStringLiteral("help")));
    setFixedSize(ui::twipsSize(8385, 5640));
    // The help is black on white whatever the desktop's colours.
    setAutoFillBackground(true);
    QPalette p = palette();
    for (auto role : {QPalette::Window, QPalette::Base}) p.setColor(role, Qt::white);
    for (auto role : {QPalette::WindowText, QPalette::Text}) p.setColor(role, Qt::black);
    setPalette(p);

    auto* text = text_ = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("Text1"));
    text->setReadOnly(true);
    // The members are used here because the constructor's parameters have already been moved from.
    text->setPlainText(helpText(dataFolder_, server_));
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setFocusPolicy(Qt::ClickFocus);  // Tab skips it
    text->setAccessibleName(QStringLiteral("Nápověda"));

    auto* modeSwitch = new ui::FlatButton(this);
    modeSwitch->setObjectName(QStringLiteral("Label1"));
    modeSwitch->setText(QStringLiteral("+++"));
    modeSwitch->setToolButtonStyle(Qt::ToolButtonTextOnly);
    modeSwitch->setAccessibleName(QStringLiteral("Přepnout režim"));
    ui::setFontStyle(modeSwitch, 12, true);
    modeSwitch->setStyleSheet(QStringLiteral("color: #ff0000;"));
    connect(modeSwitch, &QToolButton::clicked, this, &HelpWindow::switchMode);
    // The button sees key presses before the window does, so the filter has to catch the scrolling
    // keys there.
    modeSwitch->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(0);
    layout->addWidget(text, 1);
    layout->addWidget(modeSwitch, 0, Qt::AlignRight);
}

// Moves the scroll bar itself and not a text cursor, which is why it works wherever the focus is.
// Returns true when the key was one of the six, so that callers pass the others on.
bool HelpWindow::scrollByKey(const QKeyEvent& key) {
    static const std::pair<int, QAbstractSlider::SliderAction> kScrolls[] = {
        {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
        {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},
        {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
        {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},
        {Qt::Key_End, QAbstractSlider::SliderToMaximum},
        {Qt::Key_Home, QAbstractSlider::SliderToMinimum},
    };
    for (const auto& [pressed, action] : kScrolls)
        if (key.key() == pressed) {
            text_->verticalScrollBar()->triggerAction(action);
            return true;
        }
    return false;
}

// Keys that do not scroll go to QDialog, which among other things closes the window on Escape.
void HelpWindow::keyPressEvent(QKeyEvent* event) {
    if (!scrollByKey(*event)) QDialog::keyPressEvent(event);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    // The mode switch would take the arrows to move the focus.
    if (event->type() == QEvent::KeyPress && scrollByKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Offers the opposite of the current mode. The window stays open afterwards, so a second click
// offers the way back.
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
        // A mode that is neither of the two has no opposite to offer, so no question is asked and
        // nothing is written.
        return;
    }
    // Any answer other than Yes leaves both the file and the mode unchanged.
    if (ui::messageBox(this, question, QStringLiteral("Dotaz"), ui::BoxIcon::Question,
                       ui::BoxButtons::YesNo) != ui::Answer::Yes)
        return;
    // The file first: when it cannot be written the mode stays as it was, silently.
    if (settings::writeModeFile(dataFolder_, next)) mode_ = settings::modeSetting(next);
}

}  // namespace velinor::app
