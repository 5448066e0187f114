#pragma once

#include <QFrame>

class QLabel;
class QToolButton;

namespace velinor::data {
class RecordSource;
}

namespace velinor::ui {

// The visible bar of a record source: first / previous / next / last arrows
// around a caption (the lists show the current position there). What it shows
// is its own: the caption, whether the arrows work, its back colour.
class DataBar : public QFrame {
    Q_OBJECT
  public:
    DataBar(data::RecordSource& source, QWidget* parent = nullptr);
    QToolButton* button(int which) const { return buttons_[which]; }  // 0 first … 3 last
    QLabel* captionLabel() const { return caption_; }

    QString caption() const;
    void setCaption(const QString& caption);
    bool arrowsEnabled() const { return arrowsEnabled_; }
    void setArrowsEnabled(bool enabled);
    quint32 backColour() const { return backColour_; }  // 0xRRGGBB
    void setBackColour(quint32 rgb);

  signals:
    // An arrow was clicked while the bar was enabled (0 first … 3 last).
    void arrowClicked(int which);

  private:
    void step(int which);

    data::RecordSource& source_;
    QToolButton* buttons_[4];
    QLabel* caption_;
    bool arrowsEnabled_ = true;
    quint32 backColour_ = 0xFFFFFF;
};

}  // namespace velinor::ui
