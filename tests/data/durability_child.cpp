// Child process of the durability test: appends notes one by one and reports
// each as soon as Update has returned; the parent kills it with SIGKILL.

#include <QCoreApplication>
#include <cstdio>

#include "data/RecordSource.h"

using namespace velinor::data;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    RecordSource source;
    source.setDatabaseName(app.arguments().at(1));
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
