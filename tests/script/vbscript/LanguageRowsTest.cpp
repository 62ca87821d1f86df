// The value of "r = <expr>" for the language's dates, formatting, run-time
// code, byte and escape functions, subtypes and the letters of GBK text;
// then the errors those functions raise.
#include <gtest/gtest.h>

#include "VbsHarness.h"

namespace {

struct Row {
    const char* expr;
    const char* expected; // as Describe writes it
};

const Row kRows[] = {
    // Date literals: month first when the year is last, as VBScript reads them.
    {"#2024-01-15#", "Date 2024/1/15"},
    {"#1/15/2024#", "Date 2024/1/15"},
    {"#2024/1/15#", "Date 2024/1/15"},
    {"#2024-01-15 13:45:10#", "Date 2024/1/15 13:45:10"},
    {"#10:30 PM#", "Date 22:30:00"},
    {"#12:15 AM#", "Date 0:15:00"},
    {"CDbl(#2024-01-15#)", "Double 45306"},
    {"CDbl(#1899-12-30#)", "Double 0"},
    {"CDbl(#1900-01-01#)", "Double 2"},
    {"CDbl(#1899-12-29 6:00#)", "Double -1.25"},
    {"CStr(#2024-01-15#)", "String 2024/1/15"},
    {"#2024-01-15# + 1", "Date 2024/1/16"},
    {"#2024-01-15# - #2024-01-01#", "Double 14"},
    {"#2024-01-15# < #2024-02-01#", "Boolean True"},
    {"TypeName(#2024-01-15#)", "String Date"},
    // CDate and IsDate read the usual spellings of a date and a time.
    {"CDate(\"2024年1月15日\")", "Date 2024/1/15"},
    {"CDate(\"January 15, 2024\")", "Date 2024/1/15"},
    {"CDate(\"15 Jan 2024 10:05\")", "Date 2024/1/15 10:05:00"},
    {"CDate(\"2024-1-15 10:05:30 pm\")", "Date 2024/1/15 22:05:30"},
    {"CDate(\"下午 3:05\")", "Date 15:05:00"},
    {"CDate(\"25/12/2024\")", "Date 2024/12/25"},
    {"CDate(45306.5)", "Date 2024/1/15 12:00:00"},
    {"CDate(\"45306\")", "Date 2024/1/15"},
    {"CDate(\"1/1/29\")", "Date 2029/1/1"},
    {"CDate(\"1/1/30\")", "Date 1930/1/1"},
    {"IsDate(\"2024-02-29\")", "Boolean True"},
    {"IsDate(\"2023-02-29\")", "Boolean False"},
    {"IsDate(\"2024-13-01\")", "Boolean False"},
    {"IsDate(\"25:00\")", "Boolean False"},
    {"IsDate(#2024-01-01#)", "Boolean True"},
    {"IsDate(45306)", "Boolean False"},
    {"IsDate(\"abc\")", "Boolean False"},
    {"IsDate(Null)", "Boolean False"},
    {"DateValue(\"2024-01-15 10:30\")", "Date 2024/1/15"},
    {"TimeValue(\"2024-01-15 10:30\")", "Date 10:30:00"},
    {"DateValue(Null)", "Null"},
    // DateSerial and TimeSerial carry over.
    {"DateSerial(2024, 2, 30)", "Date 2024/3/1"},
    {"DateSerial(2026, 13, 1)", "Date 2027/1/1"},
    {"DateSerial(2024, 1, 0)", "Date 2023/12/31"},
    {"DateSerial(24, 1, 1)", "Date 2024/1/1"},
    {"TimeSerial(10, 90, 0)", "Date 11:30:00"},
    // DateAdd.
    {"DateAdd(\"m\", 1, #2024-01-31#)", "Date 2024/2/29"},
    {"DateAdd(\"yyyy\", -1, #2024-02-29#)", "Date 2023/2/28"},
    {"DateAdd(\"q\", 1, #2024-11-30#)", "Date 2025/2/28"},
    {"DateAdd(\"d\", 10, #2024-12-25#)", "Date 2025/1/4"},
    {"DateAdd(\"y\", -1, #2024-03-01#)", "Date 2024/2/29"},
    {"DateAdd(\"w\", 3, #2024-01-15#)", "Date 2024/1/18"},
    {"DateAdd(\"ww\", 2, #2024-01-15#)", "Date 2024/1/29"},
    {"DateAdd(\"h\", 36, #2024-01-15#)", "Date 2024/1/16 12:00:00"},
    {"DateAdd(\"n\", -30, #2024-01-15#)", "Date 2024/1/14 23:30:00"},
    {"DateAdd(\"s\", 61, #2024-01-15 23:59:00#)", "Date 2024/1/16 0:00:01"},
    {"DateAdd(\"D\", 1, \"2024-01-15\")", "Date 2024/1/16"},
    {"DateAdd(\"d\", 1, Null)", "Null"},
    // DateDiff counts the boundaries crossed.
    {"DateDiff(\"d\", #2024-01-01#, #2024-03-01#)", "Long 60"},
    {"DateDiff(\"d\", #2024-01-01 23:59#, #2024-01-02 0:01#)", "Long 1"},
    {"DateDiff(\"d\", #2024-03-01#, #2024-01-01#)", "Long -60"},
    {"DateDiff(\"m\", #2024-01-31#, #2024-02-01#)", "Long 1"},
    {"DateDiff(\"yyyy\", #2023-12-31#, #2024-01-01#)", "Long 1"},
    {"DateDiff(\"q\", #2024-03-31#, #2024-04-01#)", "Long 1"},
    {"DateDiff(\"h\", #2024-01-15 10:59#, #2024-01-15 11:00#)", "Long 1"},
    {"DateDiff(\"n\", #10:00#, #9:30#)", "Long -30"},
    {"DateDiff(\"s\", #0:00:00#, #0:01:30#)", "Long 90"},
    {"DateDiff(\"w\", #2024-01-01#, #2024-01-15#)", "Long 2"},
    {"DateDiff(\"ww\", #2024-01-13#, #2024-01-14#)", "Long 1"},
    {"DateDiff(\"ww\", #2024-01-14#, #2024-01-15#, vbMonday)", "Long 1"},
    {"DateDiff(\"ww\", #2024-01-14#, #2024-01-20#)", "Long 0"},
    // DatePart and the parts of a date.
    {"DatePart(\"yyyy\", #2024-01-15#)", "Integer 2024"},
    {"DatePart(\"q\", #2024-08-15#)", "Integer 3"},
    {"DatePart(\"m\", #2024-08-15#)", "Integer 8"},
    {"DatePart(\"y\", #2024-03-01#)", "Integer 61"},
    {"DatePart(\"d\", #2024-03-01#)", "Integer 1"},
    {"DatePart(\"w\", #2024-01-15#)", "Integer 2"},
    {"DatePart(\"w\", #2024-01-15#, vbMonday)", "Integer 1"},
    {"DatePart(\"ww\", #2024-01-15#)", "Integer 3"},
    {"DatePart(\"ww\", #2021-01-01#, vbMonday, vbFirstFourDays)", "Integer 53"},
    {"DatePart(\"ww\", #2021-01-04#, vbMonday, vbFirstFourDays)", "Integer 1"},
    {"DatePart(\"ww\", #2023-01-01#, vbSunday, vbFirstFullWeek)", "Integer 1"},
    {"DatePart(\"h\", #13:05:09#)", "Integer 13"},
    {"DatePart(\"n\", #13:05:09#)", "Integer 5"},
    {"DatePart(\"s\", #13:05:09#)", "Integer 9"},
    {"Year(#2024-01-15#) & \"-\" & Month(#2024-01-15#) & \"-\" & Day(#2024-01-15#)",
     "String 2024-1-15"},
    {"Hour(#13:05:09#) & \":\" & Minute(#13:05:09#) & \":\" & Second(#13:05:09#)", "String 13:5:9"},
    {"Year(\"2024-03-04\")", "Integer 2024"},
    {"Weekday(#2024-01-15#)", "Integer 2"},
    {"Weekday(#2024-01-14#)", "Integer 1"},
    {"Weekday(#2024-01-15#, vbMonday)", "Integer 1"},
    {"Weekday(#2024-01-13#, vbMonday)", "Integer 6"},
    // Names and forms of the Chinese (PRC) locale.
    {"MonthName(1)", "String 一月"},
    {"MonthName(11)", "String 十一月"},
    {"MonthName(12, True)", "String 12月"},
    {"WeekdayName(1)", "String 星期日"},
    {"WeekdayName(7)", "String 星期六"},
    {"WeekdayName(2, True)", "String 周一"},
    {"WeekdayName(1, False, vbMonday)", "String 星期一"},
    {"FormatDateTime(#2024-01-15 13:05:09#)", "String 2024/1/15 13:05:09"},
    {"FormatDateTime(#2024-01-15 13:05:09#, vbLongDate)", "String 2024年1月15日"},
    {"FormatDateTime(#2024-01-15 13:05:09#, vbShortDate)", "String 2024/1/15"},
    {"FormatDateTime(#2024-01-15 13:05:09#, vbLongTime)", "String 13:05:09"},
    {"FormatDateTime(#2024-01-15 9:05:09#, vbShortTime)", "String 09:05"},
    {"FormatDateTime(\"2024-01-15\", 1)", "String 2024年1月15日"},
    // The clock.
    {"TypeName(Now) & TypeName(Date) & TypeName(Time)", "String DateDateDate"},
    {"Int(Now) = Date", "Boolean True"},
    {"Date = DateValue(Now)", "Boolean True"},
    {"Time < 1", "Boolean True"},
    {"TypeName(Timer)", "String Single"},
    {"VarType(Timer)", "Integer 4"},
    {"Timer >= 0 And Timer < 86400", "Boolean True"},
    // Number formats.
    {"FormatNumber(1234.5)", "String 1,234.50"},
    {"FormatNumber(1234.5, 0)", "String 1,235"},
    {"FormatNumber(-1234.5, 0)", "String -1,235"},
    {"FormatNumber(1.005, 2)", "String 1.01"},
    {"FormatNumber(0.5, 2, 0)", "String .50"},
    {"FormatNumber(0.5, 2, -1)", "String 0.50"},
    {"FormatNumber(-1234.567, 2, , -1)", "String (1,234.57)"},
    {"FormatNumber(1234567, 1, , , 0)", "String 1234567.0"},
    {"FormatNumber(999.999, 2)", "String 1,000.00"},
    {"FormatNumber(\"12\", 3)", "String 12.000"},
    {"FormatNumber(123456789012)", "String 123,456,789,012.00"},
    {"FormatNumber(0.000123, 5)", "String 0.00012"},
    {"FormatNumber(0)", "String 0.00"},
    {"FormatCurrency(1234.5)", "String ￥1,234.50"},
    {"FormatCurrency(-5)", "String ￥-5.00"},
    {"FormatCurrency(-5, 0, , -1)", "String (￥5)"},
    {"FormatPercent(0.256)", "String 25.60%"},
    {"FormatPercent(0.5, 0)", "String 50%"},
    {"FormatPercent(-0.0125, 1)", "String -1.3%"},
    // Run-time code.
    {"Eval(\"1 + 2 * 3\")", "Integer 7"},
    {"Eval(\"1 = 1\")", "Boolean True"},
    {"Eval(\"UCase(\"\"ab\"\")\")", "String AB"},
    // Filter.
    {"Filter(Array(\"apple\", \"Banana\", \"cherry\"), \"an\")", "Array(String Banana)"},
    {"Filter(Array(\"apple\", \"Banana\"), \"A\", True, vbTextCompare)",
     "Array(String apple,String Banana)"},
    {"Filter(Array(\"apple\", \"Banana\"), \"an\", False)", "Array(String apple)"},
    {"UBound(Filter(Array(\"a\"), \"z\"))", "Long -1"},
    {"Filter(Array(1, 12, 3), 1)", "Array(String 1,String 12)"},
    // Bytes: two to a character.
    {"LenB(\"abc\")", "Long 6"},
    {"LenB(\"中文\")", "Long 4"},
    {"LenB(\"\")", "Long 0"},
    {"LenB(Null)", "Null"},
    {"LeftB(\"abcd\", 4)", "String ab"},
    {"RightB(\"abcd\", 2)", "String d"},
    {"MidB(\"abcd\", 3, 4)", "String bc"},
    {"AscB(\"A\")", "Integer 65"},
    {"TypeName(AscB(\"A\"))", "String Byte"},
    {"InStrB(\"abcd\", \"c\")", "Long 5"},
    {"ChrB(65)", "String A"},
    // Escape and Unescape.
    {"Escape(\"a b+中\")", "String a%20b+%u4E2D"},
    {"Escape(\"é&@*_-./\")", "String %E9%26@*_-./"},
    {"Unescape(\"a%20b%u4E2D%zz%4\")", "String a b中%zz%4"},
    {"Unescape(Escape(\"汉字 & ANSI\"))", "String 汉字 & ANSI"},
    {"Escape(Null)", "Null"},
    // RGB.
    {"RGB(255, 128, 0)", "Long 33023"},
    {"RGB(0, 0, 255)", "Long 16711680"},
    {"RGB(300, 0, 1.6)", "Long 131327"},
    // Letters beyond ASCII: full-width Latin, accents and pinyin, Greek, Cyrillic.
    {"UCase(\"abcａｂｃ\")", "String ABCＡＢＣ"},
    {"LCase(\"ＡＢＣxyz\")", "String ａｂｃxyz"},
    {"UCase(\"αβγ ωσς\")", "String ΑΒΓ ΩΣΣ"},
    {"LCase(\"ΑΒΓΩ\")", "String αβγω"},
    {"UCase(\"абвя ёж\")", "String АБВЯ ЁЖ"},
    {"LCase(\"АБВЯ ЁЖ\")", "String абвя ёж"},
    {"UCase(\"àéü āǎǜ\")", "String ÀÉÜ ĀǍǛ"},
    {"LCase(\"ÀÉÜ ĀǍǛ\")", "String àéü āǎǜ"},
    {"UCase(\"中文，汉字\")", "String 中文，汉字"},
    {"StrComp(\"ＡＢ\", \"ａｂ\", vbTextCompare)", "Integer 0"},
    {"InStr(1, \"Привет\", \"ПРИ\", vbTextCompare)", "Long 1"},
    // Byte, Single and Currency keep their names.
    {"TypeName(CByte(7))", "String Byte"},
    {"VarType(CByte(7))", "Integer 17"},
    {"CByte(7) + 1", "Integer 8"},
    {"TypeName(CSng(1.5))", "String Single"},
    {"CStr(CSng(1.1))", "String 1.1"},
    {"CSng(1.1) * 2 > 2.2", "Boolean True"},
    {"TypeName(CCur(1.23456))", "String Currency"},
    {"VarType(CCur(1))", "Integer 6"},
    {"CStr(CCur(1.23456))", "String 1.2346"},
    // Null in Imp, hex text at run time, Empty beside text.
    {"False Imp Null", "Boolean True"},
    {"Null Imp True", "Boolean True"},
    {"Null Imp False", "Null"},
    {"True Imp Null", "Null"},
    {"Null Imp Null", "Null"},
    {"CInt(\"&HFFFF\")", "Integer -1"},
    {"CInt(\"&H8000\")", "Integer -32768"},
    {"CInt(\"&H7FFF\")", "Integer 32767"},
    {"CLng(\"&H8000\")", "Long 32768"},
    {"CLng(\"&HFFFFFFFF\")", "Long -1"},
    {"CLng(\"&O777\")", "Long 511"},
    {"CDbl(\"&HFFFF\")", "Double 65535"},
    {"\"\" = Empty", "Boolean True"},
    {"Empty = \"\"", "Boolean True"},
    {"\"a\" = Empty", "Boolean False"},
    // The engine and its locale.
    {"ScriptEngine", "String VBScript"},
    {"ScriptEngineMajorVersion & \".\" & ScriptEngineMinorVersion", "String 5.8"},
    {"VarType(ScriptEngineBuildVersion)", "Integer 3"},
    {"GetLocale", "Long 2052"},
    {"SetLocale(\"zh-cn\")", "Long 2052"},
    // Deep parentheses are fine.
    {"((((((((((((((((((((((((((((((1))))))))))))))))))))))))))))))", "Integer 1"},
};

class LanguageRowsTest : public ::testing::TestWithParam<Row> {};

TEST_P(LanguageRowsTest, HasExpectedValue) {
    vbstest::Harness h;
    ASSERT_TRUE(h.Run(std::string("r = ") + GetParam().expr))
        << GetParam().expr << ": " << h.LastError() << " "
        << (h.errors.empty() ? "" : vbs::Utf16ToUtf8(h.errors.back().description));
    EXPECT_EQ(h.Value("r"), GetParam().expected) << GetParam().expr;
}

INSTANTIATE_TEST_SUITE_P(Rows, LanguageRowsTest, ::testing::ValuesIn(kRows));

struct ErrorRow {
    const char* script;
    int number;
};

// Each script stops at its last line with VBScript's error number.
const ErrorRow kErrors[] = {
    {"r = CDate(\"not a date\")", 13},
    {"r = CDate(Null)", 94},
    {"r = CDate(1E+20)", 6},
    {"r = DateValue(\"x\")", 13},
    {"r = DateAdd(\"x\", 1, Now)", 5},
    {"r = DateAdd(\"yyyy\", 9000, #2024-01-01#)", 5},
    {"r = DateDiff(\"z\", Now, Now)", 5},
    {"r = DatePart(\"ww\", Now, 9)", 5},
    {"r = DatePart(\"ww\", Now, 1, 4)", 5},
    {"r = MonthName(13)", 5},
    {"r = MonthName(0)", 5},
    {"r = WeekdayName(8)", 5},
    {"r = FormatDateTime(Now, 5)", 5},
    {"r = FormatDateTime(Null)", 94},
    {"r = Weekday(Now, 8)", 5},
    {"r = FormatNumber(\"abc\")", 13},
    {"r = FormatNumber(1, 100)", 5},
    {"r = FormatNumber(1, 2, 3)", 5},
    {"r = FormatCurrency(Null)", 13},
    {"r = Filter(\"abc\", \"a\")", 13},
    {"r = Filter(Array(\"a\"), Null)", 94},
    {"r = LeftB(\"ab\", -1)", 5},
    {"r = ChrB(256)", 5},
    {"r = AscB(\"\")", 5},
    {"r = RGB(-1, 0, 0)", 5},
    {"r = RGB(1, 2)", 450},
    {"r = SetLocale(1033)", 5},
    {"r = CByte(256)", 6},
    {"r = CByte(-1)", 6},
    {"r = CSng(1E+300)", 6},
    {"r = CInt(\"&H10000\")", 6},
    {"r = Eval(\"1 +\")", 1023},
    {"r = Eval(\"1 2\")", 1025},
    {"Execute \"If x Then\"", 1014},
    {"r = GetRef(\"NoSuchProcedure\")", 5},
    {"r = Eval(\"Undefined(1)\")", 13},
};

class LanguageErrorTest : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(LanguageErrorTest, RaisesVbScriptError) {
    vbstest::Harness h;
    EXPECT_FALSE(h.Run(GetParam().script));
    ASSERT_EQ(h.errors.size(), 1u) << GetParam().script;
    const vbs::CVbError& e = h.errors[0];
    EXPECT_EQ(e.number, GetParam().number)
        << GetParam().script << ": " << vbs::Utf16ToUtf8(e.description);
    EXPECT_EQ(e.line, 1) << GetParam().script;
    EXPECT_EQ(vbs::Utf16ToUtf8(e.source), "VBScript runtime error") << GetParam().script;
    EXPECT_EQ(e.description.empty(), false);
}

INSTANTIATE_TEST_SUITE_P(Rows, LanguageErrorTest, ::testing::ValuesIn(kErrors));

// Under On Error Resume Next the same errors land in Err with their texts.
TEST(LanguageErrorTest, ErrKeepsNumberAndDescription) {
    vbstest::Harness h;
    ASSERT_TRUE(h.Run("On Error Resume Next\nx = MonthName(13)\nn = Err.Number\nd = "
                      "Err.Description\nErr.Clear\nExecute \"x = (1\"\nm = Err.Number"));
    EXPECT_EQ(h.Value("n"), "Long 5");
    EXPECT_EQ(h.Value("d"), "String Invalid procedure call or argument");
    EXPECT_EQ(h.Value("m"), "Long 1006");
}

// Expressions nest as deep as real scripts need, and a limit protects the stack.
TEST(ExpressionDepthTest, ThousandsOfParenthesesWorkAndMoreAreRefused) {
    const auto nested = [](int depth) {
        return "r = " + std::string(static_cast<std::size_t>(depth), '(') + "1" +
               std::string(static_cast<std::size_t>(depth), ')') + " + 1";
    };
    vbstest::Harness ok;
    ASSERT_TRUE(ok.Run(nested(2500))) << ok.LastError();
    EXPECT_EQ(ok.Value("r"), "Integer 2");

    vbstest::Harness calls;
    std::string call = "1";
    for (int i = 0; i < 1000; ++i)
        call = "Abs(" + call + ")";
    ASSERT_TRUE(calls.Run("r = " + call)) << calls.LastError();
    EXPECT_EQ(calls.Value("r"), "Integer 1");

    vbstest::Harness minus;
    ASSERT_TRUE(minus.Run("r = " + std::string(2000, '-') + "1")) << minus.LastError();
    EXPECT_EQ(minus.Value("r"), "Integer 1");

    vbstest::Harness deep;
    EXPECT_FALSE(deep.Run(nested(100000)));
    ASSERT_EQ(deep.errors.size(), 1u);
    EXPECT_EQ(deep.errors[0].number, 1001);
    EXPECT_TRUE(deep.errors[0].syntax);
    EXPECT_EQ(deep.errors[0].line, 1);
}

} // namespace
