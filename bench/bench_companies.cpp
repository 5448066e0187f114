// Measures "Smazat podniky neobsažené v seznamu zakázek" on a generated file
// of N orders and N/10 companies, half of which no order names. Prints its
// figures.
//
//   bench_companies [N ...]        (default: 100000)

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "GeneratedDatabase.h"
#include "companies/CompaniesWindow.h"
#include "data/Database.h"
#include "data/RecordSource.h"
#include "ui/services/MessageBox.h"

using namespace velinor;

namespace {
// Counts through a record source of its own, so the figure comes from the file and not from what
// the window holds.
int count(const QString& path, const QString& table) {
    data::RecordSource source;
    source.setDatabase(velinor::data::Database::open(path));
    source.setRecordSource(table);
    source.Refresh();
    return source.recordset().RecordCount();
}

void benchmark(int orders) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velinor.mdb"));
    bench::buildOrdersDatabase(path, orders);
    // Orders name only the companies of even key: the others are unused.
    data::Database::open(path)->execute(
        "UPDATE \"Zakázky\" SET \"Podnik\" = (SELECT \"Podnik\" FROM \"Podnik\" WHERE \"ID\" = "
        "(\"Zakázky\".\"ID\" % (SELECT COUNT(*) / 2 FROM \"Podnik\")) * 2 + 2)");
    // With 100000 orders there are 10000 companies, and the update gave order 7 the company of key
    // 7 * 2 + 2 = 16. The keys it gives run from 2 to 10000 in steps of two, leaving 5000
    // companies without orders.
    const int companies = count(path, QStringLiteral("Podnik"));

    ui::DialogSeam seam;
    QElapsedTimer timer;
    timer.start();
    companies::CompaniesWindow list(
        ui::ListContext{.records = velinor::records::Records::open(path)});
    list.load();
    list.show();
    // Handles the events that showing the window queued, so they count towards the opening time.
    QApplication::processEvents();
    const double open = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    // Both answers are given before the call, so that its questions do not wait for a user.
    seam.answer(ui::Answer::Yes);
    seam.answer(ui::Answer::Yes);
    timer.restart();
    list.deleteUnusedCompanies();
    const double total = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const int left = count(path, QStringLiteral("Podnik"));
    std::printf("\n%d orders, %d companies\n", orders, companies);
    std::printf("  %-52s %9.1f ms\n", "opening the companies list", open);
    std::printf("  %-52s %9.1f ms\n",
                qPrintable(QStringLiteral("deleting the %1 unused companies (questions answered)")
                               .arg(companies - left)),
                total);
    std::printf("  companies left: %d; messages shown: %zu\n", left, seam.shown().size());
    // The window is closed and its events handled while the temporary directory still exists;
    // `dir`, declared first, is removed last.
    list.close();
    QApplication::processEvents();
}
}  // namespace

int main(int argc, char** argv) {
    // Must be set before QApplication is made, which reads it to choose the platform. A value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<int> sizes;
    for (const QString& arg : app.arguments().mid(1)) sizes.push_back(arg.toInt());
    if (sizes.empty()) sizes = {100000};
    for (int n : sizes) benchmark(n);
    return 0;
}
