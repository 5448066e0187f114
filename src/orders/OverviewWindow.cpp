/*
 * Draws the orders of a list as a chart, with sums of prices as bars and numbers of orders as a
 * line, and prints it or saves it as a PNG. The constructor makes the widgets around an empty
 * chart; load() sums the orders into totals_ and calls showTotals, which fills the labels and
 * builds the chart from them. periodText and print read the same totals_ and give nothing while it
 * is empty. print borrows the chart on the screen for its picture and puts it back afterwards.
 */
#include "OverviewWindow.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QToolTip>
#include <QValueAxis>

#include "data/Clock.h"
#include "data/Recordset.h"
#include "ui/lists/ListWindow.h"
#include "ui/printing/Printer.h"
#include "ui/printing/Printout.h"
#include "ui/services/Busy.h"
#include "ui/services/ErrorBox.h"
#include "ui/services/MessageBox.h"
#include "ui/services/Pictures.h"

namespace velinor::orders {

namespace {

// Serves as the window title, the chart's accessible name, the heading on paper and the start of
// the suggested file name.
const QString kDocument = QStringLiteral("Přehled zakázek");

// The chart drawn at this size for printing, whatever the window's size.
constexpr QSize kPrintedChart(1000, 620);

const QString kHoverHint =
    QStringLiteral("Najeďte myší na sloupec: ukáže jeho součet cen a počet zakázek.");

// Shared by the label and the printout, so that both give the count in the same words.
QString countText(int count) {
    return QStringLiteral("Počet vybraných zakázek =  ") + QString::number(count);
}

QString undatedText(int undated) {
    return QStringLiteral("Bez data (v grafu nejsou): %1").arg(undated);
}

// Lightness runs from 0 to 255, so a window colour in the darker half counts as dark.
bool darkPalette(const QWidget& widget) {
    return widget.palette().color(QPalette::Window).lightness() < 128;
}

}  // namespace

// Keeps a reference to the list window without being its child, so that window has to outlive this
// one. The labels and the chart hold no figures until load() has run.
OverviewWindow::OverviewWindow(ui::ListWindow& orders)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMaximizeButtonHint),
      orders_(orders) {
    setObjectName(QStringLiteral("frmPřehled"));
    setWindowTitle(kDocument);
    setWindowIcon(ui::pictureIcon(QStringLiteral("orders")));

    count_ = new QLabel(countText(0), this);
    count_->setObjectName(QStringLiteral("lblPočet"));
    auto* totalCaption = new QLabel(QStringLiteral("Součet uvedených cen = "), this);
    totalCaption->setObjectName(QStringLiteral("Label2"));
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("lblCena"));
    totalCaption->setBuddy(total_);
    undated_ = new QLabel(this);
    undated_->setObjectName(QStringLiteral("lblBezData"));
    // Stays hidden until showTotals finds orders without a date.
    undated_->hide();

    auto* chart = new QChart;
    // Without this the axis labels would ignore the locale set on the next line.
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The view takes ownership of the chart; chart() reaches it through the view.
    view_ = new QChartView(chart, this);
    view_->setObjectName(QStringLiteral("grafPřehled"));
    view_->setAccessibleName(kDocument);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMinimumSize(640, 400);
    // The bars tell their month when hovered, not only when clicked.
    view_->viewport()->setMouseTracking(true);

    hovered_ = new QLabel(kHoverHint, this);
    hovered_->setObjectName(QStringLiteral("lblSloupec"));

    printButton_ = new QPushButton(QStringLiteral("&Tisk"), this);
    printButton_->setObjectName(QStringLiteral("cmdTisk"));
    imageButton_ = new QPushButton(QStringLiteral("&Uložit jako obrázek…"), this);
    imageButton_->setObjectName(QStringLiteral("cmdObrázek"));
    auto* closeButton = new QPushButton(QStringLiteral("Zavřít"), this);
    closeButton->setObjectName(QStringLiteral("cmdOK"));
    closeButton->setDefault(true);
    connect(printButton_, &QPushButton::clicked, this, &OverviewWindow::print);
    connect(imageButton_, &QPushButton::clicked, this, &OverviewWindow::saveImage);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->addWidget(count_, 0, 0, 1, 2);
    grid->addWidget(totalCaption, 1, 0);
    grid->addWidget(total_, 1, 1);
    grid->addWidget(undated_, 2, 0, 1, 2);
    grid->addWidget(view_, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(printButton_);
    buttons->addWidget(imageButton_);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    grid->addWidget(hovered_, 4, 0, 1, 2);
    grid->addLayout(buttons, 5, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // The chart's row takes the spare height when the window grows; the labels and buttons keep
    // theirs.
    grid->setRowStretch(3, 1);
    resize(900, 600);
}

QChart& OverviewWindow::chart() const {
    return *view_->chart();
}

// Fills totals_ and then the window. If the summing throws, showTotals is skipped and totals_
// keeps what it held before.
void OverviewWindow::load() {
    ui::guarded(this, QStringLiteral("sum the orders per month"), [this] {
        ui::hourglass(&orders_);
        // The list does not move; the window keeps repainting meanwhile.
        totals_ = totalsOfShownOrders(orders_.recordset(), [](int) {
            // Clicks and keys wait until the sum is done, so the user cannot close the window or
            // start a print in the middle of it. Since the answer is true each time, the sum is
            // not broken off.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return true;
        });
        ui::defaultPointer(&orders_);
        showTotals();
    });
    // An exception in the lambda skips the call inside it; this one restores the pointer in that
    // case too.
    ui::defaultPointer(&orders_);
}

// Builds the series and axes anew at each call, because the old ones are deleted on the way.
// Besides load(), print calls it to restore the colours.
void OverviewWindow::showTotals() {
    if (!totals_) return;
    count_->setText(countText(totals_->count));
    total_->setText(totalText(totals_->halere));
    undated_->setText(undatedText(totals_->undated));
    undated_->setVisible(totals_->undated > 0);

    const bool byYear = totals_->period == Period::Year;
    auto* sums = new QBarSet(QStringLiteral("Součet cen (Kč)"));
    auto* counts = new QLineSeries;
    counts->setName(QStringLiteral("Počet zakázek"));
    QStringList captions;
    int most = 0;
    for (size_t i = 0; i < totals_->periods.size(); ++i) {
        // The sum is kept in hundredths and drawn in whole crowns with decimals: 12345 becomes
        // 123.45.
        const PeriodTotal& period = totals_->periods[i];
        *sums << double(period.halere) / 100.0;
        // The categories of a bar axis sit at 0, 1, 2 and so on, so x = i puts the point over the
        // middle of its period's bar.
        counts->append(double(i), period.count);
        captions << periodCaption(period, totals_->period);
        most = std::max(most, period.count);
    }
    auto* bars = new QBarSeries;
    bars->append(sums);
    // The index of the hovered bar is the index in totals_->periods, as the loop above added one
    // bar for each period. The connection ends with `sums`, which is deleted with its series at
    // the next rebuild.
    connect(sums, &QBarSet::hovered, this, [this](bool status, int index) {
        // In a tooltip by the pointer and in a line under the chart, which
        // stays readable where tooltips are not shown.
        if (status) {
            QToolTip::showText(QCursor::pos(), periodText(index), view_);
            hovered_->setText(periodText(index));
        } else {
            QToolTip::hideText();
            hovered_->setText(kHoverHint);
        }
    });

    QChart& c = chart();
    // Deletes the series as well as removing them, so nothing may hold on to the old bar set or
    // line.
    c.removeAllSeries();
    // A removed axis is the remover's to delete.
    for (QAbstractAxis* axis : c.axes()) {
        // axes() returned a list of its own, so taking an axis off the chart does not disturb the
        // loop.
        c.removeAxis(axis);
        delete axis;
    }
    // Set while the chart is empty, so that the series and axes added below take the theme's
    // colours.
    c.setTheme(darkPalette(*this) ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    c.setTitle(byYear ? QStringLiteral("Zakázky podle let")
                      : QStringLiteral("Zakázky podle měsíců"));
    c.addSeries(bars);
    c.addSeries(counts);
    auto* periods = new QBarCategoryAxis;
    periods->append(captions);
    // Twelve captions, a full year of months, still stand level; from the thirteenth on they are
    // turned upright to fit.
    if (captions.size() > 12) periods->setLabelsAngle(-90);
    auto* money = new QValueAxis;
    money->setLabelFormat(QStringLiteral("%.0f"));
    money->setTitleText(QStringLiteral("Kč"));
    money->setMin(0);
    auto* number = new QValueAxis;
    number->setLabelFormat(QStringLiteral("%.0f"));
    number->setTitleText(QStringLiteral("zakázek"));
    // Counts are whole: ticks at whole steps, never a half one rounded.
    const CountScale scale = countScale(most);
    // For a highest count of 7 the scale is top 8 and step 2, which makes 8 / 2 + 1 = 5 ticks: 0,
    // 2, 4, 6, 8. With no orders at all it runs from 0 to 1.
    number->setRange(0, scale.top);
    number->setTickCount(scale.top / scale.step + 1);
    number->setMinorTickCount(0);
    c.addAxis(periods, Qt::AlignBottom);
    c.addAxis(money, Qt::AlignLeft);
    c.addAxis(number, Qt::AlignRight);
    // An axis can be attached once both it and the series belong to the chart, hence after
    // addSeries and addAxis. Bars and line share the periods below, while money is read on the
    // left and counts on the right.
    bars->attachAxis(periods);
    bars->attachAxis(money);
    counts->attachAxis(periods);
    counts->attachAxis(number);
    // Rounds the range the bars have given the axis, so it has to come after they are attached.
    money->applyNiceNumbers();
    if (money->min() < 0 || totals_->periods.empty()) money->setMin(std::min(0.0, money->min()));
}

QString OverviewWindow::periodText(int index) const {
    // Gives an empty text for an index outside the periods, or before there are totals.
    if (!totals_ || index < 0 || index >= int(totals_->periods.size())) return {};
    const PeriodTotal& period = totals_->periods[size_t(index)];
    // A month without orders reads "0,00 KČ", not the sum window's bare ",00".
    return QStringLiteral("%1: %2 KČ, zakázek: %3")
        .arg(periodCaption(period, totals_->period),
             data::regional::formatMoneyFixed(data::Money{period.halere}))
        .arg(period.count);
}

void OverviewWindow::print() {
    if (!totals_) return;
    // Paper gets the light look whatever the desktop's, and twice the
    // pixels of a screen, so that it prints sharp.
    QImage picture(kPrintedChart * 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // Theme and size are remembered because the picture is taken from the very chart on the
        // screen. The view is resized so that the chart lays itself out for 1000 by 620, and
        // render() then scales that up to the 2000 by 1240 of the picture.
        const QChart::ChartTheme shown = chart().theme();
        const QSize size = view_->size();
        chart().setTheme(QChart::ChartThemeLight);
        view_->resize(kPrintedChart);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        view_->scene()->render(&painter, QRectF(picture.rect()), view_->sceneRect());
        // Ends the painting before the view changes back and before the picture is used on the
        // page.
        painter.end();
        view_->resize(size);
        chart().setTheme(shown);
        showTotals();  // the theme reset the series' colours
    }
    ui::printPage(*this, kDocument, [&](ui::Printer& printer) {
        printer.setFontSize(14);
        printer.setCurrentX(0);
        printer.setCurrentY(0);
        printer.print(kDocument);
        printer.setFontSize(11);
        printer.setCurrentY(600);
        printer.print(countText(totals_->count));
        printer.setCurrentY(900);
        printer.print(QStringLiteral("Součet uvedených cen = ") + totalText(totals_->halere));
        int y = 1200;
        if (totals_->undated > 0) {
            printer.setCurrentY(y);
            printer.print(undatedText(totals_->undated));
            y += 300;
        }
        // The chart moves down with the text: it starts at 1400, or at 1700 when the line about
        // undated orders is printed.
        printer.setCurrentY(y + 200);
        // 10500 to 6510 is the same proportion as 1000 to 620, so the chart is not distorted; a
        // change of kPrintedChart has to be matched here.
        printer.drawPicture(picture, 10500, 6510);
    });
}

// Saves the chart as it stands in the window, in its present size and theme, unlike print, which
// sets both.
void OverviewWindow::saveImage() {
    QString file = ui::saveFileName(
        this, QStringLiteral("Uložit graf jako obrázek"), QStringLiteral("obrázek"),
        QStringLiteral("%1 %2.png").arg(kDocument, data::Clock::today().toString(Qt::ISODate)),
        QStringLiteral("Obrázky PNG (*.png)"));
    if (file.isEmpty()) return;
    // "graf" becomes "graf.png", while "graf.PNG" stays as it is.
    if (!file.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) file += QStringLiteral(".png");
    // Written whole or not at all, as the saved lists are.
    QSaveFile out(file);
    // The chain stops at the first failure, so commit() is reached after the PNG has been written.
    // Without it QSaveFile discards its temporary file, and a file already there under that name
    // keeps its content.
    if (!out.open(QIODevice::WriteOnly) || !view_->grab().save(&out, "PNG") || !out.commit()) {
        ui::messageBox(this,
                       QStringLiteral("Obrázek se nepodařilo uložit do souboru %1.\n\nPříčina: "
                                      "%2.")
                           .arg(QDir::toNativeSeparators(file), out.errorString()),
                       QStringLiteral("Upozornění"), ui::BoxIcon::Warning);
    }
}

}  // namespace velinor::orders
