/*
 * Shows the welcome window and replaces it with Form1 when the timer fires. Form_Load() starts the
 * wait, and the timer's handler loads and shows Form1 before unloading this window.
 */
#include "Start.h"

#include <QPainter>

#include "Form1.h"
#include "FrameLines.h"
#include "ui/common/Busy.h"
#include "ui/common/Forms.h"
#include "ui/common/Pictures.h"
#include "ui/common/Twips.h"
#include "ui/common/WindowStyle.h"

using namespace velinor;

Start::Start() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Start"));
    setFixedSize(ui::twipsSize(5670, 1950));
    Label1 = new QLabel(QStringLiteral("Vítá vás Kvarton"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ui::setFontStyle(Label1, 24, true);
    Label1->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(rect());
    TimerStart.setInterval(2500);
    // A repeating timer, so the handler has to stop it itself.
    TimerStart.setSingleShot(false);
    QObject::connect(&TimerStart, &QTimer::timeout, this, [this] { TimerStart_Timer(); });
}

void Start::Form_Load() {
    TimerStart.start();
}

void Start::TimerStart_Timer() {
    // Stopped first, because doEvents() below could otherwise let a further tick start the handler
    // again.
    TimerStart.stop();
    try {
        ui::loadForm<Form1>().show();
        ui::doEvents();
    } catch (...) {
        ui::loadForm<Form1>().show();
    }
    // Kept as the last statement, so nothing here uses the window once it has been unloaded.
    ui::unloadForm<Start>();
}

void Start::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(rect(), ui::picture(QStringLiteral("splash"), size()));
    app::drawFrameLines(painter, rect(), Qt::red);
}
