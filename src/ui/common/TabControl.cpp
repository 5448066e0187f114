/*
 * Remembers the last tab index, updating it before Click runs, so a handler may switch tabs
 * itself.
 */
#include "TabControl.h"

namespace velinor::ui {

TabControl::TabControl(QWidget* parent) : QTabWidget(parent) {
    connect(this, &QTabWidget::currentChanged, this, [this](int now) {
        const int before = previous_;
        previous_ = now;
        if (Click) Click(before);
    });
}

}  // namespace velinor::ui
