// Measures a list's grid over a large orders table: load, first paint,
// scrolling to the end and to the middle, and making a far record current.
// Prints its figures.
//
//   bench_grid [N]        (default: 1000000)

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdio>

#include "GeneratedDatabase.h"
#include "data/RecordSource.h"
#include "ui/controls/DataGrid.h"

using namespace velinor;

namespace {
// Runs the work and then one pass of the event loop, so painting that the work only queued counts
// in the result. Nanoseconds divided by 1e6 give milliseconds: 2,500,000 ns returns 2.5.
double timed(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    QApplication::processEvents();  // the grid paints what is shown
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}
}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication is built, which picks its platform plugin then; a value
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int orders = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 1000000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velinor.mdb"));
    bench::buildOrdersDatabase(path, orders);

    // Reset after the table is generated, so the peak printed at the end leaves out the cost of
    // building it.
    bench::resetPeak();
    data::RecordSource source;
    source.setDatabase(velinor::data::Database::open(path));
    // Each pair is a heading and a field name; the field names match the columns selected below.
    ui::DataGrid grid(source, {{"Předmět revize", "Předmět_revize"},
                               {"Datum", "Datum"},
                               {"Podnik", "Podnik"},
                               {"Ulice", "Ulice"},
                               {"Město", "Město"},
                               {"Cena", "Cena"},
                               {"Předchozí", "Předchozí"},
                               {"Poznámka", "Poznámka"},
                               {"ID", "ID"}});
    grid.resize(1000, 700);
    grid.show();
    std::printf("%d orders in the grid\n", orders);
    std::printf(
        "  load (refresh, re-bind, first paint)   %8.1f ms\n", timed([&] {
            // The order matters: the statement is set, Refresh runs it, and only then is the grid
            // bound again to the result.
            source.setRecordSource(QStringLiteral(
                "SELECT Zakázky.Předmět_revize, Zakázky.Datum, Zakázky.Podnik, Zakázky.Ulice, "
                "Zakázky.Město, Zakázky.Cena, Zakázky.Předchozí, Zakázky.Poznámka, Zakázky.ID\r\n"
                "FROM Zakázky ORDER BY Zakázky.Datum"));
            source.Refresh();
            grid.rebind();
        }));
    std::printf("  scroll to the end                      %8.1f ms\n",
                timed([&] { grid.scrollToBottom(); }));
    std::printf("  scroll to the middle                   %8.1f ms\n", timed([&] {
                    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum() / 2);
                }));
    // Moves the recordset, not the scroll bar; for 1000000 orders the target is row 333333.
    std::printf("  make a far record current (row N/3)    %8.1f ms\n",
                timed([&] { source.recordset().moveTo(orders / 3); }));
    std::printf("  100 steps down with the bar's arrow    %8.1f ms\n", timed([&] {
                    // All 100 moves share one timed call, so events run once after the last and
                    // the figure is their total, not a time per step.
                    for (int i = 0; i < 100; ++i) source.recordset().MoveNext();
                }));
    std::printf("  peak memory: %.1f MB\n", static_cast<double>(bench::peakKiB()) / 1024.0);
    return 0;
}
