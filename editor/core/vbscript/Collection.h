// An object of the engine's own that For Each can walk (the RegExp's
// Matches and SubMatches): it hands out its items as a list.
#pragma once

#include <vector>

#include "Variant.h"

namespace vbs {

class ICollectionObject {
  public:
    virtual ~ICollectionObject() = default;
    virtual std::vector<CVariant> Items() const = 0;
};

} // namespace vbs
