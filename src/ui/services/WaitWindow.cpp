/*
 * Draws a small frameless notice and keeps the one instance of it in a static QPointer that the
 * three free functions share. The first showWaitWindow builds it, further calls show the same one,
 * and closeWaitWindow closes it and forgets it.
 */
#include "WaitWindow.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>

#include "FrameLines.h"
#include "Twips.h"
#include "WindowStyle.h"

namespace velinor::ui {

namespace {
QPointer<WaitWindow>& theWaitWindow() {
    static QPointer<WaitWindow> window;
    return window;
}
}  // namespace

WaitWindow::WaitWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmČekej"));
    // 4710 and 1230 twips make 314 by 82 pixels.
    setFixedSize(twipsSize(4710, 1230));
    setAutoFillBackground(true);
    // The message is red on white, whatever the desktop's colours.
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::red);
    setPalette(p);
    auto* message = new QLabel(QStringLiteral("Čekejte, prosím."), this);
    message->setObjectName(QStringLiteral("Label1"));
    setFontStyle(message, 24, true, true);
    message->setAlignment(Qt::AlignCenter);
    message->setGeometry(rect());
}

void WaitWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrameLines(painter, rect(), Qt::red);
    // The fifth line underlines the message.
    painter.fillRect(QRect(12, height() - 14, width() - 24, 4), Qt::red);
}

void showWaitWindow() {
    QPointer<WaitWindow>& window = theWaitWindow();
    if (!window) {
        window = new WaitWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
}

void closeWaitWindow() {
    if (QPointer<WaitWindow>& window = theWaitWindow()) {
        window->close();
        // WA_DeleteOnClose may delete the window only later, from the event loop; clearing the
        // pointer now makes the next show build a new one.
        window = nullptr;
    }
}

bool isWaitWindowShown() {
    return theWaitWindow() && theWaitWindow()->isVisible();
}

}  // namespace velinor::ui
