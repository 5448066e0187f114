#pragma once

class QDialog;
class QWidget;

namespace velinor::ui {

// Shows a dialog opened by a key typed into `owner` (a window) and returns
// when it is closed, as execModal does; but the keys the user goes on typing
// before the window manager has given the dialog the keyboard, which would
// still reach `owner` and be lost there, go into the dialog's focused box in
// the order typed. Meanwhile `owner` takes no click and cannot be closed, as
// under a modal dialog. The dialog must be a child of `owner`.
int execKeepingTypeAhead(QDialog& dialog, QWidget& owner);

}  // namespace velinor::ui
