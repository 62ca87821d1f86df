// Real JScript text run through the host: the object model as scripts see
// it, handlers bound to events, errors and their reports.
#include <gtest/gtest.h>

#include "ScriptTestHelpers.h"

using scripttest::HostFixture;

namespace {

TEST(JScriptHost, CaretPropertiesCountFromOne) {
    HostFixture f;
    f.window.caretX = 4;
    f.window.caretY = 2;
    ASSERT_TRUE(f.Js("Window.MessageBox('' + Window.CaretX + ',' + Window.CaretY, 'c', 0);"));
    ASSERT_EQ(f.window.boxes.size(), 1u);
    EXPECT_EQ(f.window.boxes[0].text, "5,3");
    EXPECT_TRUE(f.ui.reports.empty());
}
} // namespace
