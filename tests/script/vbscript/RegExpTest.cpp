// New RegExp: its properties, Test, Execute with Matches, Match and
// SubMatches, Replace with $ forms, For Each over the collections, Chinese
// text counted by characters, long texts, and the errors of bad patterns.
#include <gtest/gtest.h>

#include "VbsHarness.h"

namespace {

struct Row {
    const char* name;
    const char* script;   // after "Set re = New RegExp"
    const char* expected; // Describe() of r
};

std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

const Row kRows[] = {
    {"Defaults", "r = re.Pattern & re.IgnoreCase & re.Global & re.Multiline",
     "String FalseFalseFalse"},
    {"TestMatches", "re.Pattern = \"a+b\"\nr = re.Test(\"xaab\")", "Boolean True"},
    {"TestMisses", "re.Pattern = \"a+b\"\nr = re.Test(\"ba\")", "Boolean False"},
    {"CaseMatters", "re.Pattern = \"abc\"\nr = re.Test(\"ABC\")", "Boolean False"},
    {"IgnoreCase", "re.Pattern = \"abc\"\nre.IgnoreCase = True\nr = re.Test(\"ABC\")",
     "Boolean True"},
    {"FirstOnlyWithoutGlobal", "re.Pattern = \"\\d+\"\nr = re.Execute(\"1 22 333\").Count",
     "Long 1"},
    {"AllWithGlobal",
     "re.Pattern = \"\\d+\"\nre.Global = True\nSet ms = re.Execute(\"1 22 333\")\n"
     "r = ms.Count & \":\" & ms(0) & \",\" & ms.Item(1).Value & \",\" & ms(2).FirstIndex & "
     "\",\" & ms(2).Length",
     "String 3:1,22,5,3"},
    {"NoMatch", "re.Pattern = \"z\"\nr = re.Execute(\"abc\").Count", "Long 0"},
    {"SubMatches",
     "re.Pattern = \"(\\w+)@(\\w+)\\.com\"\nSet m = re.Execute(\"mail bob@host.com now\")(0)\n"
     "r = m.SubMatches.Count & \":\" & m.SubMatches(0) & \"/\" & m.SubMatches(1) & \"/\" & "
     "m.FirstIndex",
     "String 2:bob/host/5"},
    {"UnmatchedGroupIsEmpty",
     "re.Pattern = \"(a)|(b)\"\nSet m = re.Execute(\"b\")(0)\nr = IsEmpty(m.SubMatches(0)) & "
     "m.SubMatches(1)",
     "String Trueb"},
    {"ForEachMatch",
     "re.Pattern = \"[a-z]\"\nre.Global = True\nFor Each m In re.Execute(\"a1b2c\")\n"
     " r = r & m.Value & m.FirstIndex\nNext",
     "String a0b2c4"},
    {"ForEachSubMatch",
     "re.Pattern = \"(\\d)(\\d)(\\d)\"\nFor Each s In re.Execute(\"x123\")(0).SubMatches\n"
     " r = r & s & \";\"\nNext",
     "String 1;2;3;"},
    {"ReplaceFirst", "re.Pattern = \"o\"\nr = re.Replace(\"foo boo\", \"0\")", "String f0o boo"},
    {"ReplaceAll", "re.Pattern = \"o\"\nre.Global = True\nr = re.Replace(\"foo boo\", \"0\")",
     "String f00 b00"},
    {"ReplaceGroups", "re.Pattern = \"(\\w+) (\\w+)\"\nr = re.Replace(\"hello world\", \"$2 $1\")",
     "String world hello"},
    {"ReplaceWholeAndDollar", "re.Pattern = \"\\d+\"\nr = re.Replace(\"a 12 b\", \"[$&]$$\")",
     "String a [12]$ b"},
    {"ReplaceNoMatch", "re.Pattern = \"z\"\nr = re.Replace(\"abc\", \"y\")", "String abc"},
    {"Anchors", "re.Pattern = \"^b\"\nr = re.Test(\"a\" & vbLf & \"b\")", "Boolean False"},
    {"Multiline",
     "re.Pattern = \"^b$\"\nre.Multiline = True\nr = re.Test(\"a\" & vbLf & \"b\" & vbLf & \"c\")",
     "Boolean True"},
    {"Classes", "re.Pattern = \"^\\s*\\w+\\s\\d{2,3}\\b\"\nr = re.Test(\"  ab_9 123\")",
     "Boolean True"},
    {"NonCapturingGroup",
     "re.Pattern = \"(?:ab)+(c)?\"\nSet m = re.Execute(\"xababc\")(0)\n"
     "r = m.Value & m.SubMatches.Count",
     "String ababc1"},
    {"Lazy", "re.Pattern = \"<.*?>\"\nr = re.Execute(\"<a><b>\")(0).Value", "String <a>"},
    {"Lookahead", "re.Pattern = \"\\d+(?=元)\"\nr = re.Execute(\"价格 35元\")(0).Value",
     "String 35"},
    {"ChineseByCharacters",
     "re.Pattern = \"汉.\"\nre.Global = True\nSet ms = re.Execute(\"说汉字和汉语\")\n"
     "r = ms.Count & ms(0) & ms(0).FirstIndex & ms(1) & ms(1).FirstIndex & ms(1).Length",
     "String 2汉字1汉语42"},
    {"ChineseRange", "re.Pattern = \"^[一-龥]+$\"\nr = re.Test(\"中文\") & re.Test(\"中a\")",
     "String TrueFalse"},
    {"FullWidthLetters", "re.Pattern = \"ＡＢ+\"\nr = re.Execute(\"ｘＡＢＢｙ\")(0).FirstIndex",
     "Long 1"},
    {"PatternChangeRecompiles",
     "re.Pattern = \"a\"\nx = re.Test(\"b\")\nre.Pattern = \"b\"\nr = x & re.Test(\"b\")",
     "String FalseTrue"},
    {"LongText", "re.Pattern = \"^(a|b)*$\"\nr = re.Test(String(100000, \"a\"))", "Boolean True"},
    {"LongTextReplace",
     "re.Pattern = \"a\"\nre.Global = True\nr = Len(re.Replace(String(50000, \"a\"), \"bb\"))",
     "Long 100000"},
    {"TypeNames",
     "re.Pattern = \"(a)\"\nSet ms = re.Execute(\"a\")\nr = TypeName(ms) & \" \" & TypeName(ms(0)) "
     "& "
     "\" \" & TypeName(ms(0).SubMatches)",
     "String IMatchCollection2 IMatch2 ISubMatches"},
};

class RegExpTest : public ::testing::TestWithParam<Row> {};

TEST_P(RegExpTest, HasExpectedValue) {
    vbstest::Harness h;
    ASSERT_TRUE(h.Run(std::string("Set re = New RegExp\n") + GetParam().script))
        << h.LastError() << " "
        << (h.errors.empty() ? "" : vbs::Utf16ToUtf8(h.errors.back().description));
    EXPECT_EQ(h.Value("r"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, RegExpTest, ::testing::ValuesIn(kRows), RowName);

struct ErrorRow {
    const char* name;
    const char* script;
    int number;
};

std::string ErrorName(const ::testing::TestParamInfo<ErrorRow>& info) {
    return info.param.name;
}

// The error comes where the pattern is used, on the script's last line.
const ErrorRow kErrors[] = {
    {"UnclosedGroup", "re.Pattern = \"(a\"\nx = re.Test(\"a\")", 5020},
    {"UnclosedSet", "re.Pattern = \"[a\"\nx = re.Test(\"a\")", 5019},
    {"NothingToRepeat", "re.Pattern = \"*a\"\nx = re.Test(\"a\")", 5018},
    {"BadRange", "re.Pattern = \"[z-a]\"\nx = re.Test(\"a\")", 5021},
    {"MatchIndexOutOfRange", "re.Pattern = \"a\"\nx = re.Execute(\"a\")(1)", 5},
    {"TestWithoutArgument", "x = re.Test()", 450},
    {"NoSuchMember", "x = re.Nope", 438},
    // Beyond what the matcher's stack holds for the pattern: refused, not a crash.
    {"TextTooLongForPattern",
     "re.Pattern = \"^((a|b)(c|d)?|x)*$\"\nx = re.Test(String(2000000, \"a\"))", 28},
    {"PatternTooLong", "re.Pattern = String(40000, \"a\")\nx = re.Test(\"a\")", 28},
    {"MatchIsReadOnly", "re.Pattern = \"a\"\nre.Execute(\"a\")(0).Value = 1", 438},
};

class RegExpErrorTest : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(RegExpErrorTest, RaisesVbScriptError) {
    vbstest::Harness h;
    const std::string script = std::string("Set re = New RegExp\n") + GetParam().script;
    EXPECT_FALSE(h.Run(script));
    ASSERT_EQ(h.errors.size(), 1u);
    EXPECT_EQ(h.errors[0].number, GetParam().number) << vbs::Utf16ToUtf8(h.errors[0].description);
    EXPECT_EQ(h.errors[0].line,
              static_cast<int>(std::count(script.begin(), script.end(), '\n')) + 1);
    EXPECT_NE(vbs::Utf16ToUtf8(h.errors[0].description), "Unknown runtime error");
}

INSTANTIATE_TEST_SUITE_P(Rows, RegExpErrorTest, ::testing::ValuesIn(kErrors), ErrorName);

} // namespace

TEST(RegExpObject, CreateObjectMakesTheSameObjectAsNew) {
    vbstest::Harness h;
    ASSERT_TRUE(h.Run("Set re = CreateObject(\"VBScript.RegExp\")\nre.Pattern = \"b+\"\n"
                      "re.Global = True\nr = re.Replace(\"abbcb\", \"-\") & TypeName(re)"))
        << h.LastError();
    EXPECT_EQ(h.Value("r"), "String a-c-IRegExp2");
}
