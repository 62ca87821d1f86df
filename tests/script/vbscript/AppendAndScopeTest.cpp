// Building a text with s = s & x, which appends in place when it may, and
// names that keep meaning the right variable while scopes change under a
// running loop: each script's result must be what the language gives, not
// what a remembered variable or a shared text would give.
#include <gtest/gtest.h>

#include "VbsHarness.h"
#include "vbscript/Operators.h"

namespace {

struct ScriptCase {
    const char* what;
    const char* script;
    const char* variable;
    const char* expected; // as Describe writes it
};

const ScriptCase kAppends[] = {
    {"a plain loop", "s = \"\"\nFor i = 1 To 5\n s = s & i\nNext", "s", "String 12345"},
    {"from Empty", "For i = 1 To 3\n s = s & \"ab\"\nNext", "s", "String ababab"},
    {"a number grows into text", "s = 7\ns = s & 8\ns = s & 9", "s", "String 789"},
    {"Null on the right adds nothing", "s = \"a\"\ns = s & Null", "s", "String a"},
    {"Null on the left", "s = Null\ns = s & \"b\"", "s", "String b"},
    {"a copy taken before keeps its text", "s = \"ab\"\nt = s\ns = s & \"c\"\ns = s & \"d\"",
     "t", "String ab"},
    {"the variable itself after a copy", "s = \"ab\"\nt = s\ns = s & \"c\"\ns = s & \"d\"", "s",
     "String abcd"},
    {"an array element keeps its text", "Dim a(0)\ns = \"x\"\na(0) = s\ns = s & \"y\"\nr = a(0)",
     "r", "String x"},
    {"the right side reads the variable", "s = \"ab\"\ns = s & s\ns = s & s", "s",
     "String abababab"},
    {"the left side is read before the right runs",
     "Function F()\n s = \"zzz\"\n F = \"b\"\nEnd Function\ns = \"a\"\ns = s & F()", "s",
     "String ab"},
    {"the right side empties the variable",
     "Function F()\n s = Empty\n F = \"b\"\nEnd Function\ns = \"a\"\ns = s & F()", "s",
     "String ab"},
    {"a copy made by the right side keeps its text",
     "Dim t\nFunction F()\n t = s\n F = \"!\"\nEnd Function\ns = \"a\"\ns = s & F()\nr = t", "r",
     "String a"},
    {"a ByRef parameter appends to the caller's variable",
     "Sub Add(x)\n x = x & \"y\"\nEnd Sub\ns = \"x\"\nAdd s\nAdd s", "s", "String xyy"},
    {"a ByVal parameter leaves it",
     "Sub Add(ByVal x)\n x = x & \"y\"\nEnd Sub\ns = \"x\"\nAdd s", "s", "String x"},
    {"a function's result", "Function F()\n F = \"a\"\n F = F & \"b\"\nEnd Function\nr = F()", "r",
     "String ab"},
    {"an object's default value on the right",
     "Class C\n Public Default Property Get V\n V = \"d\"\n End Property\nEnd Class\n"
     "Set o = New C\ns = \"a\"\ns = s & o",
     "s", "String ad"},
};

const ScriptCase kNames[] = {
    {"a local made by Execute hides the global from then on",
     "Dim out\nx = 1\nSub P()\n For i = 1 To 2\n  r = r & x\n  If i = 1 Then Execute \"Dim x : x = 5\"\n "
     "Next\n out = r\nEnd Sub\nP",
     "out", "String 15"},
    {"a constant made by ExecuteGlobal replaces the variable",
     "x = 1\nFor i = 1 To 2\n r = r & x\n If i = 1 Then ExecuteGlobal \"Const x = 7\"\nNext", "r",
     "String 17"},
    {"each call has its own locals",
     "Function Fact(n)\n Dim k\n k = n\n If n <= 1 Then Fact = 1 Else Fact = k * Fact(n - 1)\n"
     "End Function\nr = Fact(6)",
     "r", "Integer 720"},
    {"each object's method reads its own field",
     "Class C\n Public v\n Function Get\n  Get = v\n End Function\nEnd Class\n"
     "Set a = New C\nSet b = New C\na.v = \"a\"\nb.v = \"b\"\nFor i = 1 To 3\n r = r & a.Get & "
     "b.Get\nNext",
     "r", "String ababab"},
    {"a global made inside a procedure is seen at the top level",
     "Sub P()\n ExecuteGlobal \"g = 3\"\nEnd Sub\nFor i = 1 To 2\n r = r & g\n P\nNext", "r",
     "String 3"},
    {"an implicit local and a later global of the same name",
     "Sub P()\n y = y & \"L\"\n r = r & y\nEnd Sub\nFor i = 1 To 2\n P\n If i = 1 Then y = \"G\"\nNext",
     "y", "String GL"},
    {"a constant made by Execute replaces a procedure's own variable",
     "Dim out\nFunction F()\n Dim k\n For i = 1 To 2\n  r = r & k\n  If i = 1 Then Execute \"Const k "
     "= 9\"\n Next\n F = r\nEnd Function\nout = F()",
     "out", "String 9"},
    {"Dim by Execute keeps a procedure's own variable",
     "Dim out\nSub P(k)\n Execute \"Dim k\"\n out = k\nEnd Sub\nP 4", "out", "Integer 4"},
    {"a parameter passed on ByRef",
     "Sub Inc(n)\n n = n + 1\nEnd Sub\nSub Twice(m)\n Inc m\n Inc m\nEnd Sub\nv = 1\nTwice v", "v",
     "Integer 3"},
    {"the loop's counter after its turns", "For i = 1 To 3\n a = a + i\nNext\nr = i & \"/\" & a",
     "r", "String 4/6"},
    {"sums widen past Integer", "a = 32000\nFor i = 1 To 1000\n a = a + 1\nNext\nr = TypeName(a)",
     "r", "String Long"},
    {"a counter widens past Integer", "For i = 32765 To 32769\nNext\nr = TypeName(i) & i", "r",
     "String Long32770"},
    {"a difference widens too", "a = -32768\nb = a - 1\nr = TypeName(b) & b", "r",
     "String Long-32769"},
    {"a counting down loop", "For i = 5 To 1 Step -2\n r = r & i\nNext\nr = r & \"/\" & i", "r",
     "String 531/-1"},
    {"Byte values add as Integers", "b = CByte(200)\nr = TypeName(b + b) & (b + b)", "r",
     "String Integer400"},
    {"and past Long", "a = 2147483600\nFor i = 1 To 100\n a = a + 1\nNext\nr = TypeName(a)", "r",
     "String Double"},
};

class AppendTest : public ::testing::TestWithParam<ScriptCase> {};
class NamesTest : public ::testing::TestWithParam<ScriptCase> {};

void Expect(const ScriptCase& c) {
    vbstest::Harness h;
    ASSERT_TRUE(h.Run(c.script)) << h.LastError();
    EXPECT_EQ(h.Value(c.variable), c.expected);
}

TEST_P(AppendTest, GivesTheLanguagesResult) { Expect(GetParam()); }
TEST_P(NamesTest, GivesTheLanguagesResult) { Expect(GetParam()); }

std::string CaseName(const ::testing::TestParamInfo<ScriptCase>& info) {
    std::string name;
    for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, AppendTest, ::testing::ValuesIn(kAppends), CaseName);
INSTANTIATE_TEST_SUITE_P(Scripts, NamesTest, ::testing::ValuesIn(kNames), CaseName);

// A value the host took keeps its text while the script goes on appending.
TEST(AppendSharingTest, AHostsCopyKeepsItsText) {
    vbstest::Harness h;
    ASSERT_TRUE(h.Run("s = \"ab\"\nSub More\n s = s & \"c\"\nEnd Sub"));
    vbs::CVariant copy;
    ASSERT_TRUE(h.engine.Interpreter().GlobalValue(u"s", copy));
    h.engine.Interpreter().CallProcedure(u"More", {});
    h.engine.Interpreter().CallProcedure(u"More", {});
    EXPECT_EQ(vbs::Utf16ToUtf8(copy.StrValue()), "ab");
    EXPECT_EQ(h.Text("s"), "abcc");
}

// An append that would pass the bound fails with Out of memory, in place or
// not, and leaves the variable as it was.
TEST(AppendBoundTest, AppendPastTheBoundIsOutOfMemory) {
    const std::string chunk = std::to_string(vbs::kMaxStringLength / 16);
    struct {
        const char* how;
        std::string script;
    } cases[] = {
        {"in place", "t = Space(" + chunk +
                         ")\nOn Error Resume Next\nDo\n n = n + 1\n s = s & t\nLoop Until Err.Number "
                         "<> 0 Or n > 20\ne = Err.Number\nr = Len(s) / " +
                         chunk},
        {"shared", "t = Space(" + chunk +
                       ")\nOn Error Resume Next\nDo\n n = n + 1\n u = s\n s = s & t\nLoop Until "
                       "Err.Number <> 0 Or n > 20\ne = Err.Number\nr = Len(s) / " +
                       chunk},
        {"doubling", "s = Space(" + chunk +
                         ")\nOn Error Resume Next\nDo\n n = n + 1\n s = s & s\nLoop Until Err.Number "
                         "<> 0 Or n > 20\ne = Err.Number\nr = Len(s) / " +
                         chunk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        vbstest::Harness h;
        ASSERT_TRUE(h.Run(c.script)) << h.LastError();
        EXPECT_EQ(h.Value("e"), "Long 7");
        EXPECT_EQ(h.Value("r"), "Double 16") << "the text stays at the bound";
    }
}

TEST(AppendBoundTest, OutOfMemoryNamesTheLine) {
    vbstest::Harness h;
    const std::string chunk = std::to_string(vbs::kMaxStringLength / 2 + 1);
    EXPECT_FALSE(h.Run("t = Space(" + chunk + ")\ns = t\nt = \"\"\n\ns = s & Space(" + chunk + ")"));
    EXPECT_EQ(h.LastError(), "7 line 5");
}

// The step limit (and so the host's stop) still ends a loop that only appends.
TEST(AppendBoundTest, StepLimitStopsAnAppendLoop) {
    vbstest::Harness h;
    h.engine.Interpreter().SetStepLimit(1000);
    EXPECT_FALSE(h.Run("Do\n s = s & \"ab\"\nLoop"));
    EXPECT_EQ(h.LastError().substr(0, 2), "18");
    vbs::CVariant s;
    ASSERT_TRUE(h.engine.Interpreter().GlobalValue(u"s", s));
    EXPECT_GT(s.StrValue().size(), 200u);
    EXPECT_LT(s.StrValue().size(), 2000u);
}

} // namespace
