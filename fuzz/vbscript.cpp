// Lexes and parses the input as a VBScript program (UTF-8, as the host hands
// scripts over), checking that the parser either builds a tree or stops with
// a syntax error that says where, and that it decides the same way twice.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "vbscript/Parser.h"
#include "vbscript/Utf.h"
#include "vbscript/VbError.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// 0 for a tree, else the error number; the line goes to `line`.
int ParseOnce(std::u16string_view source, int& line) {
    line = 0;
    try {
        auto program = vbs::CParser::Parse(source);
        Check(program != nullptr);
        return 0;
    } catch (const vbs::CVbError& e) {
        Check(e.syntax);
        Check(e.source == vbs::kSyntaxSource);
        Check(!e.description.empty());
        line = e.line;
        return e.number;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string source = vbs::Utf8ToUtf16(bytes);

    int lines = 1;
    for (char16_t c : source)
        lines += c == u'\n' || c == u'\r';

    int line = 0, again = 0;
    const int number = ParseOnce(source, line);
    if (number != 0) {
        Check(number >= 1000 && number < 1100);
        Check(line >= 1 && line <= lines);
    }
    Check(ParseOnce(source, again) == number && again == line);
    return 0;
}
