#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>

#include "settings/OperatingMode.h"
#include "ui/lists/ListContext.h"

namespace velinor::app {

// The windows the main menu opens: each exists once, built and loaded when
// first needed (by the main menu, or by another window that needs its data)
// and gone when it is closed; and what each list keeps for the run.
class OpenWindows {
  public:
    // `mode` tells the operating mode at the moment a list is built.
    OpenWindows(std::shared_ptr<records::Records> records,
                std::function<settings::OperatingMode()> mode);
    // The windows still there (a list built for another window's need and
    // never shown) go with it.
    ~OpenWindows();
    OpenWindows(const OpenWindows&) = delete;
    OpenWindows& operator=(const OpenWindows&) = delete;

    // The window of that kind: the one built before while it is still there
    // (its load does not run again), else a new one from `build`, loaded.
    template <class W>
    W& window(const std::function<W*()>& build) {
        QPointer<QDialog>& slot = windows_[std::type_index(typeid(W))];
        if (auto* existing = qobject_cast<W*>(slot.data())) return *existing;
        W* made = build();
        made->setAttribute(Qt::WA_DeleteOnClose);
        slot = made;
        made->load();
        return *made;
    }

    // A list window of that kind, built with its context and `extra`.
    template <class W, class... Extra>
    W& list(Extra... extra) {
        return window<W>([&] { return new W(listContext(typeid(W)), extra...); });
    }

  private:
    ui::ListContext listContext(const std::type_info& list);

    std::shared_ptr<records::Records> records_;
    std::function<settings::OperatingMode()> mode_;
    std::map<std::type_index, QPointer<QDialog>> windows_;
    std::map<std::type_index, std::shared_ptr<ui::ListMemory>> memories_;
};

}  // namespace velinor::app
