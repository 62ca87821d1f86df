// Converts the input as a FIGlet font. A conversion that succeeds must read
// back as a banner font of the header's height whose glyphs fit their bounds.
#include "FlfConverter.h"
#include "core/BannerFont.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const flf::Conversion c = flf::ConvertFlf(input, "fuzz");
    if (!c.ok) {
        Check(!c.error.empty());
        return 0;
    }
    banner::CBannerFont font;
    Check(font.Parse(c.font));
    Check(font.FontHeight() > 0);
    for (int code = 32; code <= 126; ++code) {
        const auto rows = font.Glyph(std::string(1, static_cast<char>(code)));
        Check(rows.empty() || rows.size() == static_cast<std::size_t>(font.FontHeight()));
    }
    return 0;
}
