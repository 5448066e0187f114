/*
 * Builds a fixed locale, makes it the default for later QLocale objects and installs Qt's own
 * translations for it when their file loads.
 */
#include "CzechLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace velinor::ui {

QLocale czechLocale() {
    return QLocale(QLocale::Czech, QLocale::CzechRepublic);
}

void installCzechRegionalForm() {
    QLocale::setDefault(czechLocale());
    // The application object must exist by now, as it owns the translator.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(czechLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

}  // namespace velinor::ui
