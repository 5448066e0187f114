// Measures what leaves the orders list on a generated file of N orders (and
// N records in the address book, the diary and the notebook each): the peak
// memory with all five lists open at their ends, the list saved as a workbook
// and as CSV through the window's own command (time, file size, peak memory),
// and the overview window opened over every order (reading the totals and
// drawing the chart). Prints its figures.
//
//   bench_export [N ...]        (default: 100000 1000000)

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "GeneratedDatabase.h"
#include "addresses/AddressBookWindow.h"
#include "companies/CompaniesWindow.h"
#include "diary/DiaryWindow.h"
#include "notebook/NotebookWindow.h"
#include "orders/OrdersWindow.h"
#include "orders/OverviewWindow.h"
#include "ui/export/SaveAsSpreadsheet.h"
#include "ui/services/MessageBox.h"

using namespace velinor;

namespace {
double ms(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double mb(long kib) {
    return static_cast<double>(kib) / 1024.0;
}

void benchmark(int orders) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velinor.mdb"));
    bench::buildOrdersDatabase(path, orders);
    bench::fillOtherLists(path, orders);
    std::printf("\n%d orders, %d companies, %d records in each other list\n", orders,
                std::max(1, orders / 10), orders);

    ui::DialogSeam seam;
    const ui::ListContext context{.records = velinor::records::Records::open(path)};
    orders::OrdersWindow list(context);
    companies::CompaniesWindow companies(context);
    addresses::AddressBookWindow addressBook(context);
    diary::DiaryWindow diary(context);
    notebook::NotebookWindow notebook(context);
    // Every list open, its key list whole and its last screen read, as after
    // a press of the end key in each.
    for (ui::ListWindow* window : std::initializer_list<ui::ListWindow*>{
             &companies, &addressBook, &diary, &notebook, &list}) {
        window->load();
        window->show();
        QApplication::processEvents();
        window->recordset().moveTo(window->recordset().RecordCount() - 1);
        QApplication::processEvents();
    }
    list.recordset().moveTo(orders / 3);
    QApplication::processEvents();
    const long listPeak = bench::peakKiB();
    std::printf("  %-44s %9.1f MB\n", "peak memory with all five lists open", mb(listPeak));

    for (const char* name : {"zakazky.xlsx", "zakazky.csv"}) {
        const QString file = dir.filePath(QString::fromLatin1(name));
        seam.answerFile(file);
        bench::resetPeak();
        QElapsedTimer timer;
        timer.start();
        ui::saveListAsSpreadsheet(list);
        const double took = ms(timer);
        std::printf("  %-44s %9.1f ms  %6.1f MB file, peak %.1f MB (+%.1f)%s\n",
                    qPrintable(QStringLiteral("saved as ") + QString::fromLatin1(name)), took,
                    static_cast<double>(QFileInfo(file).size()) / 1e6, mb(bench::peakKiB()),
                    mb(bench::peakKiB() - listPeak),
                    seam.shown().empty() ? "" : "  (a message was shown)");
        QFile::remove(file);
    }

    bench::resetPeak();
    QElapsedTimer timer;
    timer.start();
    {
        orders::OverviewWindow overview(list);
        overview.load();
        overview.show();
        QApplication::processEvents();
        const double took = ms(timer);
        std::printf("  %-44s %9.1f ms  (%zu periods, %s)\n", "overview window, opening to chart",
                    took, overview.totals() ? overview.totals()->periods.size() : size_t(0),
                    overview.totals() ? qPrintable(orders::totalText(overview.totals()->halere))
                                      : "no totals");
    }
    std::printf("  %-44s %9.1f MB\n", "peak memory while it was open", mb(bench::peakKiB()));
    std::printf("  current order still %d of %d\n", list.recordset().AbsolutePosition() + 1,
                orders);
    list.close();
    QApplication::processEvents();
}
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<int> sizes;
    for (const QString& arg : app.arguments().mid(1)) sizes.push_back(arg.toInt());
    if (sizes.empty()) sizes = {100000, 1000000};
    for (int n : sizes) benchmark(n);
    return 0;
}
