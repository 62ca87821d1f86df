// Whole scripts of tests/data/vbscript (code page 936 text, as the editor
// stores scripts) that use the language at large: a class hierarchy by
// delegation with its Terminate order, a RegExp over Chinese text, and
// Eval/Execute/ExecuteGlobal/GetRef in the scope of their callers.
#include <gtest/gtest.h>

#include "VbsHarness.h"
#include "gbk/Gbk.h"
#include "textfile/TextFile.h"

namespace {

std::string Script(const std::string& name) {
    std::string text;
    const std::string path = std::string(CELLSCRIBE_SOURCE_DIR) + "/tests/data/vbscript/" + name;
    EXPECT_TRUE(textfile::ReadTextFile(path, text)) << path;
    return gbk::ToUtf8(text);
}

std::string RunScript(vbstest::Harness& h, const std::string& name) {
    const bool ok = h.Run(Script(name));
    std::string errors;
    for (const auto& e : h.errors)
        errors += std::to_string(e.line) + ": " + vbs::Utf16ToUtf8(e.description) + "\n";
    EXPECT_TRUE(ok) << errors;
    return h.Text("out");
}

TEST(LanguageScriptTest, ClassHierarchyDelegatesAndEndsInOrder) {
    vbstest::Harness h;
    EXPECT_EQ(RunScript(h, "ClassHierarchy.vbs"),
              "2|圆：面积 12.57|正方形：面积 9.00|21.566|5 Circle ShapeList");
    // The list goes first, then each shape it held in turn, each before the
    // Shape it delegates to; nothing ended while the list held them.
    EXPECT_EQ(h.Text("log"), "[~List~Circle~Shape(圆)~Square~Shape(正方形)]");
}

TEST(LanguageScriptTest, RegExpCountsChineseTextByCharacters) {
    vbstest::Harness h;
    EXPECT_EQ(RunScript(h, "RegExpGbk.vbs"),
              "2"
              "|3:10:2024年1月15日=2024/1/15:2024年1月15日"
              "|22:9:2024年2月3日=2024/2/3:2024年2月3日"
              "|3"
              "|会议：2024年1月15日，某人、某人参加；2024年2月3日，某人缺席。"
              "|张三先生张三"
              "|True|False|True");
}

TEST(LanguageScriptTest, RuntimeCodeRunsInItsCallersScope) {
    vbstest::Harness h;
    EXPECT_EQ(RunScript(h, "RuntimeCode.vbs"), "21|局部 10|全局 100|made 42|twice 200|ref 8");
}

} // namespace
