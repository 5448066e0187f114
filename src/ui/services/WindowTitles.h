#pragma once

#include <QString>

namespace velinor::ui {

// Makes every window of the program wide enough for its whole title when it
// is shown or retitled: a window manager cuts a title too long for the
// window in its middle ("Obnov… mazané"). Installed once by the program.
void keepTitlesWhole();

// The width a window needs for this title in the window manager's title bar,
// with the bar's icon and buttons.
int titleBarWidth(const QString& title);

}  // namespace velinor::ui
