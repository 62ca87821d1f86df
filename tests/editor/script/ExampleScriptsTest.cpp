// The example scripts run as their comments say.
#include <gtest/gtest.h>

#include "ScriptTestHelpers.h"
#include "gbk/Gbk.h"

using scripttest::HostFixture;

namespace {

const std::string kExamples = std::string(CELLSCRIBE_SOURCE_DIR) + "/examples/Script/";

TEST(ExampleScripts, CaretWalkGoesThereAndBackThenStops) {
    HostFixture f;
    f.editor.Resize(6, 24);
    f.host->RunScriptFile(kExamples + "caret-walk.js");
    EXPECT_TRUE(f.ui.errors.empty());
    std::vector<int> columns;
    ASSERT_TRUE(scripttest::WaitFor(
        [&] {
            if (columns.empty() || columns.back() != f.editor.CaretX())
                columns.push_back(f.editor.CaretX());
            return !f.ui.boxes.empty();
        },
        5000));
    EXPECT_TRUE(f.ui.reports.empty());
    EXPECT_EQ(f.ui.boxes[0].text, "光标走完了一个来回 (6 列)。");
    EXPECT_EQ(f.ui.boxes[0].type, 64);
    EXPECT_EQ(f.editor.CaretX(), 0);
    EXPECT_EQ(f.timers.Count(), 0u);
    EXPECT_GE(columns.size(), 3u); // it was seen on its way
}

TEST(ExampleScripts, MessageBoxDemoShowsTheApplicationAndTheReadOnlyError) {
    HostFixture f("/opt/cs");
    f.editor.PlaceCaret(2, 4);
    f.ui.answer = [](const scripttest::MessageBoxCall&) { return 6; }; // IDYES
    f.host->RunScriptFile(kExamples + "messagebox-demo.js");
    EXPECT_TRUE(f.ui.reports.empty());
    ASSERT_EQ(f.ui.boxes.size(), 3u);
    EXPECT_EQ(f.ui.boxes[0].type, 4 + 32);
    EXPECT_EQ(f.ui.boxes[1].text,
              "版本: Cellscribe3.0.0010\n目录: /opt/cs\n光标: 第 5 行, 第 3 列");
    EXPECT_EQ(f.ui.boxes[2].text, "Version 是只读的: Property is read-only");
    EXPECT_EQ(f.ui.boxes[2].type, 16);
}

} // namespace
