/*
 * Fills four bars just inside a rectangle's edges and leaves the painter's pen and brush as they
 * were.
 */
#include "FrameLines.h"

#include <QPainter>

namespace velinor::ui {

void drawFrameLines(QPainter& painter, const QRect& rect, const QColor& colour, int width) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRect(rect.left(), rect.top(), rect.width(), width);
    // QRect::bottom() is the last row inside: with top 0, height 82 and width 4 it is 81, so the
    // bar covers rows 78 to 81.
    painter.drawRect(rect.left(), rect.bottom() - width + 1, rect.width(), width);
    painter.drawRect(rect.left(), rect.top(), width, rect.height());
    painter.drawRect(rect.right() - width + 1, rect.top(), width, rect.height());
    painter.restore();
}

}  // namespace velinor::ui
