#pragma once

#include <QWidget>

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

}  // namespace velinor::ui
