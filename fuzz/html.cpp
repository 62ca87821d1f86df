// The HTML converter on any bytes, with a font size taken from the input.
#include "HtmlConverter.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fontSize = size ? 1 + data[0] % 64 : 18;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string html = slim::ConvertToHtml(text, fontSize);
    static const std::string kEnd = "</body></html>";
    if (html.size() < kEnd.size() || html.compare(html.size() - kEnd.size(), kEnd.size(), kEnd))
        std::abort();
    return 0;
}
