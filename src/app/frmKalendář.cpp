#include "frmKalendář.h"

#include <QVBoxLayout>

#include "data/Clock.h"
#include "ui/common/Pictures.h"

using namespace velinor;

frmKalendář::frmKalendář()
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmKalendář"));
    setWindowTitle(QStringLiteral("Kalednář"));
    setWindowIcon(ui::pictureIcon(QStringLiteral("calendar")));
    Kalendář = new ui::MonthCalendar(this);
    Kalendář->setObjectName(QStringLiteral("Kalendář"));
    QFont f = Kalendář->font();
    f.setPointSize(12);
    Kalendář->setFont(f);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Kalendář);
    setFixedSize(sizeHint().expandedTo(QSize(420, 300)));
}

void frmKalendář::Form_Load() {
    Kalendář->setSelectedDate(data::Clock::today());
}
