/*
 * Renders SVG resources into pixmaps; an icon gets five square renderings for Qt to choose from.
 */
#include "Pictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace velinor::ui {

QPixmap picture(const QString& name, QSize size) {
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(name));
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    // A name without a readable picture gives a fully transparent pixmap of the size asked for.
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    return pixmap;
}

QIcon pictureIcon(const QString& name) {
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64}) icon.addPixmap(picture(name, QSize(side, side)));
    return icon;
}

}  // namespace velinor::ui
