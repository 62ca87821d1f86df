#include "Parser.h"

#include <algorithm>

#include "Lexer.h"
#include "Locals.h"
#include "VbError.h"

namespace vbs {

namespace {

// Names a script may not use for its own variables and procedures.
const char16_t* const kKeywords[] = {
    u"and",    u"byref", u"byval",  u"call",     u"case",     u"class",   u"const",  u"dim",
    u"do",     u"each",  u"else",   u"elseif",   u"empty",    u"end",     u"eqv",    u"erase",
    u"exit",   u"false", u"for",    u"function", u"if",       u"imp",     u"in",     u"is",
    u"let",    u"loop",  u"me",     u"mod",      u"new",      u"next",    u"not",    u"nothing",
    u"null",   u"on",    u"option", u"or",       u"preserve", u"private", u"public", u"redim",
    u"select", u"set",   u"step",   u"sub",      u"then",     u"to",      u"true",   u"until",
    u"wend",   u"while", u"with",   u"xor",
};

constexpr int kMaxDepth = 150;
// Each level of parentheses, unary operators or call arguments costs a few
// hundred bytes of stack here and in the interpreter; this many stay far
// inside the 8 MB of the thread that runs scripts.
constexpr int kMaxExprDepth = 3000;

const char16_t* const kNoTerminators[] = {nullptr};

} // namespace

CParser::DepthGuard::DepthGuard(CParser& parser) : p(parser) {
    if (++p.depth_ > kMaxDepth) p.Fail(err::kTooDeep);
}

CParser::ExprDepthGuard::ExprDepthGuard(CParser& parser) : p(parser) {
    if (++p.exprDepth_ > kMaxExprDepth) p.Fail(err::kTooDeep);
}

std::unique_ptr<CProgram> CParser::Parse(std::u16string_view source) {
    CLexer lexer(source);
    CParser parser(lexer.Tokenise());
    return parser.ParseProgram();
}

const CToken& CParser::Ahead(std::size_t n) const {
    return toks_[std::min(pos_ + n, toks_.size() - 1)];
}

void CParser::Next() {
    if (pos_ + 1 < toks_.size()) ++pos_;
}

bool CParser::AtStatementEnd() const {
    const CToken& t = Cur();
    return t.kind == TokKind::LineBreak || t.kind == TokKind::End ||
           (t.IsName(u"else") && t.value.IsEmpty());
}

bool CParser::IsKeyword(const CToken& t) const {
    if (t.kind != TokKind::Name || !t.value.IsEmpty()) return false;
    return std::any_of(std::begin(kKeywords), std::end(kKeywords),
                       [&t](const char16_t* k) { return t.lower == k; });
}

bool CParser::AcceptName(const char16_t* keyword) {
    if (!Cur().IsName(keyword) || !Cur().value.IsEmpty()) return false;
    Next();
    return true;
}

bool CParser::AcceptPunct(const char16_t* p) {
    if (!Cur().IsPunct(p)) return false;
    Next();
    return true;
}

void CParser::ExpectName(const char16_t* keyword, int error) {
    if (!AcceptName(keyword)) Fail(error);
}

void CParser::ExpectPunct(const char16_t* p, int error) {
    if (!AcceptPunct(p)) Fail(error);
}

std::u16string CParser::ExpectIdentifier(std::u16string* asWritten) {
    if (Cur().kind != TokKind::Name || IsKeyword(Cur())) Fail(err::kExpectedIdentifier);
    std::u16string name = Cur().lower;
    if (asWritten) *asWritten = Cur().text;
    Next();
    return name;
}

void CParser::Fail(int error) const {
    throw CVbError::Syntax(error, Cur().line, Cur().column);
}

void CParser::Declare(const std::u16string& name) {
    auto& list = proc_ ? proc_->declared : program_->declared;
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

void CParser::ExpectStatementEnd() {
    if (!AtStatementEnd()) Fail(err::kExpectedEndOfStatement);
}

// "End If", "End Sub" and their kin.
void CParser::ExpectEnd(const char16_t* what, int error) {
    ExpectName(u"end", err::kExpectedEnd);
    ExpectName(what, error);
    ExpectStatementEnd();
}

std::unique_ptr<CProgram> CParser::ParseProgram() {
    auto program = std::make_unique<CProgram>();
    program_ = program.get();
    program->body = ParseBlock(kNoTerminators);
    if (Cur().kind != TokKind::End) Fail(err::kExpectedStatement);
    return program;
}

// Statements up to one of the terminator keywords (not consumed), or the end.
StmtList CParser::ParseBlock(const char16_t* const* terminators) {
    DepthGuard guard(*this);
    StmtList list;
    for (;;) {
        while (Cur().kind == TokKind::LineBreak)
            Next();
        if (Cur().kind == TokKind::End) return list;
        for (const char16_t* const* t = terminators; *t; ++t)
            if (Cur().IsName(*t) && Cur().value.IsEmpty()) return list;
        StmtPtr s = ParseStatement();
        if (s) list.push_back(std::move(s));
        if (Cur().kind != TokKind::LineBreak && Cur().kind != TokKind::End)
            Fail(err::kExpectedEndOfStatement);
    }
}

StmtPtr CParser::ParseStatement() {
    ++statements_;
    const CToken& t = Cur();
    if (t.IsPunct(u".") && withDepth_ > 0) return ParseNameStatement(); // .Member inside With
    if (t.kind != TokKind::Name) Fail(err::kExpectedStatement);
    if (!t.value.IsEmpty()) return ParseNameStatement(); // [bracketed] name
    const std::u16string& k = t.lower;
    if (k == u"private" || k == u"public") {
        if (proc_) Fail(err::kExpectedStatement);
        Next();
        if (AcceptName(u"sub")) return ParseProcedure(false), nullptr;
        if (AcceptName(u"function")) return ParseProcedure(true), nullptr;
        if (Cur().IsName(u"const")) return ParseConst();
        return ParseDim(StmtKind::Dim);
    }
    if (k == u"class") {
        if (proc_ || depth_ > 1) Fail(err::kExpectedStatement);
        ParseClass();
        return nullptr;
    }
    if (k == u"property") {
        // Properties belong in a class; a variable named Property stays usable.
        if (Ahead(1).IsName(u"get") || Ahead(1).IsName(u"let") || Ahead(1).IsName(u"set"))
            Fail(err::kExpectedStatement);
    }
    if (k == u"sub" || k == u"function") {
        if (proc_) Fail(err::kExpectedStatement);
        Next();
        ParseProcedure(k == u"function");
        return nullptr;
    }
    if (k == u"dim") return Next(), ParseDim(StmtKind::Dim);
    if (k == u"redim") return Next(), ParseDim(StmtKind::ReDim);
    if (k == u"const") return ParseConst();
    if (k == u"if") return ParseIf();
    if (k == u"for") return ParseFor();
    if (k == u"do") return ParseDo();
    if (k == u"while") return ParseWhile();
    if (k == u"select") return ParseSelect();
    if (k == u"exit") return ParseExit();
    if (k == u"on") return ParseOnError();
    if (k == u"set") return ParseSet();
    if (k == u"call") return ParseCallKeyword();
    if (k == u"let") return Next(), ParseNameStatement();
    if (k == u"with") return ParseWith();
    if (k == u"erase") {
        auto s = std::make_unique<CStmt>();
        s->kind = StmtKind::Erase;
        s->line = t.line;
        Next();
        do
            s->names.push_back(ExpectIdentifier());
        while (AcceptPunct(u","));
        return s;
    }
    if (k == u"option") {
        // Option Explicit comes before every other statement of the script.
        if (statements_ > 1 || proc_) Fail(err::kExpectedStatement);
        auto s = std::make_unique<CStmt>();
        s->kind = StmtKind::OptionExplicit;
        s->line = t.line;
        Next();
        ExpectName(u"explicit", err::kSyntax);
        program_->optionExplicit = true;
        return s;
    }
    if (IsKeyword(t) && k != u"me") Fail(err::kExpectedStatement);
    return ParseNameStatement();
}

void CParser::ParseProcedure(bool isFunction) {
    ParseProcedure(isFunction ? ProcKind::Function : ProcKind::Sub, nullptr, true);
}

void CParser::ParseProcedure(ProcKind kind, CClassDef* owner, bool isPublic) {
    auto proc = std::make_unique<CProcedure>();
    proc->kind = kind;
    proc->isFunction = kind == ProcKind::Function || kind == ProcKind::PropertyGet;
    proc->isPublic = isPublic;
    proc->owner = owner;
    proc->line = Cur().line;
    proc->name = ExpectIdentifier(&proc->text);
    const auto& siblings = owner ? owner->procedures : program_->procedures;
    const auto group = [](ProcKind k) {
        return k == ProcKind::Sub || k == ProcKind::Function ? ProcKind::Sub : k;
    };
    const CProcedure* getter = nullptr;
    for (const auto& other : siblings) {
        if (other->name != proc->name) continue;
        const bool property = kind != ProcKind::Sub && kind != ProcKind::Function;
        const bool otherProperty =
            other->kind != ProcKind::Sub && other->kind != ProcKind::Function;
        if (group(other->kind) == group(kind) || property != otherProperty)
            Fail(err::kNameRedefined);
        if (other->kind == ProcKind::PropertyGet) getter = other.get();
    }
    if (AcceptPunct(u"(")) {
        if (!AcceptPunct(u")")) {
            do {
                CParam param;
                if (AcceptName(u"byval"))
                    param.byRef = false;
                else
                    AcceptName(u"byref");
                param.name = ExpectIdentifier();
                if (AcceptPunct(u"(")) ExpectPunct(u")", err::kExpectedRParen);
                for (const CParam& p : proc->params)
                    if (p.name == param.name) Fail(err::kNameRedefined);
                proc->params.push_back(param);
            } while (AcceptPunct(u","));
            ExpectPunct(u")", err::kExpectedRParen);
        }
    }
    if (owner && (proc->name == u"class_initialize" || proc->name == u"class_terminate") &&
        kind == ProcKind::Sub && !proc->params.empty())
        Fail(err::kInitTerminateArgs);
    if ((kind == ProcKind::PropertyLet || kind == ProcKind::PropertySet) && proc->params.empty())
        Fail(err::kPropertyNeedsArgument);
    // A Let or Set takes the Get's arguments and the value.
    if (getter && kind != ProcKind::PropertyGet && getter->params.size() + 1 != proc->params.size())
        Fail(err::kPropertyArgCount);
    ExpectStatementEnd();
    proc_ = proc.get();
    const int savedFor = loopFor_, savedDo = loopDo_, savedWith = withDepth_;
    loopFor_ = loopDo_ = withDepth_ = 0;
    static const char16_t* const kEnd[] = {u"end", nullptr};
    proc->body = ParseBlock(kEnd);
    if (kind == ProcKind::Sub)
        ExpectEnd(u"sub", err::kExpectedSub);
    else if (kind == ProcKind::Function)
        ExpectEnd(u"function", err::kExpectedFunction);
    else
        ExpectEnd(u"property", err::kExpectedProperty);
    loopFor_ = savedFor, loopDo_ = savedDo, withDepth_ = savedWith;
    proc_ = nullptr;
    NumberLocals(*proc);
    if (owner)
        owner->procedures.push_back(std::move(proc));
    else
        program_->procedures.push_back(std::move(proc));
}

// Class Name ... End Class: fields and procedures, nothing else.
void CParser::ParseClass() {
    auto c = std::make_unique<CClassDef>();
    c->line = Cur().line;
    Next(); // Class
    c->name = ExpectIdentifier(&c->text);
    for (const auto& other : program_->classes)
        if (other->name == c->name) Fail(err::kNameRedefined);
    ExpectStatementEnd();
    class_ = c.get();
    for (;;) {
        while (Cur().kind == TokKind::LineBreak)
            Next();
        if (Cur().kind == TokKind::End) Fail(err::kExpectedEnd);
        if (AcceptName(u"end")) {
            ExpectName(u"class", err::kExpectedClass);
            ExpectStatementEnd();
            break;
        }
        bool isPublic = true, isDefault = false, scoped = false;
        if (AcceptName(u"public")) {
            scoped = true;
            isDefault = AcceptName(u"default");
        } else if (AcceptName(u"private")) {
            scoped = true;
            isPublic = false;
            if (Cur().IsName(u"default")) Fail(err::kDefaultNotPublic);
        } else if (Cur().IsName(u"default")) {
            Fail(err::kDefaultNotPublic);
        }
        ProcKind kind;
        if (AcceptName(u"sub")) {
            kind = ProcKind::Sub;
        } else if (AcceptName(u"function")) {
            kind = ProcKind::Function;
        } else if (AcceptName(u"property")) {
            if (AcceptName(u"get"))
                kind = ProcKind::PropertyGet;
            else if (AcceptName(u"let"))
                kind = ProcKind::PropertyLet;
            else if (AcceptName(u"set"))
                kind = ProcKind::PropertySet;
            else
                Fail(err::kExpectedPropertyKind);
        } else if (AcceptName(u"dim") || scoped) {
            if (isDefault) Fail(err::kDefaultNotAllowed);
            ParseFields(*c, isPublic);
            ExpectStatementEnd();
            continue;
        } else {
            Fail(err::kExpectedStatement);
        }
        if (isDefault && (kind == ProcKind::PropertyLet || kind == ProcKind::PropertySet))
            Fail(err::kDefaultOnlyGet);
        if (isDefault && !c->defaultMember.empty()) Fail(err::kMultipleDefault);
        ParseProcedure(kind, c.get(), isPublic);
        if (isDefault) c->defaultMember = c->procedures.back()->name;
        ExpectStatementEnd();
    }
    class_ = nullptr;
    program_->classes.push_back(std::move(c));
}

// "Public a, b(3)" inside a class.
void CParser::ParseFields(CClassDef& c, bool isPublic) {
    do {
        CField f;
        f.isPublic = isPublic;
        f.name = ExpectIdentifier(&f.text);
        if (c.Field(f.name)) Fail(err::kNameRedefined);
        if (AcceptPunct(u"(")) {
            f.hasBounds = true;
            if (!AcceptPunct(u")")) {
                do
                    f.bounds.push_back(ParseExpression());
                while (AcceptPunct(u","));
                ExpectPunct(u")", err::kExpectedRParen);
            }
        }
        c.fields.push_back(std::move(f));
    } while (AcceptPunct(u","));
}

StmtPtr CParser::ParseDim(StmtKind kind) {
    auto s = std::make_unique<CStmt>();
    s->kind = kind;
    s->line = Cur().line;
    if (kind == StmtKind::ReDim && AcceptName(u"preserve")) s->preserve = true;
    do {
        s->names.push_back(ExpectIdentifier());
        // ReDim of a field inside a method resizes the field, not a new local.
        const bool field = kind == StmtKind::ReDim && class_ && class_->Field(s->names.back());
        if (!field) Declare(s->names.back());
        std::vector<ExprPtr> bounds;
        bool has = false;
        if (AcceptPunct(u"(")) {
            has = true;
            if (!AcceptPunct(u")")) {
                do
                    bounds.push_back(ParseExpression());
                while (AcceptPunct(u","));
                ExpectPunct(u")", err::kExpectedRParen);
            }
        }
        if (kind == StmtKind::ReDim && bounds.empty()) Fail(err::kExpectedLParen);
        s->bounds.push_back(std::move(bounds));
        s->hasBounds.push_back(has);
    } while (AcceptPunct(u","));
    return s;
}

StmtPtr CParser::ParseConst() {
    auto s = std::make_unique<CStmt>();
    s->kind = StmtKind::Const;
    s->line = Cur().line;
    Next();
    do {
        s->names.push_back(ExpectIdentifier());
        Declare(s->names.back());
        ExpectPunct(u"=", err::kExpectedEquals);
        s->values.push_back(ParseExpression());
    } while (AcceptPunct(u","));
    return s;
}

StmtPtr CParser::ParseIf() {
    auto s = std::make_unique<CStmt>();
    s->kind = StmtKind::If;
    s->line = Cur().line;
    Next();
    s->conds.push_back(ParseExpression());
    ExpectName(u"then", err::kExpectedThen);
    if (Cur().kind != TokKind::LineBreak) {
        // Single-line form: statements separated by colons, an optional Else part.
        auto parseLine = [this](StmtList& into) {
            for (;;) {
                StmtPtr st = ParseStatement();
                if (st) into.push_back(std::move(st));
                if (Cur().kind == TokKind::LineBreak && Cur().text == u":") {
                    Next();
                    if (AtStatementEnd()) return;
                    continue;
                }
                return;
            }
        };
        s->bodies.emplace_back();
        parseLine(s->bodies.back());
        if (AcceptName(u"else")) {
            s->hasElse = true;
            parseLine(s->elseBody);
        }
        ExpectStatementEnd();
        return s;
    }
    static const char16_t* const kStops[] = {u"elseif", u"else", u"end", nullptr};
    s->bodies.push_back(ParseBlock(kStops));
    for (;;) {
        if (AcceptName(u"elseif")) {
            s->conds.push_back(ParseExpression());
            ExpectName(u"then", err::kExpectedThen);
            s->bodies.push_back(ParseBlock(kStops));
        } else if (AcceptName(u"else")) {
            s->hasElse = true;
            static const char16_t* const kEnd[] = {u"end", nullptr};
            s->elseBody = ParseBlock(kEnd);
            break;
        } else {
            break;
        }
    }
    ExpectEnd(u"if", err::kExpectedIf);
    return s;
}

StmtPtr CParser::ParseFor() {
    auto s = std::make_unique<CStmt>();
    s->line = Cur().line;
    Next();
    static const char16_t* const kNext[] = {u"next", nullptr};
    if (AcceptName(u"each")) {
        s->kind = StmtKind::ForEach;
        s->names.push_back(ExpectIdentifier());
        ExpectName(u"in", err::kExpectedIn);
        s->value = ParseExpression();
    } else {
        s->kind = StmtKind::For;
        s->names.push_back(ExpectIdentifier());
        Declare(s->names.back());
        ExpectPunct(u"=", err::kExpectedEquals);
        s->from = ParseExpression();
        ExpectName(u"to", err::kExpectedTo);
        s->to = ParseExpression();
        if (AcceptName(u"step")) s->step = ParseExpression();
    }
    ExpectStatementEnd();
    ++loopFor_;
    s->body = ParseBlock(kNext);
    --loopFor_;
    ExpectName(u"next", err::kExpectedNext);
    if (Cur().kind == TokKind::Name && !IsKeyword(Cur())) {
        if (Cur().lower != s->names[0]) Fail(err::kExpectedEndOfStatement);
        Next();
    }
    return s;
}

StmtPtr CParser::ParseDo() {
    auto s = std::make_unique<CStmt>();
    s->kind = StmtKind::Do;
    s->line = Cur().line;
    Next();
    if (AcceptName(u"while"))
        s->doTest = DoTest::WhileBefore, s->value = ParseExpression();
    else if (AcceptName(u"until"))
        s->doTest = DoTest::UntilBefore, s->value = ParseExpression();
    ExpectStatementEnd();
    ++loopDo_;
    static const char16_t* const kLoop[] = {u"loop", nullptr};
    s->body = ParseBlock(kLoop);
    --loopDo_;
    ExpectName(u"loop", err::kExpectedLoop);
    if (s->doTest == DoTest::None) {
        if (AcceptName(u"while"))
            s->doTest = DoTest::WhileAfter, s->value = ParseExpression();
        else if (AcceptName(u"until"))
            s->doTest = DoTest::UntilAfter, s->value = ParseExpression();
    }
    return s;
}

StmtPtr CParser::ParseWhile() {
    auto s = std::make_unique<CStmt>();
    s->kind = StmtKind::Do;
    s->doTest = DoTest::WhileBefore;
    s->line = Cur().line;
    Next();
    s->value = ParseExpression();
    ExpectStatementEnd();
    static const char16_t* const kWend[] = {u"wend", nullptr};
    s->body = ParseBlock(kWend);
    ExpectName(u"wend", err::kExpectedWend);
    return s;
}

StmtPtr CParser::ParseSelect() {
    auto s = std::make_unique<CStmt>();
    s->kind = StmtKind::Select;
    s->line = Cur().line;
    Next();
    ExpectName(u"case", err::kExpectedCase);
    s->value = ParseExpression();
    ExpectStatementEnd();
    while (Cur().kind == TokKind::LineBreak)
        Next();
    static const char16_t* const kStops[] = {u"case", u"end", nullptr};
    while (AcceptName(u"case")) {
        if (AcceptName(u"else")) {
            s->hasElse = true;
            static const char16_t* const kEnd[] = {u"end", nullptr};
            s->elseBody = ParseBlock(kEnd);
            break;
        }
        CCase c;
        do {
            CCaseItem item;
            if (AcceptName(u"is")) {
                item.isComparison = true;
                static const std::pair<const char16_t*, BinOp> kOps[] = {
                    {u"=", BinOp::Eq}, {u"<>", BinOp::Ne}, {u"<", BinOp::Lt},
                    {u">", BinOp::Gt}, {u"<=", BinOp::Le}, {u">=", BinOp::Ge}};
                bool found = false;
                for (const auto& [text, op] : kOps) {
                    if (AcceptPunct(text)) {
                        item.op = op;
                        found = true;
                        break;
                    }
                }
                if (!found) Fail(err::kSyntax);
            }
            item.value = ParseExpression();
            if (!item.isComparison && AcceptName(u"to")) item.upper = ParseExpression();
            c.items.push_back(std::move(item));
        } while (AcceptPunct(u","));
        if (Cur().kind != TokKind::LineBreak) Fail(err::kExpectedEndOfStatement);
        c.body = ParseBlock(kStops);
        s->cases.push_back(std::move(c));
    }
    ExpectEnd(u"select", err::kExpectedSelect);
    return s;
}

StmtPtr CParser::ParseExit() {
    auto s = std::make_unique<CStmt>();
    s->kind = StmtKind::Exit;
    s->line = Cur().line;
    Next();
    if (AcceptName(u"for")) {
        if (!loopFor_) Fail(err::kInvalidExit);
        s->exitWhat = ExitWhat::For;
    } else if (AcceptName(u"do")) {
        if (!loopDo_) Fail(err::kInvalidExit);
        s->exitWhat = ExitWhat::Do;
    } else if (AcceptName(u"sub")) {
        if (!proc_ || proc_->kind != ProcKind::Sub) Fail(err::kInvalidExit);
        s->exitWhat = ExitWhat::Sub;
    } else if (AcceptName(u"function")) {
        if (!proc_ || proc_->kind != ProcKind::Function) Fail(err::kInvalidExit);
        s->exitWhat = ExitWhat::Function;
    } else if (AcceptName(u"property")) {
        if (!proc_ || proc_->kind == ProcKind::Sub || proc_->kind == ProcKind::Function)
            Fail(err::kInvalidExit);
        s->exitWhat = ExitWhat::Property;
    } else {
        Fail(err::kSyntax);
    }
    return s;
}

StmtPtr CParser::ParseOnError() {
    auto s = std::make_unique<CStmt>();
    s->kind = StmtKind::OnError;
    s->line = Cur().line;
    Next();
    ExpectName(u"error", err::kSyntax);
    if (AcceptName(u"resume")) {
        ExpectName(u"next", err::kSyntax);
        s->resumeNext = true;
    } else if (AcceptName(u"goto")) {
        const CVariant& n = Cur().value;
        if (Cur().kind != TokKind::Number || n.Kind() != VarKind::Integer || n.IntValue() != 0)
            Fail(err::kSyntax);
        Next();
    } else {
        Fail(err::kSyntax);
    }
    return s;
}

StmtPtr CParser::ParseSet() {
    const int line = Cur().line;
    Next();
    ExprPtr target = ParsePostfix();
    if (target->kind != ExprKind::Name && target->kind != ExprKind::Member &&
        target->kind != ExprKind::Call)
        Fail(err::kExpectedIdentifier);
    ExpectPunct(u"=", err::kExpectedEquals);
    auto s = std::make_unique<CStmt>();
    s->kind = StmtKind::Assign;
    s->isSet = true;
    s->line = line;
    s->target = std::move(target);
    s->value = ParseExpression();
    return s;
}

StmtPtr CParser::ParseCallKeyword() {
    const int line = Cur().line;
    Next();
    if (Cur().kind != TokKind::Name || IsKeyword(Cur())) Fail(err::kExpectedIdentifier);
    ExprPtr chain = ParsePostfix();
    ExpectStatementEnd();
    return MakeCall(std::move(chain), line);
}

StmtPtr CParser::ParseWith() {
    auto s = std::make_unique<CStmt>();
    s->kind = StmtKind::With;
    s->line = Cur().line;
    Next();
    s->value = ParseExpression();
    ExpectStatementEnd();
    // A procedure's body does not see the With blocks around its call.
    ++withDepth_;
    static const char16_t* const kEnd[] = {u"end", nullptr};
    s->body = ParseBlock(kEnd);
    --withDepth_;
    ExpectEnd(u"with", err::kExpectedWith);
    return s;
}

// A call statement from a parsed chain: "f", "o.m" or "f(a, b)".
StmtPtr CParser::MakeCall(ExprPtr chain, int line) {
    auto s = std::make_unique<CStmt>();
    s->kind = StmtKind::Call;
    s->line = line;
    if (chain->kind == ExprKind::Call) {
        s->args = std::move(chain->args);
        s->target = std::move(chain->base);
    } else if (chain->kind == ExprKind::Name || chain->kind == ExprKind::Member) {
        s->target = std::move(chain);
    } else {
        Fail(err::kExpectedStatement);
    }
    return s;
}

// A statement that starts with a name: an assignment, or a call with or
// without parentheses. "f (a) & b" is a call whose first argument starts
// with a parenthesis, so the chain is read again when what follows it is
// neither "=" nor the end of the statement.
StmtPtr CParser::ParseNameStatement() {
    const int line = Cur().line;
    const std::size_t start = pos_;
    ExprPtr chain = ParsePostfix();
    if (AcceptPunct(u"=")) {
        if (chain->kind != ExprKind::Name && chain->kind != ExprKind::Member &&
            chain->kind != ExprKind::Call)
            Fail(err::kExpectedStatement);
        auto s = std::make_unique<CStmt>();
        s->kind = StmtKind::Assign;
        s->line = line;
        s->target = std::move(chain);
        s->value = ParseExpression();
        return s;
    }
    if (AtStatementEnd()) {
        // "Bump (x)" and "Bump(x)" pass x by value: the parentheses belong to it.
        if (chain->kind == ExprKind::Call && chain->args.size() == 1 && chain->args[0]) {
            auto paren = std::make_unique<CExpr>();
            paren->kind = ExprKind::Paren;
            paren->line = chain->args[0]->line;
            paren->base = std::move(chain->args[0]);
            chain->args[0] = std::move(paren);
        }
        return MakeCall(std::move(chain), line);
    }
    // Read the head again without its last parenthesised group.
    pos_ = start;
    ExprPtr head = ParsePrimary();
    std::size_t lastGood = pos_;
    for (;;) {
        if (Cur().IsPunct(u".")) {
            Next();
            auto m = std::make_unique<CExpr>();
            m->kind = ExprKind::Member;
            m->line = Cur().line;
            if (Cur().kind != TokKind::Name) Fail(err::kExpectedIdentifier);
            m->name = Cur().lower;
            m->text = Cur().text;
            Next();
            m->base = std::move(head);
            head = std::move(m);
            lastGood = pos_;
        } else if (Cur().IsPunct(u"(")) {
            // Only a group followed by "." or another group belongs to the head.
            const std::size_t before = pos_;
            ParseArgList(true);
            const bool more = Cur().IsPunct(u".") || Cur().IsPunct(u"(");
            pos_ = before;
            if (!more) break;
            auto c = std::make_unique<CExpr>();
            c->kind = ExprKind::Call;
            c->line = Cur().line;
            c->args = ParseArgList(true);
            c->base = std::move(head);
            head = std::move(c);
            lastGood = pos_;
        } else {
            break;
        }
    }
    pos_ = lastGood;
    if (head->kind != ExprKind::Name && head->kind != ExprKind::Member &&
        head->kind != ExprKind::Call)
        Fail(err::kExpectedStatement);
    auto s = std::make_unique<CStmt>();
    s->kind = StmtKind::Call;
    s->line = line;
    if (head->kind == ExprKind::Call) Fail(err::kExpectedEndOfStatement);
    s->target = std::move(head);
    s->args = ParseArgList(false);
    return s;
}

} // namespace vbs
