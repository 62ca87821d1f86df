// The tools by command id. A new tool is one class added here; the session
// sends pointer events to the one whose id is current.
#pragma once

#include <map>
#include <memory>

#include "session/ITool.h"

class CToolRegistry {
  public:
    // A later registration of the same id replaces the earlier tool; null removes it.
    void Register(int commandId, std::unique_ptr<ITool> tool);
    ITool* Find(int commandId) const;
    bool Has(int commandId) const { return Find(commandId) != nullptr; }

  private:
    std::map<int, std::unique_ptr<ITool>> tools_;
};
