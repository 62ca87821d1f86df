// A composed banner taken into a document's code page. Fonts are GBK and
// compose in GBK's cells; every character keeps its cells in the target, so
// the letters keep their shapes: a two-cell character becomes a two-byte
// one where the target has it, else its one-byte form in both cells for the
// block, shade and line characters banners are drawn with (█ → ██), else
// one byte and a blank. The ideographic space is two blanks. What the target
// lacks becomes "?" (and a blank) and is counted.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace banner {

// `block` is ComposeBanner's GBK text (rows joined with CR LF); GBK itself
// is given back unchanged.
std::string BannerInCodePage(std::string_view block, int codePage, std::size_t* replaced = nullptr);

} // namespace banner
