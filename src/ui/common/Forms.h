#pragma once

#include <QDialog>
#include <QObject>
#include <QWidget>
#include <type_traits>

namespace velinor::ui {

// Every window of the program exists once. loadForm() loads a window that is
// not loaded (constructing it and running its Form_Load) and returns it;
// closing a window unloads it, so its next load starts afresh.
template <class W>
W*& formInstance() {
    static W* window = nullptr;
    return window;
}

template <class W>
bool isFormLoaded() {
    return formInstance<W>() != nullptr;
}

template <class W>
W& loadForm() {
    W*& slot = formInstance<W>();
    if (!slot) {
        W* window = new W();
        window->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(window, &QObject::destroyed, [window] {
            if (formInstance<W>() == window) formInstance<W>() = nullptr;
        });
        if constexpr (std::is_base_of_v<QDialog, W>) {
            // A dialog that has finished (OK, Storno, Esc, its close box) is unloaded.
            QObject::connect(window, &QDialog::finished, window, [window] {
                if (formInstance<W>() == window) formInstance<W>() = nullptr;
                window->deleteLater();
            });
        }
        slot = window;
        window->Form_Load();
    }
    return *slot;
}

template <class W>
void unloadForm() {
    if (W* window = formInstance<W>()) {
        formInstance<W>() = nullptr;
        window->hide();
        window->deleteLater();
    }
}

}  // namespace velinor::ui
