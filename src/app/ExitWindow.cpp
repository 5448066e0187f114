/*
 * Shows a farewell picture with two lines of text, then ends the program. The constructor only
 * prepares the window and its timer. load starts the timer, and 3.5 seconds later its timeout
 * reaches endProgram.
 */
#include "ExitWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/services/FrameLines.h"
#include "ui/services/Pictures.h"
#include "ui/services/Twips.h"
#include "ui/services/WindowStyle.h"

namespace velinor::app {

namespace {
// The notation on the right puts blue first, then green and red, so its C0 is the blue part.
const QColor kDarkBlue(0x00, 0x00, 0xC0);  // &H00C00000&
}

ExitWindow::ExitWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("konec"));
    setFixedSize(ui::twipsSize(7110, 3015));
    auto* farewell = new QLabel(QStringLiteral("Loučí se  -  Kvarton"), this);
    auto* web = new QLabel(QStringLiteral("www.velinor.example"), this);
    farewell->setObjectName(QStringLiteral("Label1"));
    web->setObjectName(QStringLiteral("Label2"));
    for (QLabel* label : {farewell, web}) {
        ui::setFontStyle(label, 24, true, label == farewell);
        label->setStyleSheet(QStringLiteral("color: #0000c0; background: transparent;"));
        label->setAlignment(Qt::AlignCenter);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 24, 12, 24);
    layout->addWidget(farewell);
    layout->addWidget(web);
    timer_.setInterval(3500);
    connect(&timer_, &QTimer::timeout, this, &ExitWindow::endProgram);
}

void ExitWindow::load() {
    timer_.start();
}

// A QTimer repeats by default, so it is stopped before the event loop is told to return 0.
void ExitWindow::endProgram() {
    timer_.stop();
    QCoreApplication::exit(0);
}

void ExitWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The picture goes first: the frame lines are drawn over it, and the transparent labels over
    // both.
    painter.drawPixmap(rect(), ui::picture(QStringLiteral("farewell"), size()));
    ui::drawFrameLines(painter, rect(), kDarkBlue);
}

}  // namespace velinor::app
