// One lexical unit of VBScript source.
#pragma once

#include <string>

#include "Variant.h"

namespace vbs {

enum class TokKind {
    End,       // end of the source
    LineBreak, // a newline ("\n") or a colon (":") between statements
    Name,      // identifiers and keywords alike; `lower` tells them apart
    Number,    // `value` is an Integer, Long or Double
    String,    // `value` is the text without quotes
    Punct      // an operator or ( ) , . in `text`
};

struct CToken {
    TokKind kind = TokKind::End;
    std::u16string text;  // as written (names, operators)
    std::u16string lower; // names folded to lower case
    CVariant value;
    int line = 1;
    int column = 1;

    bool Is(TokKind k, const char16_t* t) const {
        return kind == k && (k == TokKind::Name ? lower : text) == t;
    }
    bool IsName(const char16_t* keyword) const { return Is(TokKind::Name, keyword); }
    bool IsPunct(const char16_t* p) const { return Is(TokKind::Punct, p); }
};

} // namespace vbs
