// Builds the syntax tree of a whole script before anything runs, so that a
// syntax error anywhere stops the script from starting at all.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Ast.h"
#include "Token.h"

namespace vbs {

class CParser {
  public:
    explicit CParser(std::vector<CToken> tokens) : toks_(std::move(tokens)) {}
    // Throws a syntax CVbError at the first fault.
    std::unique_ptr<CProgram> ParseProgram();

    // Parses source text: lexer and parser in one call.
    static std::unique_ptr<CProgram> Parse(std::u16string_view source);

  private:
    // Statements (Parser.cpp).
    StmtList ParseBlock(const char16_t* const* terminators);
    StmtPtr ParseStatement();
    void ParseProcedure(bool isFunction);
    void ParseProcedure(ProcKind kind, CClassDef* owner, bool isPublic);
    void ParseClass();
    void ParseFields(CClassDef& c, bool isPublic);
    StmtPtr ParseDim(StmtKind kind);
    StmtPtr ParseConst();
    StmtPtr ParseIf();
    StmtPtr ParseFor();
    StmtPtr ParseDo();
    StmtPtr ParseWhile();
    StmtPtr ParseSelect();
    StmtPtr ParseExit();
    StmtPtr ParseOnError();
    StmtPtr ParseSet();
    StmtPtr ParseCallKeyword();
    StmtPtr ParseWith();
    StmtPtr ParseNameStatement();
    StmtPtr MakeCall(ExprPtr chain, int line);
    void ExpectStatementEnd();
    void ExpectEnd(const char16_t* what, int error);

    // Expressions (ParserExpressions.cpp).
  public:
    // A whole text that is one expression, for Eval.
    static ExprPtr ParseExpressionText(std::u16string_view source,
                                       std::unique_ptr<CProgram>& owner);

  private:
    ExprPtr ParseExpression();
    ExprPtr ParseBinary(int minLevel);
    ExprPtr ParseOperand(int level);
    ExprPtr ParseExponentOperand();
    ExprPtr ParsePostfix();
    ExprPtr ParsePrimary();
    std::vector<ExprPtr> ParseArgList(bool parenthesised);

    // Tokens.
    const CToken& Cur() const { return toks_[pos_]; }
    const CToken& Ahead(std::size_t n) const;
    void Next();
    bool AtStatementEnd() const;
    bool IsKeyword(const CToken& t) const;
    bool AcceptName(const char16_t* keyword);
    bool AcceptPunct(const char16_t* p);
    void ExpectName(const char16_t* keyword, int error);
    void ExpectPunct(const char16_t* p, int error);
    std::u16string ExpectIdentifier(std::u16string* asWritten = nullptr);
    [[noreturn]] void Fail(int error) const;
    // A declaration belongs to the whole procedure (or top level) it is in,
    // not only to the statements after it.
    void Declare(const std::u16string& name);

    // Guards the recursion of nested statements and expressions.
    struct DepthGuard {
        explicit DepthGuard(CParser& p);
        ~DepthGuard() { --p.depth_; }
        CParser& p;
    };
    // Expressions nest much deeper than statements: each level costs a few
    // small frames, so the limit is counted apart.
    struct ExprDepthGuard {
        explicit ExprDepthGuard(CParser& p);
        ~ExprDepthGuard() { --p.exprDepth_; }
        CParser& p;
    };

    std::vector<CToken> toks_;
    std::size_t pos_ = 0;
    int depth_ = 0, exprDepth_ = 0;
    int statements_ = 0; // parsed so far: Option Explicit must come first
    int loopFor_ = 0, loopDo_ = 0, withDepth_ = 0;
    CProcedure* proc_ = nullptr;
    CClassDef* class_ = nullptr;
    CProgram* program_ = nullptr;
};

} // namespace vbs
