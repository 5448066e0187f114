#include "OpenWindows.h"

namespace velinor::app {

OpenWindows::OpenWindows(data::DatabaseAddress database,
                         std::function<settings::OperatingMode()> mode)
    : database_(std::move(database)), mode_(std::move(mode)) {}

OpenWindows::~OpenWindows() {
    for (auto& [kind, window] : windows_) delete window.data();
}

ui::ListContext OpenWindows::listContext(const std::type_info& list) {
    std::shared_ptr<ui::ListMemory>& memory = memories_[std::type_index(list)];
    if (!memory) memory = std::make_shared<ui::ListMemory>();
    return {.database = database_, .mode = mode_(), .memory = memory};
}

}  // namespace velinor::app
