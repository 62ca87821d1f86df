// Whole scripts, read as the host reads a script file (code page 936 text
// handed over as UTF-8) and run against the fake object model: timers
// ticked by the test, caret moves, boxes it answers. First the examples of
// examples/Script (the VBScript twins of the JScript ones), then the test
// scripts of tests/data/vbscript.
#include <gtest/gtest.h>

#include "FakeObjectModel.h"
#include <vector>

#include "gbk/Gbk.h"
#include "vbscript/VbScriptEngine.h"
#include "textfile/TextFile.h"

namespace {

std::string ReadScript(const std::string& folder, const std::string& name) {
    std::string text;
    const std::string path = std::string(CELLSCRIBE_SOURCE_DIR) + "/" + folder + "/" + name;
    EXPECT_TRUE(textfile::ReadTextFile(path, text)) << path;
    return gbk::ToUtf8(text);
}

std::string Example(const std::string& name) {
    return ReadScript("examples/Script", name);
}

std::string TestScript(const std::string& name) {
    return ReadScript("tests/data/vbscript", name);
}

class WholeScriptTest : public ::testing::Test {
  protected:
    void Start(const std::string& text) {
        ASSERT_TRUE(model.Start(engine, text));
        for (const auto& e : model.errors)
            ADD_FAILURE() << e.line << ": " << e.description;
    }
    vbstest::FakeObjectModel model;
    vbs::CVbScriptEngine engine;
};

using ExampleScriptTest = WholeScriptTest;

TEST_F(ExampleScriptTest, CaretWalkGoesThereAndBackThenStops) {
    model.pageWidth = 6;
    Start(Example("caret-walk.vbs"));
    ASSERT_EQ(model.timers.size(), 1u);
    const auto [id, period] = *model.timers.begin();
    EXPECT_EQ(period, 50);
    std::vector<int> columns;
    for (int tick = 0; tick < 100 && model.boxes.empty(); ++tick) {
        model.Tick(id);
        columns.push_back(model.caretX);
    }
    EXPECT_TRUE(model.errors.empty());
    ASSERT_EQ(model.boxes.size(), 1u);
    EXPECT_EQ(model.boxes[0].text, "光标走完了一个来回 (6 列)。");
    EXPECT_EQ(model.boxes[0].caption, "光标漫步");
    EXPECT_EQ(model.boxes[0].type, 64);
    EXPECT_EQ(columns, (std::vector<int>{0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0}));
    EXPECT_TRUE(model.timers.empty());
}

TEST_F(ExampleScriptTest, MessageBoxDemoShowsTheApplicationAndTheReadOnlyError) {
    model.caretX = 2;
    model.caretY = 4;
    model.answers = {6}; // IDYES
    Start(Example("messagebox-demo.vbs"));
    ASSERT_EQ(model.boxes.size(), 3u);
    EXPECT_EQ(model.boxes[0].type, 4 + 32);
    EXPECT_EQ(model.boxes[1].text,
              "版本: Cellscribe3.0.0010\n目录: /opt/cellscribe\n光标: 第 5 行, 第 3 列");
    EXPECT_EQ(model.boxes[1].type, 64);
    EXPECT_EQ(model.boxes[2].text, "Version 是只读的: Property is read-only");
    EXPECT_EQ(model.boxes[2].type, 16);
}

TEST_F(ExampleScriptTest, MessageBoxDemoAnsweredNoThenRetry) {
    model.answers = {7, 4}; // IDNO, IDRETRY
    Start(Example("messagebox-demo.vbs"));
    ASSERT_EQ(model.boxes.size(), 4u);
    EXPECT_EQ(model.boxes[1].text, "那就不看了。");
    EXPECT_EQ(model.boxes[1].type, 5 + 48);
    EXPECT_EQ(model.boxes[2].text, "再试一次也还是这个框。");
    EXPECT_EQ(model.boxes[3].type, 16);
}

TEST_F(WholeScriptTest, HelloShowsVersionAndFolder) {
    Start(TestScript("Hello.vbs"));
    ASSERT_EQ(model.boxes.size(), 1u);
    EXPECT_EQ(model.boxes[0].text, "版本: Cellscribe3.0.0010\r\n目录: /opt/cellscribe");
    EXPECT_EQ(model.boxes[0].caption, "Cellscribe");
    EXPECT_EQ(model.boxes[0].type, 64);
}

TEST_F(WholeScriptTest, CaretWalkStopsAtThePageEdge) {
    Start(TestScript("CaretWalk.vbs"));
    // 24 rows: the 25th diagonal step is refused and leaves the caret in place.
    ASSERT_EQ(model.boxes.size(), 1u);
    EXPECT_EQ(model.boxes[0].text, "走了 24 步，现在在第 24 行第 1 列。");
    EXPECT_EQ(model.caretX, 0) << "a column past the page puts the caret into the first one";
    EXPECT_EQ(model.caretY, 23);
}

TEST_F(WholeScriptTest, CountdownStopsItsTimerAfterThreeTicks) {
    Start(TestScript("Countdown.vbs"));
    ASSERT_EQ(model.timers.size(), 1u);
    const auto [id, period] = *model.timers.begin();
    EXPECT_EQ(period, 500);
    model.Tick(id + 100); // another script's timer: ignored
    model.Tick(id);
    model.Tick(id);
    EXPECT_TRUE(model.boxes.empty());
    model.Tick(id);
    EXPECT_TRUE(model.timers.empty());
    ASSERT_EQ(model.boxes.size(), 1u);
    EXPECT_EQ(model.boxes[0].text, "发射!");
    EXPECT_EQ(model.boxes[0].caption, "倒计时");
    EXPECT_TRUE(model.errors.empty());
}

TEST_F(WholeScriptTest, AskYesNoFollowsTheAnswer) {
    model.answers = {6}; // IDYES
    model.caretX = 10, model.caretY = 10;
    Start(TestScript("AskYesNo.vbs"));
    ASSERT_EQ(model.boxes.size(), 1u);
    EXPECT_EQ(model.boxes[0].type, 4 + 32);
    EXPECT_EQ(model.caretX, 0);
    EXPECT_EQ(model.caretY, 0);

    vbstest::FakeObjectModel other;
    vbs::CVbScriptEngine second;
    other.answers = {7}; // IDNO
    ASSERT_TRUE(other.Start(second, TestScript("AskYesNo.vbs")));
    EXPECT_EQ(other.caretX, 79);
    EXPECT_EQ(other.caretY, 23);
}

TEST_F(WholeScriptTest, GoodbyeAnswersQuit) {
    Start(TestScript("Goodbye.vbs"));
    EXPECT_TRUE(model.boxes.empty());
    model.Quit();
    ASSERT_EQ(model.boxes.size(), 1u);
    EXPECT_EQ(model.boxes[0].text, "再见!");
}

TEST_F(WholeScriptTest, SafeMoveReportsTheErrorAndGoesOn) {
    model.caretX = 5;
    Start(TestScript("SafeMove.vbs"));
    ASSERT_EQ(model.boxes.size(), 1u);
    EXPECT_EQ(model.boxes[0].text, "错误 13: Type mismatch: 'MoveCaret'");
    EXPECT_EQ(model.caretX, 0);
}

} // namespace
