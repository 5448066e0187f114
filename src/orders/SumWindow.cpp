/*
 * Counts the orders of a list it is handed and adds up their prices in a small dialog. The
 * constructor lays out labels, bar and buttons and ties a single-shot timer to sum(); load() has
 * to be called to start that timer. sum() works on the list's own recordset and lets events
 * through while it adds, so the window can be closed or even destroyed halfway. A finished sum
 * swaps the waiting text and the bar for the total and the close button.
 */
#include "SumWindow.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include "OrderTotals.h"
#include "data/Recordset.h"
#include "kinds/Orders.h"
#include "ui/lists/ListWindow.h"
#include "ui/services/Busy.h"
#include "ui/services/ErrorBox.h"
#include "ui/services/Pictures.h"
#include "ui/services/Twips.h"
#include "ui/services/WindowStyle.h"

namespace velinor::orders {

namespace order = kinds::orders;

// The list is held by reference and must outlive the window.
SumWindow::SumWindow(ui::ListWindow& orders) : QDialog(nullptr, ui::kFixedDialog), orders_(orders) {
    setObjectName(QStringLiteral("frmSoučet"));
    setWindowTitle(QStringLiteral("Součet vybraných zakázek a jejich cen"));
    setWindowIcon(ui::pictureIcon(QStringLiteral("orders")));

    count_ = new QLabel(QStringLiteral("Počet vybraných zakázek = "), this);
    count_->setObjectName(QStringLiteral("lblPočet"));
    auto* totalCaption = new QLabel(QStringLiteral("Součet uvedených cen = "), this);
    totalCaption->setObjectName(QStringLiteral("Label2"));
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("lblCena"));
    totalCaption->setBuddy(total_);
    wait_ = new QLabel(QStringLiteral("Čekejte, prosím"), this);
    wait_->setObjectName(QStringLiteral("lblčekej"));
    wait_->setStyleSheet(QStringLiteral("color: red"));
    wait_->hide();
    closeButton_ = new QPushButton(QStringLiteral("Zavřít"), this);
    closeButton_->setObjectName(QStringLiteral("cmdOK"));
    closeButton_->setDefault(true);
    closeButton_->hide();
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("BarSoučet"));
    progress_->setTextVisible(false);
    progress_->setMaximumHeight(8);
    // The cancel button lies outside the window: Esc reaches it, nobody sees it.
    auto* escape = new QPushButton(QStringLiteral("ESC"), this);
    escape->setObjectName(QStringLiteral("cmdESC"));
    escape->setAutoDefault(false);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(escape, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(count_, 0, 0, 1, 2);
    grid->addWidget(totalCaption, 1, 0);
    grid->addWidget(total_, 1, 1);
    grid->addWidget(wait_, 2, 0, 1, 2, Qt::AlignCenter);
    // Shares the cell of wait_; the two are never meant to show together, so sum() hides one
    // before it shows the other.
    grid->addWidget(closeButton_, 2, 0, 1, 2, Qt::AlignCenter);
    grid->addWidget(progress_, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // Wide enough for the whole caption in the title bar.
    const int titleWidth = fontMetrics().horizontalAdvance(windowTitle()) + 140;
    // expandedTo takes the larger width and the larger height separately, so the last operand,
    // with its height of 0, can widen the window but not heighten it.
    setFixedSize(ui::twipsSize(5205, 1740).expandedTo(sizeHint()).expandedTo(QSize(titleWidth, 0)));
    // Needs the final height, hence after setFixedSize; the button is in no layout that would move
    // it back.
    escape->setGeometry(0, height() + 40, 40, 20);

    startTimer_.setSingleShot(true);
    connect(&startTimer_, &QTimer::timeout, this, &SumWindow::sum);
}

void SumWindow::load() {
    startTimer_.start(ui::ListWindow::counterDelay());
}

void SumWindow::sum() {
    startTimer_.stop();
    // Becomes null if the window is destroyed while events are processed below.
    QPointer<SumWindow> self(this);
    ui::guarded(this, QStringLiteral("sum the prices"), [&] {
        data::Recordset& orders = orders_.recordset();
        const int count = orders.RecordCount();
        count_->setText(QStringLiteral("Počet vybraných zakázek =  ") + QString::number(count));
        wait_->show();
        ui::doEvents();
        // Closed meanwhile (Esc, the close box): the work stops here.
        if (!self || !isVisible()) return;
        // The two extra steps keep the range from being 0 to 0, which Qt draws as a busy bar: no
        // orders give 0 to 2, ten give 0 to 12.
        progress_->setRange(0, count + 2);
        progress_->setValue(0);
        // The list does not move: its current order stays current. Closing
        // the window stops the work.
        const auto total = orders.sumMoney(orders.fieldIndex(order::kPrice), [&](int done) {
            progress_->setValue(std::min(done, count));
            QCoreApplication::processEvents();
            return self && isVisible();
        });
        // self is tested before isVisible(), which must not be called on a destroyed window.
        if (!total || !self || !isVisible()) return;
        progress_->setValue(count);
        total_->setText(totalText(*total));
        progress_->hide();
        wait_->hide();
        closeButton_->show();
        closeButton_->setFocus();
        for (int beep = 0; beep < 30; ++beep) QApplication::beep();
    });
}

}  // namespace velinor::orders
