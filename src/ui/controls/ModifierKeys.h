#pragma once

#include <QKeyEvent>

namespace velinor::ui {

// A key that only changes what the next key gives (Shift, AltGr, Caps Lock,
// a dead accent): pressed alone it is no typing and ends none. On the Czech
// layout every digit of the top row comes with its own Shift press.
inline bool isModifierOnly(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_Mode_switch:
        case Qt::Key_Multi_key:
            return true;
        default:
            break;
    }
    const bool deadKey =
        event.key() >= Qt::Key_Dead_Grave && event.key() <= Qt::Key_Dead_Longsolidusoverlay;
    return deadKey || (event.key() == 0 && event.text().isEmpty());
}

}  // namespace velinor::ui
