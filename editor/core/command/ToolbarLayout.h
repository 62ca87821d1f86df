// The main toolbar as data: the button template the customisation dialog
// offers (command ids, 0 for a separator), how many of them show at first,
// and the stored form of a layout.
#pragma once

#include <string>
#include <vector>

namespace toolbar_layout {
const std::vector<int>& MainButtons();
constexpr int kInitiallyShown = 18;
// The first kInitiallyShown entries of the template.
std::vector<int> InitialLayout();
bool InTemplate(int id);
// Stored form of a layout: 16-bit little-endian command ids, 0 for a separator.
std::string Encode(const std::vector<int>& layout);
// False, leaving `layout` alone, for an odd length, a command that is not a
// button of the template or a button that comes twice.
bool Decode(const std::string& bytes, std::vector<int>* layout);
} // namespace toolbar_layout
