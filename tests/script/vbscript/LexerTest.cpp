#include <gtest/gtest.h>

#include "VbsHarness.h"
#include "vbscript/Lexer.h"
#include "vbscript/VbError.h"

namespace {

// The tokens of a line, one word each: names as written, numbers and
// strings by their Describe() text, line breaks as "/" (newline) or ":".
std::string Tokens(const std::string& utf8) {
    vbs::CLexer lexer(vbs::Utf8ToUtf16(utf8));
    std::string out;
    for (const vbs::CToken& t : lexer.Tokenise()) {
        std::string word;
        switch (t.kind) {
        case vbs::TokKind::End:
            continue;
        case vbs::TokKind::LineBreak:
            word = t.text == u":" ? ":" : "/";
            break;
        case vbs::TokKind::Number:
        case vbs::TokKind::String:
            word = "<" + vbstest::Describe(t.value) + ">";
            break;
        default:
            word = vbs::Utf16ToUtf8(t.text);
        }
        out += out.empty() ? word : " " + word;
    }
    return out;
}

struct Row {
    const char* name;
    const char* source;
    const char* tokens;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

const Row kRows[] = {
    {"Assignment", "x = 1", "x = <Integer 1> /"},
    {"Operators", "a<>b<=c>=d", "a <> b <= c >= d /"},
    {"OldSpellingsOfOperators", "a=<b=>c", "a <= b >= c /"},
    {"Member", "Window.CaretX", "Window . CaretX /"},
    {"MemberAfterCall", "f(1).Name", "f ( <Integer 1> ) . Name /"},
    {"LeadingDotNumber", "x = .5", "x = <Double 0.5> /"},
    {"Exponent", "1e3 2.5E-1", "<Double 1000> <Double 0.25> /"},
    {"IntegerKinds", "32767 32768", "<Integer 32767> <Long 32768> /"},
    {"Hex", "&HFF &hffff &H10000 &HFF&", "<Integer 255> <Integer -1> <Long 65536> <Long 255> /"},
    {"Octal", "&O17 &17", "<Integer 15> <Integer 15> /"},
    {"String", "\"a \"\"b\"\"\"", "<String a \"b\"> /"},
    {"EmptyString", "\"\"", "<String > /"},
    {"ChineseString", "\"汉字\"", "<String 汉字> /"},
    {"Comment", "x ' the rest", "x /"},
    {"RemComment", "x : Rem the rest", "x : /"},
    {"RemIsAWholeWord", "Remark = 1", "Remark = <Integer 1> /"},
    {"Continuation", "a _\n  b", "a b /"},
    {"ContinuationWithBlanks", "a _   \r\n b", "a b /"},
    {"UnderscoreInName", "my_name", "my_name /"},
    {"Colons", "a : b", "a : b /"},
    {"CrLf", "a\r\nb\rc", "a / b / c /"},
    {"Brackets", "[two words]", "two words /"},
    {"ChineseName", "计数 = 1", "计数 = <Integer 1> /"},
    {"Ampersand", "a & b", "a & b /"},
    {"IntegerDivision", "a \\ b", "a \\ b /"},
};

class LexerTest : public ::testing::TestWithParam<Row> {};

TEST_P(LexerTest, Tokens) {
    EXPECT_EQ(Tokens(GetParam().source), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(Rows, LexerTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LexerErrorTest, UnterminatedStringSaysWhere) {
    vbs::CLexer lexer(u"x = 1\ny = \"open");
    try {
        lexer.Tokenise();
        FAIL() << "no error";
    } catch (const vbs::CVbError& e) {
        EXPECT_EQ(e.number, 1033);
        EXPECT_EQ(e.line, 2);
        EXPECT_EQ(e.column, 5);
        EXPECT_TRUE(e.syntax);
    }
}

TEST(LexerErrorTest, LinesCountAcrossContinuations) {
    vbs::CLexer lexer(u"a = 1 + _\n 2\nb = 3");
    const auto tokens = lexer.Tokenise();
    const auto b = std::find_if(tokens.begin(), tokens.end(),
                                [](const vbs::CToken& t) { return t.lower == u"b"; });
    ASSERT_NE(b, tokens.end());
    EXPECT_EQ(b->line, 3);
}

} // namespace
