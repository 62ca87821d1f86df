// Expressions, lowest precedence first: Imp, Eqv, Xor, Or, And, Not, the
// comparisons and Is, &, + and -, Mod, \, * and /, unary minus, ^.
#include "Parser.h"

#include "Lexer.h"

#include "VbError.h"

namespace vbs {

namespace {

struct OpText {
    const char16_t* text;
    BinOp op;
    bool keyword;
    int level;
};

// The binary operators and their levels, lowest first; Not sits at level 5,
// unary minus at 12 and ^ at 13.
const OpText kBinary[] = {
    {u"imp", BinOp::Imp, true, 0},     {u"eqv", BinOp::Eqv, true, 1},
    {u"xor", BinOp::Xor, true, 2},     {u"or", BinOp::Or, true, 3},
    {u"and", BinOp::And, true, 4},     {u"=", BinOp::Eq, false, 6},
    {u"<>", BinOp::Ne, false, 6},      {u"<", BinOp::Lt, false, 6},
    {u">", BinOp::Gt, false, 6},       {u"<=", BinOp::Le, false, 6},
    {u">=", BinOp::Ge, false, 6},      {u"is", BinOp::Is, true, 6},
    {u"&", BinOp::Concat, false, 7},   {u"+", BinOp::Add, false, 8},
    {u"-", BinOp::Sub, false, 8},      {u"mod", BinOp::Mod, true, 9},
    {u"\\", BinOp::IntDiv, false, 10}, {u"*", BinOp::Mul, false, 11},
    {u"/", BinOp::Div, false, 11},
};

constexpr int kNotLevel = 5;
constexpr int kNegationLevel = 12;

const OpText* BinaryAt(const CToken& t) {
    if (t.kind == TokKind::Punct) {
        for (const OpText& o : kBinary)
            if (!o.keyword && t.text == o.text) return &o;
    } else if (t.kind == TokKind::Name && t.value.IsEmpty()) {
        for (const OpText& o : kBinary)
            if (o.keyword && t.lower == o.text) return &o;
    }
    return nullptr;
}

ExprPtr MakeBinary(BinOp op, ExprPtr lhs, ExprPtr rhs, int line) {
    auto e = std::make_unique<CExpr>();
    e->kind = ExprKind::Binary;
    e->op = op;
    e->line = line;
    e->base = std::move(lhs);
    e->rhs = std::move(rhs);
    return e;
}

ExprPtr MakeUnary(bool isNot, ExprPtr operand, int line) {
    auto e = std::make_unique<CExpr>();
    e->kind = ExprKind::Unary;
    e->unaryNot = isNot;
    e->line = line;
    e->base = std::move(operand);
    return e;
}

} // namespace

ExprPtr CParser::ParseExpression() {
    return ParseBinary(0);
}

// Precedence climbing: operands joined by operators of `minLevel` or
// higher, each operator left-associative.
ExprPtr CParser::ParseBinary(int minLevel) {
    ExprPtr lhs = ParseOperand(minLevel);
    for (;;) {
        const OpText* found = BinaryAt(Cur());
        if (!found || found->level < minLevel) return lhs;
        const int line = Cur().line;
        Next();
        lhs = MakeBinary(found->op, std::move(lhs), ParseBinary(found->level + 1), line);
    }
}

// Not binds looser than the comparisons, unary minus looser than ^ only.
ExprPtr CParser::ParseOperand(int level) {
    const int line = Cur().line;
    if (level <= kNotLevel && Cur().IsName(u"not") && Cur().value.IsEmpty()) {
        ExprDepthGuard guard(*this);
        Next();
        return MakeUnary(true, ParseBinary(kNotLevel), line);
    }
    if (level <= kNegationLevel && (Cur().IsPunct(u"-") || Cur().IsPunct(u"+"))) {
        ExprDepthGuard guard(*this);
        const bool minus = Cur().IsPunct(u"-");
        Next();
        ExprPtr operand = ParseOperand(kNegationLevel);
        return minus ? MakeUnary(false, std::move(operand), line) : std::move(operand);
    }
    ExprPtr lhs = ParsePostfix();
    while (Cur().IsPunct(u"^")) {
        const int opLine = Cur().line;
        Next();
        lhs = MakeBinary(BinOp::Pow, std::move(lhs), ParseExponentOperand(), opLine);
    }
    return lhs;
}

// 2 ^ -1 is allowed: the exponent may carry its own sign.
ExprPtr CParser::ParseExponentOperand() {
    ExprDepthGuard guard(*this);
    const int line = Cur().line;
    if (AcceptPunct(u"-")) return MakeUnary(false, ParseExponentOperand(), line);
    if (AcceptPunct(u"+")) return ParseExponentOperand();
    return ParsePostfix();
}

ExprPtr CParser::ParsePostfix() {
    ExprPtr e = ParsePrimary();
    for (;;) {
        if (Cur().IsPunct(u".")) {
            Next();
            if (Cur().kind != TokKind::Name) Fail(err::kExpectedIdentifier);
            auto m = std::make_unique<CExpr>();
            m->kind = ExprKind::Member;
            m->line = Cur().line;
            m->name = Cur().lower;
            m->text = Cur().text;
            Next();
            m->base = std::move(e);
            e = std::move(m);
        } else if (Cur().IsPunct(u"(")) {
            auto c = std::make_unique<CExpr>();
            c->kind = ExprKind::Call;
            c->line = Cur().line;
            c->args = ParseArgList(true);
            c->base = std::move(e);
            e = std::move(c);
        } else {
            return e;
        }
    }
}

ExprPtr CParser::ParsePrimary() {
    const CToken& t = Cur();
    auto e = std::make_unique<CExpr>();
    e->line = t.line;
    if (t.kind == TokKind::Number || t.kind == TokKind::String) {
        e->kind = ExprKind::Literal;
        e->value = t.value;
        Next();
        return e;
    }
    if (t.IsPunct(u"(")) {
        ExprDepthGuard guard(*this);
        Next();
        e->kind = ExprKind::Paren;
        e->base = ParseExpression();
        ExpectPunct(u")", err::kExpectedRParen);
        return e;
    }
    if (t.IsPunct(u".") && withDepth_ > 0) {
        // ".Member" inside With: a member of the block's object.
        e->kind = ExprKind::With;
        e->value = CVariant::Long(withDepth_ - 1);
        return e; // the postfix loop reads ".Member"
    }
    if (t.kind != TokKind::Name) Fail(err::kExpectedExpression);
    if (t.value.IsEmpty()) {
        e->kind = ExprKind::Literal;
        if (t.lower == u"true")
            e->value = CVariant::Bool(true);
        else if (t.lower == u"false")
            e->value = CVariant::Bool(false);
        else if (t.lower == u"empty")
            e->value = CVariant();
        else if (t.lower == u"null")
            e->value = CVariant::Null();
        else if (t.lower == u"nothing")
            e->kind = ExprKind::Nothing;
        else if (t.lower == u"me")
            e->kind = ExprKind::Me;
        else if (t.lower == u"new") {
            Next();
            if (Cur().kind != TokKind::Name || IsKeyword(Cur())) Fail(err::kExpectedIdentifier);
            e->kind = ExprKind::New;
            e->name = Cur().lower;
            e->text = Cur().text;
            Next();
            return e;
        } else if (IsKeyword(t))
            Fail(err::kExpectedExpression);
        else
            e->kind = ExprKind::Name;
        if (e->kind != ExprKind::Name) {
            Next();
            return e;
        }
    }
    e->kind = ExprKind::Name;
    e->name = t.lower;
    e->text = t.text;
    Next();
    return e;
}

// "(a, , b)" or, for a call statement, "a, , b" up to the end of the
// statement. An omitted argument is a null entry.
std::vector<ExprPtr> CParser::ParseArgList(bool parenthesised) {
    ExprDepthGuard guard(*this);
    std::vector<ExprPtr> args;
    if (parenthesised) {
        ExpectPunct(u"(", err::kExpectedLParen);
        if (AcceptPunct(u")")) return args;
        for (;;) {
            if (Cur().IsPunct(u",") || Cur().IsPunct(u")"))
                args.push_back(nullptr);
            else
                args.push_back(ParseExpression());
            if (AcceptPunct(u",")) continue;
            ExpectPunct(u")", err::kExpectedRParen);
            return args;
        }
    }
    if (AtStatementEnd()) return args;
    for (;;) {
        if (Cur().IsPunct(u","))
            args.push_back(nullptr);
        else
            args.push_back(ParseExpression());
        if (!AcceptPunct(u",")) break;
        if (AtStatementEnd()) {
            args.push_back(nullptr);
            break;
        }
    }
    return args;
}

} // namespace vbs

namespace vbs {

ExprPtr CParser::ParseExpressionText(std::u16string_view source, std::unique_ptr<CProgram>& owner) {
    CLexer lexer(source);
    CParser parser(lexer.Tokenise());
    owner = std::make_unique<CProgram>();
    parser.program_ = owner.get();
    ExprPtr e = parser.ParseExpression();
    while (parser.Cur().kind == TokKind::LineBreak && parser.Cur().text == u"\n")
        parser.Next();
    if (parser.Cur().kind != TokKind::End) parser.Fail(err::kExpectedEndOfStatement);
    return e;
}

} // namespace vbs
