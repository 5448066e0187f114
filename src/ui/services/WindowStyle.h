#pragma once

#include <QLabel>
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

// A hidden line in bold red that says what the user must know about the
// records he sees (changed by another user, not followed any more).
inline QLabel* warningLine(QWidget* parent, const QString& objectName, const QString& text = {}) {
    auto* line = new QLabel(text, parent);
    line->setObjectName(objectName);
    line->setWordWrap(true);
    line->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    line->hide();
    return line;
}

}  // namespace velinor::ui
