#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace velinor::ui {

// The program's own pictures, drawn as SVG and kept in its resources
// (":/pictures/NAME.svg"), rendered at the size asked for.
QPixmap picture(const QString& name, QSize size);
QIcon pictureIcon(const QString& name);

}  // namespace velinor::ui
