/*
 * Shows a welcome picture for a fixed time, then hands over to the next window through a callback.
 * The constructor only prepares the timer; the wait begins with load(), and the timeout leads to
 * finish(), which runs the callback before closing the splash.
 */
#include "SplashWindow.h"

#include <QLabel>
#include <QPainter>

#include "ui/services/Busy.h"
#include "ui/services/ErrorBox.h"
#include "ui/services/FrameLines.h"
#include "ui/services/Pictures.h"
#include "ui/services/Twips.h"
#include "ui/services/WindowStyle.h"

namespace velinor::app {

SplashWindow::SplashWindow(std::function<void()> next)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), next_(std::move(next)) {
    setObjectName(QStringLiteral("Start"));
    setFixedSize(ui::twipsSize(5670, 1950));
    auto* welcome = new QLabel(QStringLiteral("Vítá vás Kvarton"), this);
    welcome->setObjectName(QStringLiteral("Label1"));
    ui::setFontStyle(welcome, 24, true);
    welcome->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
    welcome->setAlignment(Qt::AlignCenter);
    // Takes the size fixed above, so setFixedSize() has to come first for the label to cover the
    // whole window.
    welcome->setGeometry(rect());
    timer_.setInterval(2500);
    connect(&timer_, &QTimer::timeout, this, &SplashWindow::finish);
}

void SplashWindow::load() {
    timer_.start();
}

void SplashWindow::finish() {
    // The timer repeats, so it is stopped before the callback and the event processing, during
    // which another tick could enter finish() again.
    timer_.stop();
    try {
        next_();
        ui::doEvents();
    } catch (const std::exception& error) {
        ui::logError(this, QStringLiteral("show the main window"), error);
        next_();
    }
    close();
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(rect(), ui::picture(QStringLiteral("splash"), size()));
    // Drawn after the picture, which fills the whole window and would otherwise cover the lines.
    ui::drawFrameLines(painter, rect(), Qt::red);
}

}  // namespace velinor::app
