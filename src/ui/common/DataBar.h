#pragma once

#include <QFrame>

class QLabel;
class QToolButton;

namespace velinor::data {
class RecordSource;
}

namespace velinor::ui {

// The visible bar of a record source: first / previous / next / last arrows
// around its caption. It honours the source's enabled state and back colour.
class DataBar : public QFrame {
    Q_OBJECT
  public:
    DataBar(data::RecordSource& source, QWidget* parent = nullptr);
    QToolButton* button(int which) const { return buttons_[which]; }  // 0 first … 3 last
    QLabel* captionLabel() const { return caption_; }

  signals:
    // An arrow was clicked while the bar was enabled (0 first … 3 last).
    void arrowClicked(int which);

  private:
    void step(int which);
    void applyColour(quint32 rgb);

    data::RecordSource& source_;
    QToolButton* buttons_[4];
    QLabel* caption_;
};

}  // namespace velinor::ui
