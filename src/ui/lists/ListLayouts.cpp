/*
 * Keeps each list window's size, maximised state and column widths as one group of an INI file,
 * and reads them back. Both directions ask layoutFile() for the file's name, so it has to be set
 * before either has an effect: while it is empty, reading gives nothing and writing does nothing.
 */
#include "ListLayouts.h"

#include <QSettings>
#include <QStringList>

namespace velinor::ui {

namespace {
QString& layoutFile() {
    static QString file;
    return file;
}
}  // namespace

void keepListLayoutsIn(const QString& file) {
    layoutFile() = file;
}

std::optional<ListLayout> rememberedLayout(const QString& list) {
    if (layoutFile().isEmpty()) return std::nullopt;
    QSettings kept(layoutFile(), QSettings::IniFormat);
    kept.beginGroup(list);
    const QSize size = kept.value(QStringLiteral("size")).toSize();
    // A list without a group of its own yields an invalid size here, which counts as nothing
    // remembered.
    if (!size.isValid()) return std::nullopt;
    ListLayout layout{size, kept.value(QStringLiteral("maximised")).toBool(), {}};
    for (const QString& width :
         kept.value(QStringLiteral("widths")).toString().split(u',', Qt::SkipEmptyParts))
        layout.widths.push_back(width.toInt());
    return layout;
}

void rememberLayout(const QString& list, const ListLayout& layout) {
    if (layoutFile().isEmpty()) return;
    QSettings kept(layoutFile(), QSettings::IniFormat);
    kept.beginGroup(list);
    kept.setValue(QStringLiteral("size"), layout.size);
    kept.setValue(QStringLiteral("maximised"), layout.maximised);
    QStringList widths;
    for (const int width : layout.widths) widths << QString::number(width);
    kept.setValue(QStringLiteral("widths"), widths.join(u','));
}

}  // namespace velinor::ui
