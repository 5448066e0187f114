/*
 * Turns Qt's signal about the newly selected tab into one naming the tab left, remembered in
 * previous_.
 */
#include "TabControl.h"

namespace velinor::ui {

TabControl::TabControl(QWidget* parent) : QTabWidget(parent) {
    connect(this, &QTabWidget::currentChanged, this, [this](int now) {
        const int before = previous_;
        previous_ = now;
        if (before >= 0 && now >= 0) emit tabChanged(before);
    });
}

}  // namespace velinor::ui
