/*
 * Holds one replaceable function that closes the wait window; closing does nothing while none is
 * set.
 */
#include "WaitWindow.h"

namespace velinor::ui {

namespace {
std::function<void()>& closer() {
    static std::function<void()> close;
    return close;
}
}  // namespace

void setWaitWindowCloser(std::function<void()> close) {
    closer() = std::move(close);
}

void closeWaitWindow() {
    if (closer()) closer()();
}

}  // namespace velinor::ui
