// Decodes the input as the text of a file and checks that the text never
// holds a zero byte and that undecoded bytes come through as they were.
#include "textfile/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = textfile::DecodeText(bytes);
    if (text.find('\0') != std::string::npos) std::abort();
    if (textfile::DetectTextKind(bytes) == textfile::TextKind::Bytes &&
        text != bytes.substr(0, bytes.find('\0')))
        std::abort();
    return 0;
}
