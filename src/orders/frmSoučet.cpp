/*
 * Counts the orders of the main orders list and adds up their prices, showing both in a small
 * dialog. Form_Load starts a one-shot timer, whose timeout fetches the list form and walks its
 * recordset through sumMoney. The walk calls back into the dialog to move the bar and process
 * events, which is how closing the window can end it early. When the sum is complete, the total
 * appears and the close button takes the place of the waiting text.
 */
#include "frmSoučet.h"

#include <QApplication>
#include <QGridLayout>
#include <QPointer>

#include "frmZakázky.h"
#include "ui/common/Busy.h"
#include "ui/common/ErrorBox.h"
#include "ui/common/Forms.h"
#include "ui/common/Pictures.h"
#include "ui/common/Twips.h"
#include "ui/common/WindowStyle.h"

using namespace velinor;

namespace {
// The picture "# ### ###.00": digits in groups of three, no leading zero,
// always two decimals.
QString totalText(qint64 halere) {
    // With 50 haléř the text "0,50" becomes ",50", and "-0,50" becomes "-,50" because the second
    // removal starts behind the minus sign. "10,00" matches neither test and keeps its zero.
    QString text = data::regional::formatMoneyFixed(data::Money{halere});
    if (text.startsWith(QStringLiteral("0,"))) text.remove(0, 1);
    if (text.startsWith(QStringLiteral("-0,"))) text.remove(1, 1);
    return text + QStringLiteral(" KČ");
}
}  // namespace

frmSoučet::frmSoučet() : QDialog(nullptr, ui::kFixedDialog) {
    setObjectName(QStringLiteral("frmSoučet"));
    setWindowTitle(QStringLiteral("Součet vybraných zakázek a jejich cen"));
    setWindowIcon(ui::pictureIcon(QStringLiteral("orders")));

    lblPočet = new QLabel(QStringLiteral("Počet vybraných zakázek = "), this);
    lblPočet->setObjectName(QStringLiteral("lblPočet"));
    Label2 = new QLabel(QStringLiteral("Součet uvedených cen = "), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    lblCena = new QLabel(this);
    lblCena->setObjectName(QStringLiteral("lblCena"));
    Label2->setBuddy(lblCena);
    lblčekej = new QLabel(QStringLiteral("Čekejte, prosím"), this);
    lblčekej->setObjectName(QStringLiteral("lblčekej"));
    lblčekej->setStyleSheet(QStringLiteral("color: red"));
    lblčekej->hide();
    cmdOK = new QPushButton(QStringLiteral("Zavřít"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    // Stays hidden until the sum is done, since it occupies the same grid cell as lblčekej.
    cmdOK->hide();
    BarSoučet = new QProgressBar(this);
    BarSoučet->setObjectName(QStringLiteral("BarSoučet"));
    BarSoučet->setTextVisible(false);
    BarSoučet->setMaximumHeight(8);
    // The cancel button lies outside the window: Esc reaches it, nobody sees it.
    cmdESC = new QPushButton(QStringLiteral("ESC"), this);
    cmdESC->setObjectName(QStringLiteral("cmdESC"));
    cmdESC->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdESC, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblPočet, 0, 0, 1, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(lblCena, 1, 1);
    grid->addWidget(lblčekej, 2, 0, 1, 2, Qt::AlignCenter);
    grid->addWidget(cmdOK, 2, 0, 1, 2, Qt::AlignCenter);
    grid->addWidget(BarSoučet, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // Wide enough for the whole caption in the title bar.
    const int titleWidth = fontMetrics().horizontalAdvance(windowTitle()) + 140;
    // Takes the largest of the three widths; the title's QSize has height 0 and so leaves the
    // height to the other two.
    setFixedSize(ui::twipsSize(5205, 1740).expandedTo(sizeHint()).expandedTo(QSize(titleWidth, 0)));
    // Puts the button 40 pixels below the bottom edge, so the window's height must already be
    // fixed.
    cmdESC->setGeometry(0, height() + 40, 40, 20);

    Timer1.setInterval(300);
    // One start gives one timeout, so one Form_Load leads to one run of the sum.
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frmSoučet::Form_Load() {
    Timer1.start();
}

void frmSoučet::Timer1_Timer() {
    Timer1.stop();
    // doEvents and processEvents may run code that destroys the dialog; the QPointer then reads as
    // null, where a plain this would dangle.
    QPointer<frmSoučet> self(this);
    ui::guarded(this, [&] {
        // The list is looked up when the timer fires, so the sum covers what it holds at that
        // moment.
        frmZakázky& list = ui::loadForm<frmZakázky>();
        data::Recordset& orders = list.recordset();
        const int count = orders.RecordCount();
        lblPočet->setText(QStringLiteral("Počet vybraných zakázek =  ") + QString::number(count));
        lblčekej->show();
        ui::doEvents();
        // Closed meanwhile (Esc, the close box): the work stops here.
        if (!self || !isVisible()) return;
        // A maximum of count + 2 leaves the bar just short of full at the end: 10 of 12 for ten
        // orders. It also avoids the range 0 to 0, Qt's endless busy display.
        BarSoučet->setRange(0, count + 2);
        BarSoučet->setValue(0);
        // The list does not move: its current order stays current. Closing
        // the window stops the work.
        const auto total =
            orders.sumMoney(orders.fieldIndex(QStringLiteral("Cena")), [&](int done) {
                // std::min holds the bar at count even if the callback reports a higher number.
                BarSoučet->setValue(std::min(done, count));
                QCoreApplication::processEvents();
                return self && isVisible();
            });
        // An empty result means there is no total to show. The null test on self has to come
        // before isVisible().
        if (!total || !self || !isVisible()) return;
        BarSoučet->setValue(count);
        lblCena->setText(totalText(*total));
        BarSoučet->hide();
        lblčekej->hide();
        cmdOK->show();
        cmdOK->setFocus();
        for (int beep = 0; beep < 30; ++beep) QApplication::beep();
    });
}
