/*
 * A fixed-size dialog filled by a single month calendar, which Form_Load() sets to today's date
 * from the program's clock.
 */
#include "frmKalendář.h"

#include <QVBoxLayout>

#include "data/Clock.h"
#include "ui/common/Pictures.h"
#include "ui/common/WindowStyle.h"

using namespace velinor;

frmKalendář::frmKalendář() : QDialog(nullptr, ui::kFixedDialog) {
    setObjectName(QStringLiteral("frmKalendář"));
    setWindowTitle(QStringLiteral("Kalednář"));
    setWindowIcon(ui::pictureIcon(QStringLiteral("calendar")));
    Kalendář = new ui::MonthCalendar(this);
    Kalendář->setObjectName(QStringLiteral("Kalendář"));
    ui::setFontStyle(Kalendář, 12);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Kalendář);
    // Measured once the calendar is in the layout; a hint of 380 by 320 would become 420 by 320.
    setFixedSize(sizeHint().expandedTo(QSize(420, 300)));
}

void frmKalendář::Form_Load() {
    Kalendář->setSelectedDate(data::Clock::today());
}
