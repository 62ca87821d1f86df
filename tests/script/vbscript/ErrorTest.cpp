#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "VbsHarness.h"

namespace {

struct Row {
    const char* name;
    const char* script;
    int number;
    int line;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

// Syntax errors: the number and the line where the parser stopped.
const Row kSyntax[] = {
    {"StrayThen", "x = 1\nThen", 1024, 2},
    {"UnterminatedString", "x = \"abc", 1033, 1},
    {"InvalidCharacter", "x = 1 $ 2", 1032, 1},
    {"UnterminatedDateLiteral", "x = 1 # 2", 1002, 1},
    {"NotADateLiteral", "x = #2024-13-45#", 1002, 1},
    {"MissingThen", "If x\n y = 1\nEnd If", 1017, 1},
    {"MissingEndIf", "If x Then\n y = 1\n", 1014, 3},
    {"MissingNext", "For i = 1 To 2\n y = 1\n", 1020, 3},
    {"MissingTo", "For i = 1 2\nNext", 1013, 1},
    {"MissingLoop", "Do\n x = 1\n", 1019, 3},
    {"MissingWend", "While x\n", 1018, 2},
    {"MissingEndSub", "Sub S()\n x = 1\n", 1014, 3},
    {"EndFunctionForSub", "Sub S()\nEnd Function", 1016, 2},
    {"MissingRParen", "x = (1 + 2", 1006, 1},
    {"MissingExpression", "x = 1 +", 1023, 1},
    {"ExtraTokens", "x = 1 2", 1025, 1},
    {"ExitForOutsideLoop", "Exit For", 1039, 1},
    {"ExitSubOutsideSub", "Exit Sub", 1039, 1},
    {"NestedSub", "Sub A()\nSub B()\nEnd Sub\nEnd Sub", 1024, 2},
    {"SubDefinedTwice", "Sub A()\nEnd Sub\nSub A()\nEnd Sub", 1041, 3},
    {"KeywordAsVariable", "Dim next", 1010, 1},
    {"MissingEquals", "Const c 5", 1011, 1},
    {"SelectWithoutCase", "Select x\nEnd Select", 1021, 1},
    {"ForEachWithoutIn", "For Each v Of a\nNext", 1046, 1},
    {"WrongNextName", "For i = 1 To 2\nNext j", 1025, 2},
    {"ContinuationAtTheEnd", "While x\n\n_", 1018, 3},
    {"MissingEndWith", "With x\n y = 1\n", 1014, 3},
    {"EndIfForWith", "With x\nEnd If", 1029, 2},
    {"LineContinuedError", "x = 1 + _\n  * 2", 1023, 2},
    {"HugeLiteral", "x = 1E999", 1002, 1},
    {"HugeHexLiteral", "x = &H123456789", 1002, 1},
};

class SyntaxErrorTest : public ::testing::TestWithParam<Row> {};

TEST_P(SyntaxErrorTest, ReportsNumberAndLine) {
    vbstest::Harness h;
    EXPECT_FALSE(h.Run(GetParam().script));
    ASSERT_EQ(h.errors.size(), 1u);
    const vbs::CVbError& e = h.errors[0];
    EXPECT_EQ(e.number, GetParam().number) << vbs::Utf16ToUtf8(e.description);
    EXPECT_EQ(e.line, GetParam().line);
    EXPECT_EQ(vbs::Utf16ToUtf8(e.source), "VBScript syntax error");
    EXPECT_FALSE(e.description.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, SyntaxErrorTest, ::testing::ValuesIn(kSyntax), RowName);

// Run-time errors: the number and the line of the statement that failed.
const Row kRuntime[] = {
    // An index that calls code which puts something else in the variable.
    {"IndexReplacesArrayRead",
     "Function F()\n a = 1\n F = 0\nEnd Function\na = Array(1, 2)\nr = a(F())", 13, 6},
    {"IndexReplacesArrayWrite",
     "Function F()\n a = 1\n F = 0\nEnd Function\na = Array(1, 2)\na(F()) = 5", 13, 6},
    {"TypeMismatch", "x = 1\ny = \"a\" * 2", 13, 2},
    {"TextThatIsNoNumberAgainstALiteral", "s = \"abc\"\nIf s = 1 Then x = 1", 13, 2},
    {"SubscriptOutOfRange", "Dim a(2)\na(3) = 1", 9, 2},
    {"SubscriptOfEmptyArray", "Dim a()\nx = UBound(a)", 9, 2},
    {"DivisionByZero", "x = 0\ny = 5 / x", 11, 2},
    {"IntegerDivisionByZero", "y = 5 \\ 0", 11, 1},
    {"ModByZero", "y = 5 Mod 0", 11, 1},
    {"ObjectRequired", "x = 5\nx.Show", 424, 2},
    {"NothingHasNoMembers", "Set o = Nothing\ny = o.Name", 424, 2},
    {"ErrHasNoSuchMember", "x = Err.Colour", 438, 1},
    {"InvalidCall", "x = Mid(\"abc\", 0)", 5, 1},
    {"NegativeLeft", "x = Left(\"abc\", -1)", 5, 1},
    {"SqrOfNegative", "x = Sqr(-1)", 5, 1},
    {"Overflow", "x = CInt(40000)", 6, 1},
    {"InvalidUseOfNull", "x = CStr(Null)", 94, 1},
    {"WrongArgumentCount", "Sub S(a)\nEnd Sub\nS 1, 2", 450, 3},
    {"BuiltinArgumentCount", "x = Len()", 450, 1},
    {"UndefinedVariable", "Option Explicit\nDim a\na = 1\nb = 2", 500, 4},
    {"UndefinedVariableRead", "Option Explicit\nx = 1", 500, 2},
    {"ConstAssignment", "Const c = 1\nc = 2", 501, 2},
    {"FixedArrayReDim", "Dim a(2)\nReDim a(5)", 10, 2},
    {"UndefinedProcedure", "x = 1\nNoSuchThing 1, 2", 13, 2},
    {"SetOfNumber", "Set x = 5", 424, 1},
    {"WithOfNumber", "x = 1\nWith x\nEnd With", 424, 2},
    {"ForEachOverNumber", "For Each v In 5\nNext", 451, 1},
    {"ErrorInsideProcedure", "Sub S()\n x = 1\n y = 1 / 0\nEnd Sub\nS", 11, 3},
    {"ErrRaise", "x = 1\nErr.Raise 5", 5, 2},
    {"ErrRaiseUserNumber", "Err.Raise vbObjectError + 1", -2147221503, 1},
    {"RunawyRecursion", "Sub R()\n R\nEnd Sub\nR", 28, 2},
    {"HugeArray", "ReDim a(100000000)", 7, 1},
    {"ArrayOverTheLimit", "ReDim a(2097152)", 7, 1},
    {"SquareArrayOverTheLimit", "Dim a(2000, 2000)", 7, 1},
    {"HugeString", "s = Space(100000000)", 7, 1},
    {"CreateObject", "Set fso = CreateObject(\"Scripting.FileSystemObject\")", 429, 1},
    {"ErrorAfterResumeEnds", "Sub S()\n On Error Resume Next\nEnd Sub\nS\nx = 1 / 0", 11, 5},
};

class RuntimeErrorTest : public ::testing::TestWithParam<Row> {};

TEST_P(RuntimeErrorTest, ReportsNumberAndLine) {
    vbstest::Harness h;
    EXPECT_FALSE(h.Run(GetParam().script));
    ASSERT_EQ(h.errors.size(), 1u);
    const vbs::CVbError& e = h.errors[0];
    EXPECT_EQ(e.number, GetParam().number) << vbs::Utf16ToUtf8(e.description);
    EXPECT_EQ(e.line, GetParam().line);
    EXPECT_EQ(vbs::Utf16ToUtf8(e.source), "VBScript runtime error");
    EXPECT_EQ(e.Scode(), GetParam().number > 0 ? 0x800A0000u | GetParam().number
                                               : static_cast<std::uint32_t>(GetParam().number));
}

INSTANTIATE_TEST_SUITE_P(Rows, RuntimeErrorTest, ::testing::ValuesIn(kRuntime), RowName);

TEST(ErrorTest, SyntaxErrorAnywhereStopsTheWholeScript) {
    vbstest::Harness h;
    EXPECT_FALSE(h.Run("MsgBox \"first\"\nx = 1\nIf x Then\n"));
    EXPECT_TRUE(h.boxes.empty()) << "nothing may run before the script has parsed";
    EXPECT_EQ(h.Value("x"), "<unset>");
}

TEST(ErrorTest, RuntimeErrorStopsAtTheFailingStatement) {
    vbstest::Harness h;
    EXPECT_FALSE(h.Run("a = 1\nb = 1 / 0\nc = 3"));
    EXPECT_EQ(h.Value("a"), "Integer 1");
    EXPECT_EQ(h.Value("c"), "<unset>");
}

TEST(ErrorTest, DescriptionsAreVbscripts) {
    vbstest::Harness h;
    h.Run("x = \"a\" - 1");
    ASSERT_EQ(h.errors.size(), 1u);
    EXPECT_EQ(vbs::Utf16ToUtf8(h.errors[0].description), "Type mismatch");
    h.Run("x = Foo(1)");
    EXPECT_EQ(vbs::Utf16ToUtf8(h.errors.back().description), "Type mismatch: 'Foo'");
}

TEST(ErrorTest, EngineStaysUsableAfterAnError) {
    vbstest::Harness h;
    EXPECT_FALSE(h.Run("x = 1 / 0"));
    EXPECT_TRUE(h.Run("y = 2"));
    EXPECT_EQ(h.Value("y"), "Integer 2");
}

TEST(ErrorTest, FirstLineOffsetsReportedLines) {
    vbstest::Harness h;
    ASSERT_FALSE(h.engine.Parse(u"x = 1\nIf", 10));
    EXPECT_EQ(h.errors.back().line, 11);
    ASSERT_TRUE(h.engine.Parse(u"x = 1\ny = 1 / 0", 20));
    EXPECT_FALSE(h.engine.Run());
    EXPECT_EQ(h.errors.back().line, 21);
}

} // namespace

namespace {

TEST(InterruptTest, StopsTheRunningScriptWithError18) {
    vbstest::Harness h;
    std::thread stopper([&h] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        h.engine.Interrupt();
    });
    EXPECT_FALSE(h.Run("On Error Resume Next\nDo\n n = n + 1\nLoop"));
    stopper.join();
    ASSERT_EQ(h.errors.size(), 1u);
    EXPECT_EQ(h.errors[0].number, 18);
    EXPECT_TRUE(h.errors[0].stopped);
    EXPECT_EQ(vbs::Utf16ToUtf8(h.errors[0].source), "VBScript runtime error");
    EXPECT_TRUE(h.Run("m = 1")) << "a later run is not stopped";
}

TEST(InterruptTest, RaisingError18IsAnOrdinaryError) {
    vbstest::Harness h;
    ASSERT_TRUE(h.Run("On Error Resume Next\nErr.Raise 18\nr = Err.Number"));
    EXPECT_EQ(h.Value("r"), "Long 18");
}

TEST(StepLimitTest, StopsARunawayLoopWithTheInterruptError) {
    vbstest::Harness h;
    h.engine.Interpreter().SetStepLimit(1000);
    EXPECT_FALSE(h.Run("Do\n n = n + 1\nLoop"));
    EXPECT_EQ(h.LastError().substr(0, 2), "18");
    vbs::CVariant n;
    ASSERT_TRUE(h.engine.Interpreter().GlobalValue(u"n", n));
    EXPECT_GT(n.IntValue(), 100);
    EXPECT_LT(n.IntValue(), 1000);
}

} // namespace
