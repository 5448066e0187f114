#pragma once

#include <QSize>

namespace velinor::ui {

// Window sizes are given in twips; 15 twips make a pixel at the usual 96 dpi.
constexpr int twips(int value) {
    return value / 15;
}
constexpr QSize twipsSize(int width, int height) {
    return QSize(twips(width), twips(height));
}
constexpr QSize twipsSize(QSize size) {
    return twipsSize(size.width(), size.height());
}

}  // namespace velinor::ui
