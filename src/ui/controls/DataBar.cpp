/*
 * Draws four arrow buttons around a caption and turns a click into a move of the record source.
 * The constructor ties each button to step() by its index, which is also the number sent with
 * arrowClicked. step() announces the click, works out a row within the records and moves the
 * recordset there. The bar does not listen to the source, so its caption changes only through
 * setCaption().
 */
#include "DataBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "data/DataError.h"
#include "data/RecordSource.h"
#include "ui/services/ErrorBox.h"

namespace velinor::ui {

DataBar::DataBar(data::RecordSource& source, QWidget* parent) : QFrame(parent), source_(source) {
    setObjectName(source.objectName());
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    static const char* const names[] = {"first", "previous", "next", "last"};
    static const char* const arrows[] = {"|◀", "◀", "▶", "▶|"};
    static const char* const tips[] = {"První záznam", "Předchozí záznam", "Další záznam",
                                       "Poslední záznam"};
    caption_ = new QLabel(this);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setObjectName(QStringLiteral("caption"));
    // The index i is the meaning of the button: names, arrows, tips and the cases in step() must
    // keep the same order.
    for (int i = 0; i < 4; ++i) {
        buttons_[i] = new QToolButton(this);
        buttons_[i]->setObjectName(QString::fromLatin1(names[i]));
        buttons_[i]->setText(QString::fromUtf8(arrows[i]));
        buttons_[i]->setToolTip(QString::fromUtf8(tips[i]));
        buttons_[i]->setAccessibleName(QString::fromUtf8(tips[i]));
        buttons_[i]->setAutoRaise(true);
        // A click on an arrow leaves the keyboard focus where it was, for example in the list.
        buttons_[i]->setFocusPolicy(Qt::NoFocus);
        connect(buttons_[i], &QToolButton::clicked, this, [this, i] { step(i); });
    }
    layout->addWidget(buttons_[0]);
    layout->addWidget(buttons_[1]);
    layout->addWidget(caption_, 1);
    layout->addWidget(buttons_[2]);
    layout->addWidget(buttons_[3]);
    setBackColour(backColour_);
}

QString DataBar::caption() const {
    return caption_->text();
}

void DataBar::setCaption(const QString& caption) {
    caption_->setText(caption);
}

void DataBar::setArrowsEnabled(bool enabled) {
    arrowsEnabled_ = enabled;
    for (auto* b : buttons_) b->setEnabled(enabled);
}

void DataBar::setBackColour(quint32 rgb) {
    backColour_ = rgb;
    // The back colour is the program's (white, or yellow in the diary), so the
    // caption and the arrows are black on it whatever the desktop's colours.
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor::fromRgb(rgb));
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(role, Qt::black);
    // Must follow the loop above: setColor without a group writes the disabled colours too and
    // would turn the gray back to black.
    for (auto role : {QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, Qt::gray);
    setPalette(p);
}

void DataBar::step(int which) {
    if (!arrowsEnabled_) return;
    // Sent before the checks below, so listeners hear of a click even when there is no recordset
    // or no row to move to. The recordset is fetched only afterwards, in whatever state they leave
    // it.
    emit arrowClicked(which);
    if (!source_.hasRecordset()) return;
    data::Recordset& rs = source_.recordset();
    const int count = rs.RecordCount();
    if (count == 0) return;
    // Like the old bar: the arrows never leave the records; at an end they stay.
    const int at = rs.AbsolutePosition();
    int target = 0;
    switch (which) {
        case 0:
            target = 0;
            break;
        case 1:
            target = at > 0 ? at - 1 : 0;
            break;
        case 2:
            // With 5 records, row 3 gives 4 and row 4 stays 4; with no current record (-1) the
            // move starts at row 0.
            target = at < 0 ? 0 : std::min(at + 1, count - 1);
            break;
        default:
            target = count - 1;
            break;
    }
    try {
        rs.moveTo(target);
    } catch (const data::DataError& error) {
        // A bar click shows nothing: the list stays where it was.
        ui::logError(this, QStringLiteral("move to another record"), error);
    }
}

}  // namespace velinor::ui
