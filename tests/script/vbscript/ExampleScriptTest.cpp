// The example scripts of examples/Script, read as the host reads a script
// file (code page 936 text handed over as UTF-8) and run against the fake
// object model: timers ticked by the test, caret moves, boxes it answers.
#include <gtest/gtest.h>

#include "FakeObjectModel.h"
#include "gbk/Gbk.h"
#include "script/vbscript/VbScriptEngine.h"
#include "textfile/TextFile.h"

namespace {

std::string Example(const std::string& name) {
    std::string text;
    const std::string path = std::string(CELLSCRIBE_SOURCE_DIR) + "/examples/Script/" + name;
    EXPECT_TRUE(textfile::ReadTextFile(path, text)) << path;
    return gbk::ToUtf8(text);
}

class ExampleScriptTest : public ::testing::Test {
  protected:
    void Start(const std::string& name) {
        ASSERT_TRUE(model.Start(engine, Example(name)));
        for (const auto& e : model.errors)
            ADD_FAILURE() << e.line << ": " << e.description;
    }
    vbstest::FakeObjectModel model;
    vbs::CVbScriptEngine engine;
};

TEST_F(ExampleScriptTest, HelloShowsVersionAndFolder) {
    Start("Hello.vbs");
    ASSERT_EQ(model.boxes.size(), 1u);
    EXPECT_EQ(model.boxes[0].text, "版本: Cellscribe3.0.0010\r\n目录: /opt/cellscribe");
    EXPECT_EQ(model.boxes[0].caption, "Cellscribe");
    EXPECT_EQ(model.boxes[0].type, 64);
}

TEST_F(ExampleScriptTest, CaretWalkStopsAtThePageEdge) {
    Start("CaretWalk.vbs");
    // 24 rows: the 25th diagonal step is refused and leaves the caret in place.
    ASSERT_EQ(model.boxes.size(), 1u);
    EXPECT_EQ(model.boxes[0].text, "走了 24 步，现在在第 24 行第 1 列。");
    EXPECT_EQ(model.caretX, 0) << "a column past the page puts the caret into the first one";
    EXPECT_EQ(model.caretY, 23);
}

TEST_F(ExampleScriptTest, CountdownStopsItsTimerAfterThreeTicks) {
    Start("Countdown.vbs");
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

TEST_F(ExampleScriptTest, AskYesNoFollowsTheAnswer) {
    model.answers = {6}; // IDYES
    model.caretX = 10, model.caretY = 10;
    Start("AskYesNo.vbs");
    ASSERT_EQ(model.boxes.size(), 1u);
    EXPECT_EQ(model.boxes[0].type, 4 + 32);
    EXPECT_EQ(model.caretX, 0);
    EXPECT_EQ(model.caretY, 0);

    vbstest::FakeObjectModel other;
    vbs::CVbScriptEngine second;
    other.answers = {7}; // IDNO
    ASSERT_TRUE(other.Start(second, Example("AskYesNo.vbs")));
    EXPECT_EQ(other.caretX, 79);
    EXPECT_EQ(other.caretY, 23);
}

TEST_F(ExampleScriptTest, GoodbyeAnswersQuit) {
    Start("Goodbye.vbs");
    EXPECT_TRUE(model.boxes.empty());
    model.Quit();
    ASSERT_EQ(model.boxes.size(), 1u);
    EXPECT_EQ(model.boxes[0].text, "再见!");
}

TEST_F(ExampleScriptTest, SafeMoveReportsTheErrorAndGoesOn) {
    model.caretX = 5;
    Start("SafeMove.vbs");
    ASSERT_EQ(model.boxes.size(), 1u);
    EXPECT_EQ(model.boxes[0].text, "错误 13: Type mismatch: 'MoveCaret'");
    EXPECT_EQ(model.caretX, 0);
}

} // namespace
