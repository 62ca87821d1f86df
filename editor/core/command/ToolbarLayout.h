// The main toolbar as data: the button template the customisation dialog
// offers (command ids, 0 for a separator) and how many of them show at first.
#pragma once

#include <vector>

namespace toolbar_layout {
const std::vector<int>& MainButtons();
constexpr int kInitiallyShown = 18;
} // namespace toolbar_layout
