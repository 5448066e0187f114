// Places the empty database file beside the program at build time. An existing
// file is never touched.

#include <QCoreApplication>
#include <cstdio>

#include "data/DataError.h"
#include "data/Schema.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1) {
        std::fprintf(stderr, "použití: velinor-mkdb SOUBOR\n");
        return 1;
    }
    try {
        velinor::data::createDatabaseFile(args[0]);
    } catch (const velinor::data::DataError& e) {
        std::fprintf(stderr, "velinor-mkdb: %s\n", e.message().toUtf8().constData());
        return 1;
    }
    return 0;
}
