// Child process of the durability test: appends notes one by one and reports
// each as soon as Update has returned; the parent kills it with SIGKILL.

#include <QCoreApplication>
#include <cstdio>

#include "data/RecordSource.h"

using namespace velinor::data;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Another list of the same file left part-way through a walk: its open
    // read must not hold back the commits below.
    RecordSource companies;
    companies.setDatabase(velinor::data::Database::open(app.arguments().at(1)));
    companies.setRecordSource(QStringLiteral("Podnik"));
    companies.Refresh();
    for (int i = 0; i < 200; ++i) {
        companies.recordset().AddNew();
        companies.recordset().Update();
    }
    companies.Refresh();
    Recordset& walked = companies.recordset();
    for (int i = 0; i < 100; ++i, walked.MoveNext()) walked.Fields(0).value();

    RecordSource source;
    source.setDatabase(velinor::data::Database::open(app.arguments().at(1)));
    source.setRecordSource(QStringLiteral("Zápisník"));
    source.Refresh();
    Recordset& rs = source.recordset();
    for (int i = 1;; ++i) {
        rs.AddNew();
        rs.Update();
        rs.MoveLast();
        rs.Edit();
        rs.Fields(QStringLiteral("Předmět")).setValue(QStringLiteral("záznam %1").arg(i));
        rs.Update();
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
}
