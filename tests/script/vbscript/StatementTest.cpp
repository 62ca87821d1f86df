#include <gtest/gtest.h>

#include "VbsHarness.h"

namespace {

struct Row {
    const char* name;
    const char* script;
    const char* expected; // Describe() of the variable r afterwards
};

// One statement form a row; each script leaves its answer in r.
const Row kRows[] = {
    {"CommentsAndRem", "r = 1 ' one\nRem r = 2\nr = r + 1 : Rem three", "Integer 2"},
    {"LineContinuation", "r = 1 + _\n    2 + _\n    3", "Integer 6"},
    {"ColonsBetweenStatements", "a = 1 : b = 2 : r = a + b", "Integer 3"},
    {"NamesIgnoreCase", "Dim Count\nCOUNT = 4\nr = count", "Integer 4"},
    {"DimSeveral", "Dim a, b, c\na = 1: b = 2: c = 3\nr = a & b & c", "String 123"},
    {"DimArray", "Dim a(2)\na(0) = \"x\": a(2) = \"z\"\nr = UBound(a) & a(0) & a(1) & a(2)",
     "String 2xz"},
    {"TwoDimensions",
     "Dim g(1, 2)\ng(1, 2) = 5\ng(0, 1) = 3\nr = g(1, 2) * 10 + g(0, 1) + UBound(g, 2)", "Long 55"},
    {"ReDim", "Dim a()\nReDim a(3)\na(3) = 7\nr = UBound(a) & \":\" & a(3)", "String 3:7"},
    {"ReDimDropsValues", "ReDim a(2)\na(1) = 9\nReDim a(4)\nr = IsEmpty(a(1))", "Boolean True"},
    {"ReDimPreserve",
     "ReDim a(1)\na(0) = \"p\": a(1) = \"q\"\nReDim Preserve a(3)\na(3) = \"s\"\nr = Join(a, \"\")",
     "String pqs"},
    {"ReDimPreserveShrinks",
     "ReDim a(3)\na(0) = 1: a(3) = 4\nReDim Preserve a(1)\nr = UBound(a) & a(0)", "String 11"},
    {"Const", "Const Greeting = \"hi\", Times = 3\nr = String(Times, \"-\") & Greeting",
     "String ---hi"},
    {"EraseDynamic", "ReDim a(2)\nErase a\nr = IsArray(a)", "Boolean True"},
    {"EraseFixed", "Dim a(1)\na(0) = 5\nErase a\nr = IsEmpty(a(0)) And UBound(a) = 1",
     "Boolean True"},
    {"ArraysAreCopied", "a = Array(1, 2)\nb = a\nb(0) = 9\nr = a(0) & b(0)", "String 19"},
    {"SetNothing", "Set o = Nothing\nr = o Is Nothing", "Boolean True"},
    {"IfSingleLine", "x = 5\nIf x > 3 Then r = \"big\" Else r = \"small\"", "String big"},
    {"IfSingleLineElse", "x = 1\nIf x > 3 Then r = \"big\" Else r = \"small\"", "String small"},
    {"IfSingleLineColons", "If True Then a = 1 : r = a + 1", "Integer 2"},
    {"IfSingleLineNoElseTaken", "r = 0\nIf False Then r = 1 : r = 2\nr = r + 10", "Integer 10"},
    {"IfBlock",
     "x = 2\nIf x = 1 Then\n r = \"one\"\nElseIf x = 2 Then\n r = \"two\"\nElse\n r = "
     "\"many\"\nEnd If",
     "String two"},
    {"IfBlockElse",
     "x = 9\nIf x = 1 Then\n r = \"one\"\nElseIf x = 2 Then\n r = \"two\"\nElse\n r = "
     "\"many\"\nEnd If",
     "String many"},
    {"IfNullIsFalse", "r = 0\nIf Null Then r = 1 Else r = 2", "Integer 2"},
    {"ForTo", "For i = 1 To 5\n r = r + i\nNext", "Integer 15"},
    {"ForStepDown", "For i = 10 To 1 Step -3\n r = r & i & \",\"\nNext", "String 10,7,4,1,"},
    {"ForFractionalStep", "For x = 0 To 1 Step 0.25\n n = n + 1\nNext\nr = n", "Integer 5"},
    {"ForCounterAfterLoop", "For i = 1 To 3\nNext\nr = i", "Integer 4"},
    {"ForNotEntered", "r = 0\nFor i = 5 To 1\n r = 1\nNext i", "Integer 0"},
    {"ForNested", "For i = 1 To 3\n For j = 1 To 3\n  r = r + 1\n Next\nNext", "Integer 9"},
    {"ExitFor", "For i = 1 To 100\n If i = 4 Then Exit For\nNext\nr = i", "Integer 4"},
    {"ForEachArray", "For Each v In Array(\"a\", \"b\", \"c\")\n r = r & v\nNext", "String abc"},
    {"ForEachExit", "For Each v In Array(1, 2, 3)\n r = v\n If v = 2 Then Exit For\nNext",
     "Integer 2"},
    {"DoWhile", "i = 0\nDo While i < 3\n i = i + 1\nLoop\nr = i", "Integer 3"},
    {"DoUntil", "i = 0\nDo Until i = 4\n i = i + 1\nLoop\nr = i", "Integer 4"},
    {"DoLoopWhileRunsOnce", "i = 10\nDo\n i = i + 1\nLoop While i < 5\nr = i", "Integer 11"},
    {"DoLoopUntil", "i = 0\nDo\n i = i + 2\nLoop Until i >= 7\nr = i", "Integer 8"},
    {"ExitDo", "Do\n i = i + 1\n If i = 6 Then Exit Do\nLoop\nr = i", "Integer 6"},
    {"ExitDoInsideFor", "For k = 1 To 3\n Do\n  n = n + 1\n  Exit Do\n Loop\nNext\nr = n",
     "Integer 3"},
    {"WhileWend", "i = 1\nWhile i < 100\n i = i * 3\nWend\nr = i", "Integer 243"},
    {"SelectValue",
     "x = 2\nSelect Case x\nCase 1\n r = \"a\"\nCase 2\n r = \"b\"\nCase Else\n r = \"z\"\nEnd "
     "Select",
     "String b"},
    {"SelectList",
     "x = 7\nSelect Case x\nCase 1, 3, 5, 7\n r = \"odd\"\nCase Else\n r = \"even\"\nEnd Select",
     "String odd"},
    {"SelectRange",
     "x = 15\nSelect Case x\nCase 1 To 9\n r = \"small\"\nCase 10 To 99\n r = \"medium\"\nEnd "
     "Select",
     "String medium"},
    {"SelectIs",
     "x = 150\nSelect Case x\nCase Is < 10\n r = \"small\"\nCase Is >= 100\n r = \"large\"\nEnd "
     "Select",
     "String large"},
    {"SelectElse", "Select Case \"q\"\nCase \"a\": r = 1\nCase Else: r = 2\nEnd Select",
     "Integer 2"},
    {"SelectText", "Select Case \"b\"\nCase \"a\", \"b\"\n r = \"hit\"\nEnd Select", "String hit"},
    {"SelectNoMatch", "r = 0\nSelect Case 5\nCase 1\n r = 1\nEnd Select", "Integer 0"},
    {"SubCall", "Dim r, total\nSub Add(n)\n total = total + n\nEnd Sub\nAdd 2\nAdd 3\nr = total",
     "Integer 5"},
    {"CallKeyword", "Dim r, total\nSub Twice(n)\n r = n * 2\nEnd Sub\nCall Twice(21)",
     "Integer 42"},
    {"FunctionResult", "Function Sq(x)\n Sq = x * x\nEnd Function\nr = Sq(7)", "Integer 49"},
    {"FunctionWithoutResultIsEmpty", "Function F()\nEnd Function\nr = F()", "Empty"},
    {"FunctionRecursion",
     "Function Fact(n)\n If n <= 1 Then\n  Fact = 1\n Else\n  Fact = n * Fact(n - 1)\n End If\nEnd "
     "Function\nr = Fact(10)",
     "Long 3628800"},
    {"FunctionCalledBeforeDefinition", "r = Half(9)\nFunction Half(x)\n Half = x / 2\nEnd Function",
     "Double 4.5"},
    {"ByRefDefault", "Sub Bump(n)\n n = n + 1\nEnd Sub\nx = 1\nBump x\nr = x", "Integer 2"},
    {"ByValLeavesCaller", "Sub Bump(ByVal n)\n n = n + 1\nEnd Sub\nx = 1\nBump x\nr = x",
     "Integer 1"},
    {"ParenthesesPassByValue", "Sub Bump(n)\n n = n + 1\nEnd Sub\nx = 1\nBump (x)\nr = x",
     "Integer 1"},
    {"ByRefArray", "Sub Fill(a)\n a(0) = \"set\"\nEnd Sub\nDim arr(0)\nFill arr\nr = arr(0)",
     "String set"},
    {"ByRefThroughCall",
     "Sub Swap(a, b)\n t = a: a = b: b = t\nEnd Sub\nx = 1: y = 2\nCall Swap(x, y)\nr = x & y",
     "String 21"},
    {"UndeclaredInProcedureIsLocal", "Sub S()\n t = 5\nEnd Sub\nS\nr = IsEmpty(t)", "Boolean True"},
    {"DimCoversTheWholeProcedure",
     "x = \"global\"\nSub S()\n x = \"local\"\n Dim x\nEnd Sub\nS\nr = x", "String global"},
    {"OptionExplicitUseBeforeDim", "Option Explicit\nr = 1\nDim r", "Integer 1"},
    {"LocalsAreLocal", "x = \"global\"\nSub S()\n Dim x\n x = \"local\"\nEnd Sub\nS\nr = x",
     "String global"},
    {"GlobalsVisibleInProcedures", "g = 5\nFunction G2()\n G2 = g * 2\nEnd Function\nr = G2()",
     "Integer 10"},
    {"ExitSub", "Dim r, total\nSub S()\n r = 1\n Exit Sub\n r = 2\nEnd Sub\nS", "Integer 1"},
    {"ExitFunction",
     "Function F(x)\n F = \"early\"\n If x Then Exit Function\n F = \"late\"\nEnd Function\nr = "
     "F(True) & F(False)",
     "String earlylate"},
    {"ExitForInsideSub",
     "Dim r, total\nSub S()\n For i = 1 To 9\n  If i = 3 Then Exit For\n Next\n r = i\nEnd Sub\nS",
     "Integer 3"},
    {"CallWithParenFirstArgument",
     "Dim r, total\nSub Show(a, b)\n r = a & \"/\" & b\nEnd Sub\nShow (1 + 2) * 2, 5",
     "String 6/5"},
    {"StatementCallWithOmittedArgument",
     "Dim r, total\nSub S(a, b, c)\n r = IsEmpty(b) & c\nEnd Sub\nS 1, , 3", "String True3"},
    {"OnErrorResumeNext",
     "On Error Resume Next\nx = 1 / 0\nr = Err.Number & \" \" & Err.Description",
     "String 11 Division by zero"},
    {"OnErrorGoesOn", "On Error Resume Next\nr = 1\nx = CInt(\"abc\")\nr = r + 1", "Integer 2"},
    {"ErrClear", "On Error Resume Next\nx = 1 / 0\nErr.Clear\nr = Err.Number", "Long 0"},
    {"ErrDefaultIsNumber", "On Error Resume Next\nx = UBound(5)\nIf Err Then r = \"caught \" & Err",
     "String caught 13"},
    {"ErrRaise",
     "On Error Resume Next\nErr.Raise 1000, \"mine\", \"custom\"\nr = Err.Number & Err.Source & "
     "Err.Description",
     "String 1000minecustom"},
    {"ErrSourceRuntime",
     "On Error Resume Next\nx = Null + Len(Null) : y = CLng(Null)\nr = Err.Source",
     "String VBScript runtime error"},
    {"OnErrorGotoZeroClears", "On Error Resume Next\nx = 1 / 0\nOn Error GoTo 0\nr = Err.Number",
     "Long 0"},
    {"ErrorInCalleeResumesInCaller",
     "Sub Bad()\n x = 1 / 0\n r = \"not here\"\nEnd Sub\nOn Error Resume Next\nBad\nr = \"after \" "
     "& Err.Number",
     "String after 11"},
    {"CalleeWithItsOwnHandler",
     "Dim r, total\nSub Careful()\n On Error Resume Next\n x = 1 / 0\n r = \"went on\"\nEnd "
     "Sub\nCareful",
     "String went on"},
    {"ExitSubClearsErr",
     "Sub S()\n On Error Resume Next\n x = 1 / 0\n Exit Sub\nEnd Sub\nOn Error Resume Next\nS\nr = "
     "Err.Number",
     "Long 0"},
    {"ProcedureEndKeepsErr",
     "Sub S()\n On Error Resume Next\n x = 1 / 0\nEnd Sub\nS\nr = Err.Number", "Long 11"},
    {"OptionExplicitDeclared", "Option Explicit\nDim r\nr = 3", "Integer 3"},
    {"RandomizeRepeats",
     "Randomize 7\na = Rnd\nRandomize 7\nb = Rnd\nRnd -1\nc = Rnd(-1)\nd = Rnd(-1)\nr = (a = b) "
     "And (c = d)",
     "Boolean True"},
    {"RndZeroRepeatsLast", "a = Rnd\nr = (Rnd(0) = a)", "Boolean True"},
    {"WithErr",
     "With Err\n .Number = 7\n .Description = \"seven\"\n r = .Number & .Description\nEnd With",
     "String 7seven"},
    {"WithNested", "With Err\n .Source = \"outer\"\n With Err\n  r = .Source\n End With\nEnd With",
     "String outer"},
    {"WithAroundACall",
     "Sub S()\n r = Err.Number\nEnd Sub\nDim r\nWith Err\n .Number = 3\n S\n r = r & .Number\nEnd "
     "With",
     "String 33"},
    {"LetKeyword", "Let r = 8", "Integer 8"},
    {"BracketedName", "[End Of Line] = 3\nr = [End Of Line]", "Integer 3"},
    {"ChineseNames", "计数 = 2\nr = 计数 * 2", "Integer 4"},
    {"TextVariableAgainstNumberLiteral", "s = \"10\"\nr = (s = 10) & (s > 9) & (-1 < s)",
     "String TrueTrueTrue"},
    {"TextVariableAgainstNumberVariable", "s = \"10\"\nn = 10\nr = (s = n) & (n < s)",
     "String FalseTrue"},
    {"IfNested", "If True Then\n If False Then\n  r = 1\n Else\n  r = 2\n End If\nEnd If",
     "Integer 2"},
    {"ElseIfSingleLineInsideBlock", "If True Then\n If False Then r = 1 Else r = 3\nEnd If",
     "Integer 3"},
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class StatementTest : public ::testing::TestWithParam<Row> {};

TEST_P(StatementTest, LeavesExpectedValue) {
    vbstest::Harness h;
    ASSERT_TRUE(h.Run(GetParam().script)) << h.LastError();
    EXPECT_EQ(h.Value("r"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, StatementTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
