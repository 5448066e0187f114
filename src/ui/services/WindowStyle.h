#pragma once

#include <QWidget>
#include <vector>

namespace velinor::ui {

// Dialogs: a fixed border with a title and close box, no minimise or maximise button.
inline constexpr Qt::WindowFlags kFixedDialog = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                                Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                Qt::WindowCloseButtonHint;

// Sets a widget's font size and style as a window's design gives it.
inline void setFontStyle(QWidget* widget, qreal points, bool bold = false, bool italic = false) {
    QFont f = widget->font();
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    widget->setFont(f);
}

// Tab goes through the controls in this order (the rest of the window's
// controls keep theirs, after them).
inline void setTabChain(const std::vector<QWidget*>& chain) {
    for (size_t k = 0; k + 1 < chain.size(); ++k) QWidget::setTabOrder(chain[k], chain[k + 1]);
}

}  // namespace velinor::ui
