#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace velinor::ui {

// The thick coloured lines that frame the shell's windows and button rows.
void drawFrameLines(QPainter& painter, const QRect& rect, const QColor& colour, int width = 4);

}  // namespace velinor::ui
