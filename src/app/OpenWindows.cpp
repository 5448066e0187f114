/*
 * Keeps the menu's windows and the lists' memories by type, and gives each new list its records,
 * current mode and memory.
 */
#include "OpenWindows.h"

namespace velinor::app {

OpenWindows::OpenWindows(std::shared_ptr<records::Records> records,
                         std::function<settings::OperatingMode()> mode)
    : records_(std::move(records)), mode_(std::move(mode)) {}

OpenWindows::~OpenWindows() {
    // A window already closed and deleted has left its QPointer null, and deleting null does
    // nothing.
    for (auto& [kind, window] : windows_) delete window.data();
}

ui::ListContext OpenWindows::listContext(const std::type_info& list) {
    std::shared_ptr<ui::ListMemory>& memory = memories_[std::type_index(list)];
    // Created once per list type and then shared, so a list opened again finds what its
    // predecessor kept.
    if (!memory) memory = std::make_shared<ui::ListMemory>();
    return {.records = records_, .mode = mode_(), .memory = memory};
}

}  // namespace velinor::app
