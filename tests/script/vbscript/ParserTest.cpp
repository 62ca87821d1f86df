#include <gtest/gtest.h>

#include "vbscript/Parser.h"
#include "vbscript/Utf.h"
#include "vbscript/VbError.h"

namespace {

using namespace vbs;

// The tree of one expression, in prefix form: (op lhs rhs), names, literals.
std::string Shape(const CExpr& e) {
    static const char* const kOps[] = {
        "+", "-", "*",  "/",  "\\", "Mod", "^",  "&",   "=",   "<>",
        "<", ">", "<=", ">=", "Is", "And", "Or", "Xor", "Eqv", "Imp"};
    switch (e.kind) {
    case ExprKind::Literal:
        return "lit";
    case ExprKind::Nothing:
        return "Nothing";
    case ExprKind::With:
        return "with" + std::to_string(e.value.IntValue());
    case ExprKind::Name:
        return Utf16ToUtf8(e.name);
    case ExprKind::Member:
        return Shape(*e.base) + "." + Utf16ToUtf8(e.name);
    case ExprKind::Paren:
        return "[" + Shape(*e.base) + "]";
    case ExprKind::Unary:
        return std::string("(") + (e.unaryNot ? "Not " : "neg ") + Shape(*e.base) + ")";
    case ExprKind::Binary:
        return std::string("(") + kOps[static_cast<int>(e.op)] + " " + Shape(*e.base) + " " +
               Shape(*e.rhs) + ")";
    case ExprKind::Call: {
        std::string out = Shape(*e.base) + "(";
        for (std::size_t i = 0; i < e.args.size(); ++i)
            out += (i ? "," : "") + (e.args[i] ? Shape(*e.args[i]) : std::string("_"));
        return out + ")";
    }
    }
    return "?";
}

std::string ExprShape(const char* expr) {
    auto program = CParser::Parse(u"r = " + Utf8ToUtf16(expr));
    return Shape(*program->body.at(0)->value);
}

struct Row {
    const char* expr;
    const char* shape;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.expr;
}

// Precedence and grouping, one rule a row.
const Row kRows[] = {
    {"a + b * c", "(+ a (* b c))"},
    {"a * b + c", "(+ (* a b) c)"},
    {"-a ^ b", "(neg (^ a b))"},
    {"a ^ -b", "(^ a (neg b))"},
    {"a ^ b ^ c", "(^ (^ a b) c)"},
    {"a - b - c", "(- (- a b) c)"},
    {"a \\ b * c", "(\\ a (* b c))"},
    {"a Mod b \\ c", "(Mod a (\\ b c))"},
    {"a + b Mod c", "(+ a (Mod b c))"},
    {"a & b + c", "(& a (+ b c))"},
    {"a = b & c", "(= a (& b c))"},
    {"Not a = b", "(Not (= a b))"},
    {"Not a And b", "(And (Not a) b)"},
    {"a And b Or c", "(Or (And a b) c)"},
    {"a Or b Xor c", "(Xor (Or a b) c)"},
    {"a Xor b Eqv c", "(Eqv (Xor a b) c)"},
    {"a Eqv b Imp c", "(Imp (Eqv a b) c)"},
    {"a Is Nothing", "(Is a Nothing)"},
    {"(a + b) * c", "(* [(+ a b)] c)"},
    {"f(a, , b)", "f(a,_,b)"},
    {"o.m(1).p", "o.m(lit).p"},
    {"a(1)(2)", "a(lit)(lit)"},
    {"Window.CaretX + 1", "(+ window.caretx lit)"},
};

class ParserPrecedenceTest : public ::testing::TestWithParam<Row> {};

TEST_P(ParserPrecedenceTest, GroupsAsVbscriptDoes) {
    EXPECT_EQ(ExprShape(GetParam().expr), GetParam().shape);
}

INSTANTIATE_TEST_SUITE_P(Rows, ParserPrecedenceTest, ::testing::ValuesIn(kRows));

TEST(ParserTest, ProceduresAreCollectedApartFromTheBody) {
    auto p =
        CParser::Parse(u"x = 1\nSub A(ByVal n, m)\nEnd Sub\nFunction B()\nEnd Function\ny = 2");
    ASSERT_EQ(p->procedures.size(), 2u);
    EXPECT_EQ(p->procedures[0]->name, u"a");
    EXPECT_FALSE(p->procedures[0]->isFunction);
    ASSERT_EQ(p->procedures[0]->params.size(), 2u);
    EXPECT_FALSE(p->procedures[0]->params[0].byRef);
    EXPECT_TRUE(p->procedures[0]->params[1].byRef);
    EXPECT_TRUE(p->procedures[1]->isFunction);
    EXPECT_EQ(p->body.size(), 2u);
}

TEST(ParserTest, CallStatementForms) {
    auto p = CParser::Parse(u"Show 1, 2\nShow(1)\nCall Show(1, 2)\nShow (1) + 2, 3\nw.Go 5");
    ASSERT_EQ(p->body.size(), 5u);
    for (const auto& s : p->body)
        EXPECT_EQ(s->kind, StmtKind::Call);
    EXPECT_EQ(p->body[0]->args.size(), 2u);
    ASSERT_EQ(p->body[1]->args.size(), 1u);
    EXPECT_EQ(p->body[1]->args[0]->kind, ExprKind::Paren) << "by value";
    EXPECT_EQ(p->body[2]->args.size(), 2u);
    ASSERT_EQ(p->body[3]->args.size(), 2u);
    EXPECT_EQ(Shape(*p->body[3]->args[0]), "(+ [lit] lit)");
    EXPECT_EQ(p->body[4]->target->kind, ExprKind::Member);
}

TEST(ParserTest, SingleLineIfTakesTheRestOfTheLine) {
    auto p = CParser::Parse(u"If a Then b = 1 : c = 2 Else d = 3 : e = 4\nf = 5");
    ASSERT_EQ(p->body.size(), 2u);
    const CStmt& s = *p->body[0];
    EXPECT_EQ(s.bodies.at(0).size(), 2u);
    EXPECT_EQ(s.elseBody.size(), 2u);
}

TEST(ParserTest, WithBlocksNameTheirDepth) {
    auto p = CParser::Parse(u"With a\n x = .b + 1\n With .c\n  .d 2\n End With\nEnd With");
    const CStmt& outer = *p->body.at(0);
    ASSERT_EQ(outer.kind, StmtKind::With);
    EXPECT_EQ(Shape(*outer.body.at(0)->value), "(+ with0.b lit)");
    const CStmt& inner = *outer.body.at(1);
    EXPECT_EQ(Shape(*inner.value), "with0.c");
    EXPECT_EQ(Shape(*inner.body.at(0)->target), "with1.d");
}

TEST(ParserTest, LeadingDotOutsideWithIsAnError) {
    EXPECT_THROW(CParser::Parse(u"x = .b"), CVbError);
    EXPECT_THROW(CParser::Parse(u"With a\nEnd With\n.b = 1"), CVbError);
    EXPECT_THROW(CParser::Parse(u"With a\nSub S()\n.b = 1\nEnd Sub\nEnd With"), CVbError);
}

TEST(ParserTest, OptionExplicitIsRecorded) {
    EXPECT_TRUE(CParser::Parse(u"Option Explicit\nDim a")->optionExplicit);
    EXPECT_FALSE(CParser::Parse(u"Dim a")->optionExplicit);
}

} // namespace
