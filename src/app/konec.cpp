/*
 * Shows two captions over a framed picture, then ends the event loop. The constructor only
 * prepares the timer; nothing ends until Form_Load starts it.
 */
#include "konec.h"

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>

#include "FrameLines.h"
#include "ui/common/Pictures.h"
#include "ui/common/Twips.h"
#include "ui/common/WindowStyle.h"

using namespace velinor;

namespace {
// The hex value in the note is ordered blue, green, red, so its C0 is the blue part, matching
// #0000c0 on the labels.
const QColor kDarkBlue(0x00, 0x00, 0xC0);  // &H00C00000&
}

konec::konec() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("konec"));
    setFixedSize(ui::twipsSize(7110, 3015));
    Label1 = new QLabel(QStringLiteral("Loučí se  -  Kvarton"), this);
    Label2 = new QLabel(QStringLiteral("www.velinor.example"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    for (QLabel* label : {Label1, Label2}) {
        ui::setFontStyle(label, 24, true, label == Label1);
        label->setStyleSheet(QStringLiteral("color: #0000c0; background: transparent;"));
        label->setAlignment(Qt::AlignCenter);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 24, 12, 24);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    Timerkonec.setInterval(3500);
    QObject::connect(&Timerkonec, &QTimer::timeout, this, [this] { Timerkonec_Timer(); });
}

void konec::Form_Load() {
    Timerkonec.start();
}

void konec::Timerkonec_Timer() {
    // A QTimer repeats by default, so it is stopped after one timeout.
    Timerkonec.stop();
    // Only makes exec() return 0; main then destroys the main window before returning.
    QCoreApplication::exit(0);
}

void konec::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn first, because the picture fills the window and would cover the frame lines.
    painter.drawPixmap(rect(), ui::picture(QStringLiteral("farewell"), size()));
    app::drawFrameLines(painter, rect(), kDarkBlue);
}
