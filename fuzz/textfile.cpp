// Decodes the input as the text of a file, with and without UTF-8 detection,
// and checks that the text never holds a zero byte, that undecoded bytes come
// through as they were, and that the report agrees with the kind.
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

    textfile::DecodeReport report;
    const std::string detected = textfile::DecodeText(bytes, true, &report);
    if (detected.find('\0') != std::string::npos) std::abort();
    if (report.kind != textfile::DetectTextKind(bytes, true)) std::abort();
    if (report.kind != textfile::TextKind::Utf8) {
        // Detection only ever adds the UTF-8 reading.
        if (detected != text || report.replaced != 0) std::abort();
    } else if (report.replaced > detected.size()) {
        std::abort();
    }
    return 0;
}
