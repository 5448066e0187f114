// Measures the orders list's sum window and list printout on a generated
// file of N orders: the sum from opening the window to the total shown,
// beside raw SQLite's sum(Cena) and the raw walk of the list's sorted
// statement; and a list printout of the first 10 000 orders to PDF. Prints
// its figures.
//
//   bench_orders [N ...]        (default: 100000 1000000)

#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "GeneratedDatabase.h"
#include "data/Database.h"
#include "data/DialectTranslator.h"
#include "orders/OrderQueries.h"
#include "orders/OrdersWindow.h"
#include "orders/SumWindow.h"
#include "ui/services/MessageBox.h"

using namespace velinor;

namespace {
double ms(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void benchmark(int orders) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velinor.mdb"));
    bench::buildOrdersDatabase(path, orders);
    std::printf("\n%d orders\n", orders);

    ui::DialogSeam seam;
    QElapsedTimer timer;
    timer.start();
    orders::OrdersWindow list(ui::ListContext{.records = velinor::records::Records::open(path)});
    list.load();
    list.show();
    QApplication::processEvents();
    std::printf("  %-58s %9.1f ms\n", "opening the orders list", ms(timer));
    list.recordset().moveTo(orders / 3);

    // The sum window as the user sees it: opened, its 300 ms pause, the total.
    QString total;
    double sumWindow = 0;
    seam.onModal([&](QDialog& dialog) {
        auto& close = *dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        QElapsedTimer shown;
        shown.start();
        while (!close.isVisible()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        sumWindow = ms(shown);
        total = dialog.findChild<QLabel*>(QStringLiteral("lblCena"))->text();
        return 0;
    });
    list.showSum();
    seam.onModal({});
    std::printf("  %-58s %9.1f ms  (%s)\n", "sum window, opening to total (300 ms pause included)",
                sumWindow, qPrintable(total));

    auto db = data::Database::open(path);
    timer.restart();
    data::Statement sum = db->prepare("SELECT sum(\"Cena\") FROM \"Zakázky\"");
    sum.step();
    const qint64 raw = sum.columnInt64(0);
    std::printf("  %-58s %9.1f ms  (%s KČ)\n", "raw SQLite sum(Cena)", ms(timer),
                qPrintable(data::regional::formatMoneyFixed(data::Money{raw})));
    timer.restart();
    const data::TranslatedQuery sorted =
        data::translateDialect(orders::queries::baseQuery + orders::queries::sortClause, *db);
    data::Statement walk = db->prepare(sorted.selectSql());
    qint64 walked = 0;
    while (walk.step()) walked += walk.columnInt64(5);
    std::printf("  %-58s %9.1f ms  (%s KČ)\n", "raw SQLite walk of the list's sorted statement",
                ms(timer), qPrintable(data::regional::formatMoneyFixed(data::Money{walked})));
    std::printf("  current order still %d of %d\n", list.recordset().AbsolutePosition() + 1,
                orders);

    if (orders <= 100000) {
        // The first 10 000 orders by date, printed to PDF.
        list.showSelection(
            orders::queries::baseQuery + QStringLiteral(" WHERE Zakázky.ID <= 10000"),
            orders::queries::sortClause);
        const QString pdf = dir.filePath(QStringLiteral("zakazky.pdf"));
        qputenv("VELINOR_PRINT_TO_PDF", pdf.toUtf8());
        timer.restart();
        list.printAll();
        std::printf("  %-58s %9.1f ms  (%.1f MB, %zu messages)\n",
                    "list printout of 10 000 orders to PDF", ms(timer),
                    static_cast<double>(QFileInfo(pdf).size()) / 1e6, seam.shown().size());
        qunsetenv("VELINOR_PRINT_TO_PDF");
    }
    std::printf("  peak memory: %.1f MB\n", static_cast<double>(bench::peakKiB()) / 1024.0);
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
