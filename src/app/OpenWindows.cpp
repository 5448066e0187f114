#include "OpenWindows.h"

namespace velinor::app {

OpenWindows::OpenWindows(QString databasePath, std::function<settings::OperatingMode()> mode)
    : databasePath_(std::move(databasePath)), mode_(std::move(mode)) {}

OpenWindows::~OpenWindows() {
    for (auto& [kind, window] : windows_) delete window.data();
}

ui::ListContext OpenWindows::listContext(const std::type_info& list) {
    std::shared_ptr<ui::ListMemory>& memory = memories_[std::type_index(list)];
    if (!memory) memory = std::make_shared<ui::ListMemory>();
    return {.databasePath = databasePath_, .mode = mode_(), .memory = memory};
}

}  // namespace velinor::app
