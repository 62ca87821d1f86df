#include "session/ToolRegistry.h"

void CToolRegistry::Register(int commandId, std::unique_ptr<ITool> tool) {
    if (tool)
        tools_[commandId] = std::move(tool);
    else
        tools_.erase(commandId);
}

ITool* CToolRegistry::Find(int commandId) const {
    auto it = tools_.find(commandId);
    return it == tools_.end() ? nullptr : it->second.get();
}
