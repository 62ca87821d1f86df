// The pages the program carries: two pictures (132, 142) and the usage page
// (144). 142 and 144 are ANSI texts run through ConvertToHtml at size 18.
#pragma once

#include <string>

namespace slim {

constexpr int kPagePicture = 132;
constexpr int kPageMoon = 142;
constexpr int kPageUsage = 144;

// The page as GBK HTML; an unknown id gives the usage page.
std::string BuiltinPage(int id);

// The ANSI source (GBK) of the pages that are written in the converter's format.
std::string BuiltinPageSource(int id);

} // namespace slim
