// Expressions, lowest precedence first: Imp, Eqv, Xor, Or, And, Not, the
// comparisons and Is, &, + and -, Mod, \, * and /, unary minus, ^.
#include "Parser.h"

#include "VbError.h"

namespace vbs {

namespace {

struct OpText {
    const char16_t* text;
    BinOp op;
    bool keyword;
};

// Binary levels, lowest first; -1 marks where Not and the comparisons sit.
const std::vector<std::vector<OpText>>& Levels() {
    static const std::vector<std::vector<OpText>> levels = {
        {{u"imp", BinOp::Imp, true}},
        {{u"eqv", BinOp::Eqv, true}},
        {{u"xor", BinOp::Xor, true}},
        {{u"or", BinOp::Or, true}},
        {{u"and", BinOp::And, true}},
        {}, // Not, then the comparisons
        {{u"&", BinOp::Concat, false}},
        {{u"+", BinOp::Add, false}, {u"-", BinOp::Sub, false}},
        {{u"mod", BinOp::Mod, true}},
        {{u"\\", BinOp::IntDiv, false}},
        {{u"*", BinOp::Mul, false}, {u"/", BinOp::Div, false}},
    };
    return levels;
}

constexpr int kNotLevel = 5;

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
    return ParseBinaryLevel(0);
}

ExprPtr CParser::ParseBinaryLevel(int level) {
    const auto& levels = Levels();
    if (level >= static_cast<int>(levels.size())) return ParseNegation();
    if (level == kNotLevel) return ParseNot();
    DepthGuard guard(*this);
    ExprPtr lhs = ParseBinaryLevel(level + 1);
    for (;;) {
        const OpText* found = nullptr;
        for (const OpText& o : levels[level]) {
            const bool match =
                o.keyword ? (Cur().IsName(o.text) && Cur().value.IsEmpty()) : Cur().IsPunct(o.text);
            if (match) found = &o;
        }
        if (!found) return lhs;
        const int line = Cur().line;
        Next();
        lhs = MakeBinary(found->op, std::move(lhs), ParseBinaryLevel(level + 1), line);
    }
}

ExprPtr CParser::ParseNot() {
    DepthGuard guard(*this);
    if (Cur().IsName(u"not") && Cur().value.IsEmpty()) {
        const int line = Cur().line;
        Next();
        return MakeUnary(true, ParseNot(), line);
    }
    return ParseComparison();
}

ExprPtr CParser::ParseComparison() {
    static const OpText kOps[] = {{u"=", BinOp::Eq, false},  {u"<>", BinOp::Ne, false},
                                  {u"<", BinOp::Lt, false},  {u">", BinOp::Gt, false},
                                  {u"<=", BinOp::Le, false}, {u">=", BinOp::Ge, false},
                                  {u"is", BinOp::Is, true}};
    ExprPtr lhs = ParseBinaryLevel(kNotLevel + 1);
    for (;;) {
        const OpText* found = nullptr;
        for (const OpText& o : kOps) {
            const bool match =
                o.keyword ? (Cur().IsName(o.text) && Cur().value.IsEmpty()) : Cur().IsPunct(o.text);
            if (match) found = &o;
        }
        if (!found) return lhs;
        const int line = Cur().line;
        Next();
        lhs = MakeBinary(found->op, std::move(lhs), ParseBinaryLevel(kNotLevel + 1), line);
    }
}

ExprPtr CParser::ParseNegation() {
    DepthGuard guard(*this);
    const int line = Cur().line;
    if (AcceptPunct(u"-")) return MakeUnary(false, ParseNegation(), line);
    if (AcceptPunct(u"+")) return ParseNegation();
    return ParsePower();
}

ExprPtr CParser::ParsePower() {
    ExprPtr lhs = ParsePostfix();
    while (Cur().IsPunct(u"^")) {
        const int line = Cur().line;
        Next();
        lhs = MakeBinary(BinOp::Pow, std::move(lhs), ParseExponentOperand(), line);
    }
    return lhs;
}

// 2 ^ -1 is allowed: the exponent may carry its own sign.
ExprPtr CParser::ParseExponentOperand() {
    DepthGuard guard(*this);
    const int line = Cur().line;
    if (AcceptPunct(u"-")) return MakeUnary(false, ParseExponentOperand(), line);
    if (AcceptPunct(u"+")) return ParseExponentOperand();
    return ParsePostfix();
}

ExprPtr CParser::ParsePostfix() {
    DepthGuard guard(*this);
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
        else if (IsKeyword(t))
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
