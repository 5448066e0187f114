#pragma once

#include <QTabWidget>

namespace velinor::ui {

// A row of tabs, each with its own controls; the first is selected at first.
class TabControl : public QTabWidget {
    Q_OBJECT
  public:
    explicit TabControl(QWidget* parent = nullptr);
    int selectedIndex() const { return currentIndex(); }

  signals:
    // Another tab was selected, by the user or by code; with the index of the
    // tab selected before. Adding the first tab selects it without a Click.
    void tabChanged(int previous);

  private:
    int previous_ = -1;
};

}  // namespace velinor::ui
