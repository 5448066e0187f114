/*
 * Shows a month calendar in a dialog of fixed size; the constructor builds it, and load selects
 * today's date.
 */
#include "CalendarWindow.h"

#include <QVBoxLayout>

#include "data/Clock.h"
#include "ui/controls/DatePicker.h"
#include "ui/services/Pictures.h"
#include "ui/services/WindowStyle.h"

namespace velinor::app {

CalendarWindow::CalendarWindow() : QDialog(nullptr, ui::kFixedDialog) {
    setObjectName(QStringLiteral("frmKalendář"));
    setWindowTitle(QStringLiteral("Kalednář"));
    setWindowIcon(ui::pictureIcon(QStringLiteral("calendar")));
    calendar_ = new ui::MonthCalendar(this);
    calendar_->setObjectName(QStringLiteral("Kalendář"));
    ui::setFontStyle(calendar_, 12);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(calendar_);
    // The size hint counts where it exceeds the minimum: 450 by 280 would become 450 by 300.
    setFixedSize(sizeHint().expandedTo(QSize(420, 300)));
}

// Calling it again moves the selection back to today.
void CalendarWindow::load() {
    calendar_->setSelectedDate(data::Clock::today());
}

}  // namespace velinor::app
