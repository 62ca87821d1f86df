// Splits VBScript source into tokens: comments (' and Rem) and line
// continuations (" _" at the end of a line) are consumed here, so the parser
// sees only statements and line breaks.
#pragma once

#include <string>
#include <vector>

#include "Token.h"

namespace vbs {

class CLexer {
  public:
    explicit CLexer(std::u16string_view source) : src_(source) {} // keeps its own copy
    // Throws a syntax CVbError for an unterminated string or a stray character.
    std::vector<CToken> Tokenise();

  private:
    char16_t Peek(std::size_t ahead = 0) const;
    void Advance(std::size_t n = 1);
    void SkipToLineEnd();
    bool AtContinuation() const;
    CToken Make(TokKind kind) const;
    CToken ReadNumber();
    CToken ReadRadixNumber();
    CToken ReadString();
    CToken ReadDate();
    CToken ReadName();
    CToken ReadBracketName();

    std::u16string src_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::size_t lineStart_ = 0;
    int tokLine_ = 1, tokColumn_ = 1;
};

} // namespace vbs
