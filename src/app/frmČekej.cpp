/*
 * Shows a borderless white window with one centred red message, set up in the constructor and
 * framed in red on each repaint.
 */
#include "frmČekej.h"

#include <QPainter>

#include "FrameLines.h"
#include "ui/common/Twips.h"
#include "ui/common/WindowStyle.h"

using namespace velinor;

frmČekej::frmČekej() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmČekej"));
    setFixedSize(ui::twipsSize(4710, 1230));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    Label1 = new QLabel(QStringLiteral("Čekejte, prosím."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ui::setFontStyle(Label1, 24, true, true);
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    Label1->setAlignment(Qt::AlignCenter);
    // Needs the fixed size set above, since rect() is read once here; the label then covers the
    // window, and the frame painted beneath shows through it.
    Label1->setGeometry(rect());
}

void frmČekej::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    app::drawFrameLines(painter, rect(), Qt::red);
    // The fifth line underlines the message.
    painter.fillRect(QRect(12, height() - 14, width() - 24, 4), Qt::red);
}
