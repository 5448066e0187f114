#pragma once

#include <QTabWidget>
#include <functional>

namespace velinor::ui {

// A row of tabs, each with its own controls; the first is selected at first.
class TabControl : public QTabWidget {
  public:
    explicit TabControl(QWidget* parent = nullptr);
    int selectedIndex() const { return currentIndex(); }
    // Raised after the user selected another tab, with the previous index.
    std::function<void(int previous)> Click;

  private:
    int previous_ = 0;
};

}  // namespace velinor::ui
