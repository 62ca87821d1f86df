// New RegExp: Pattern, IgnoreCase, Global, Multiline, Test, Replace and
// Execute, whose Matches hold Match objects (Value, FirstIndex, Length,
// SubMatches). Text is matched character by character, so a Chinese
// character is one character; positions count as Mid and InStr count.
#pragma once

#include <memory>

#include "HostObject.h"

namespace vbs {

std::shared_ptr<IHostObject> MakeRegExp();

} // namespace vbs
