/*
 * Draws a push button with its picture above its caption, instead of the side-by-side layout a
 * style would give. The constructor fixes the icon size, font and colours; the size hint and the
 * painting both work from these, so their margins have to be changed together.
 */
#include "PictureButton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "ui/services/WindowStyle.h"

namespace velinor::app {

PictureButton::PictureButton(const QString& caption, const QIcon& icon, QWidget* parent)
    : QPushButton(caption, parent) {
    setIcon(icon);
    setIconSize(QSize(32, 32));
    ui::setFontStyle(this, 9.75);
    // White whatever the desktop's colours, so the caption is black on it.
    QPalette p = palette();
    p.setColor(QPalette::Button, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::gray);
    setPalette(p);
}

QSize PictureButton::sizeHint() const {
    const QFontMetrics fm(font());
    // A caption 80 pixels wide gives a width of 96; a font 16 pixels high gives a height of 32 +
    // 16 + 14 = 62.
    return QSize(std::max(iconSize().width(), fm.horizontalAdvance(text())) + 16,
                 iconSize().height() + fm.height() + 14);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style gets neither text nor icon, so it draws only the bevel; both are painted by hand
    // below.
    option.text.clear();
    option.icon = QIcon();
    painter.fillRect(rect().adjusted(2, 2, -2, -2), Qt::white);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    // Covers the face the style has just drawn, leaving its border visible in the outer three
    // pixels.
    painter.fillRect(rect().adjusted(3, 3, -3, -3), Qt::white);
    const QRect iconRect(QPoint((width() - iconSize().width()) / 2, 5), iconSize());
    icon().paint(&painter, iconRect, Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);
    // With a 32-pixel icon starting at 5, bottom() is 36, so the caption starts at 38 and its area
    // ends two pixels above the button's lower edge.
    const QRect textRect(0, iconRect.bottom() + 2, width(), height() - iconRect.bottom() - 4);
    painter.drawItemText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic,
                         palette(), isEnabled(), text(), QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace velinor::app
